#include "cwavefiledialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CWaveFileDialog::CWaveFileDialog(QWidget* parent, const QString& caption,
                                 const QString& directory, const QString& filter)
    : QFileDialog(parent, caption, directory, filter)
{
    // The widget-based dialog must be chosen before the layout is read:
    // the platform's native dialog has no layout to add the group to.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setWindowTitle(caption);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    m_formatBox = new QGroupBox(tr("Select Fromat:"), this);
    m_asciiButton = new QRadioButton(tr("ASCII"), m_formatBox);
    m_asciiButton->setChecked(true);
    m_binaryButton = new QRadioButton(tr("Binary"), m_formatBox);

    auto* box = new QVBoxLayout;
    box->addWidget(m_asciiButton);
    box->addWidget(m_binaryButton);
    box->addStretch(1);
    m_formatBox->setLayout(box);

    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(m_formatBox, 1, 3, 1, 1);
}

CWaveFileDialog::~CWaveFileDialog() = default;
