/*
 * Sets two phasor charts side by side in one horizontal layout. Both are made by the same steps
 * and differ only in their place.
 */
#include "canaseqview1.h"

#include <QHBoxLayout>

#include "cvectorgraph.h"
#include "resultviewparts.h"

CAnaSeqView1::CAnaSeqView1(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    QHBoxLayout* layout = BeginResultView(this, "AnaSeqView", QSize(200, 200));
    m_pVectorLeft = new CVectorGraph(this);
    m_pVectorLeft->Show();
    // The layout places its widgets in the order they are added, so this call must stay ahead of
    // the one for m_pVectorRight.
    layout->addWidget(m_pVectorLeft->GetWidget());
    m_pVectorRight = new CVectorGraph(this);
    m_pVectorRight->Show();
    layout->addWidget(m_pVectorRight->GetWidget());
    languageChange();
    EndResultView(this, QSize(500, 200));
}

CAnaSeqView1::~CAnaSeqView1()
{
    // CVectorGraph handles are held by plain pointers, so each one is deleted here by hand.
    delete m_pVectorLeft;
    m_pVectorLeft = nullptr;
    delete m_pVectorRight;
    m_pVectorRight = nullptr;
}

QSize CAnaSeqView1::sizeHint() const
{
    return ResultViewSizeHint();
}

void CAnaSeqView1::languageChange()
{
    setWindowTitle(tr("Phase-Sequence Component Result"));
}

void CAnaSeqView1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}
