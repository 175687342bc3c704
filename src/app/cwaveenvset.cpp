#include "cwaveenvset.h"

#include "cwavetoolenv.h"

CWaveEnvSet::CWaveEnvSet(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    languageChange();
    InitControls();
}

CWaveEnvSet::~CWaveEnvSet() = default;

void CWaveEnvSet::InitControls()
{
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    m_showBaseLine->setChecked(env->m_showBaseLine);
    m_showZeroLine->setChecked(env->m_showTriggerLine);
    m_ExtendWave->setChecked(env->m_extensive);
    m_BaseComp->setChecked(env->m_baseCompute);
    if (env->m_dateOption == 0)
        m_DateSetMDY->setChecked(true);
    else
        m_DateSetDMY->setChecked(true);
}

void CWaveEnvSet::languageChange()
{
    setWindowTitle(tr("Quillmark Configuration..."));
    m_GroupLine->setTitle(tr("Line Display Settings"));
    m_showBaseLine->setText(tr("Show Base Line (B)"));
    m_showZeroLine->setText(tr("Show 0-ms Line"));
    m_GroupAnalysis->setTitle(tr("Analysis Options"));
    m_ExtendWave->setText(tr("Unfold Low Frequency Sampling"));
    m_BaseComp->setText(tr("Calculate Basic Data"));
    m_GroupDate->setTitle(tr("Time Setting"));
    m_DateSetMDY->setText(tr("M/D/Y"));
    m_DateSetDMY->setText(tr("D/M/Y"));
    buttonOk->setText(tr("&OK"));
    buttonOk->setShortcut(QKeySequence());
    buttonCancel->setText(tr("&Cancel"));
    buttonCancel->setShortcut(QKeySequence());
}

void CWaveEnvSet::accept()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_showBaseLine = m_showBaseLine->isChecked();
    env->m_showTriggerLine = m_showZeroLine->isChecked();
    env->m_extensive = m_ExtendWave->isChecked();
    env->m_baseCompute = m_BaseComp->isChecked();
    if (env->m_language < 0)
        env->m_language = 0;
    if (m_DateSetMDY->isChecked())
        env->m_dateOption = 0;
    else if (m_DateSetDMY->isChecked())
        env->m_dateOption = 1;
    // The environment files are only read: this stores nothing on disk.
    env->SaveToolEnv();
    QDialog::accept();
}
