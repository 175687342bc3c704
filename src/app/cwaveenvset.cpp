/*
 * Edits the display environment through a form: the constructor fills the encoding list, sets the
 * texts and copies the shared CWaveToolEnv instance into the controls, and accept copies them
 * back. Nothing is written to the environment before accept. The list's first entry must stay the
 * automatic one, because languageChange and InitControls both address it as index 0.
 */
#include "cwaveenvset.h"

#include "cwavetoolenv.h"

#include <QTextCodec>

#include <algorithm>

CWaveEnvSet::CWaveEnvSet(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // Automatic first (its text set with the others), then every encoding
    // the toolkit has, by name.
    m_RecordEncoding->addItem(QString(), QString());
    // Different MIB numbers can lead to one codec name, so repeated names are dropped.
    QStringList names;
    for (int mib : QTextCodec::availableMibs()) {
        if (const QTextCodec* codec = QTextCodec::codecForMib(mib)) {
            const QString name = QString::fromLatin1(codec->name());
            if (!names.contains(name))
                names.append(name);
        }
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& name : qAsConst(names))
        m_RecordEncoding->addItem(name, name);
    // Texts come after the items, since item 0 must exist to be given its text; the controls come
    // last, since findData searches the filled list.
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
    // Only 0 picks M/D/Y; a value such as 2 shows as D/M/Y and becomes 1 on OK.
    if (env->m_dateOption == 0)
        m_DateSetMDY->setChecked(true);
    else
        m_DateSetDMY->setChecked(true);
    // An encoding is shown by the toolkit's name for it (an alias such as
    // "cp1251" too); one it does not have shows as automatic.
    const QTextCodec* codec =
        env->m_recordEncoding.isEmpty() ? nullptr : QTextCodec::codecForName(env->m_recordEncoding.toLatin1());
    // An unmatched name gives -1, which qMax turns into 0, the automatic entry.
    const int encoding = codec ? m_RecordEncoding->findData(QString::fromLatin1(codec->name())) : -1;
    m_RecordEncoding->setCurrentIndex(qMax(0, encoding));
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
    m_GroupEncoding->setTitle(tr("Record Files"));
    m_EncodingLabel->setText(tr("Text encoding:"));
    m_RecordEncoding->setItemText(0, tr("Automatic"));
    buttonOk->setText(tr("&OK"));
    // setText turns the ampersand into a keyboard shortcut, so the shortcut has to be cleared
    // after the text each time.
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
    // A negative language, such as -1, becomes 0, which is LANGUAGE_ENGLISH.
    if (env->m_language < 0)
        env->m_language = 0;
    if (m_DateSetMDY->isChecked())
        env->m_dateOption = 0;
    else if (m_DateSetDMY->isChecked())
        env->m_dateOption = 1;
    // Takes the codec's own name from the list, so an alias that InitControls matched is replaced
    // by that name.
    env->m_recordEncoding = m_RecordEncoding->currentData().toString();
    // The environment files are only read: this stores nothing on disk.
    env->SaveToolEnv();
    QDialog::accept();
}
