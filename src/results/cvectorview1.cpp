/*
 * Hosts one vector graph's widget in a titled window and owns the graph object itself, from
 * constructor to destructor.
 */
#include "cvectorview1.h"

#include <QHBoxLayout>

#include "cvectorgraph.h"
#include "resultviewparts.h"

CVectorView1::CVectorView1(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    QHBoxLayout* layout = BeginResultView(this, "VectorView", QSize(200, 200));
    m_pVectorGraph = new CVectorGraph(this);
    m_pVectorGraph->Show();
    layout->addWidget(m_pVectorGraph->GetWidget());
    languageChange();
    EndResultView(this, QSize(700, 300));
}

CVectorView1::~CVectorView1()
{
    delete m_pVectorGraph;
    // Cleared because the handle is public and would otherwise point to a deleted graph during the
    // rest of destruction.
    m_pVectorGraph = nullptr;
}

QSize CVectorView1::sizeHint() const
{
    return ResultViewSizeHint();
}

void CVectorView1::languageChange()
{
    setWindowTitle(tr("Analysis Result"));
}

void CVectorView1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}
