/*
 * Lets the user set up a harmonic calculation and hands the choices back in public members. The
 * constructor builds the widgets, sets their texts and calls InitDialog, which loads the attribute
 * file over the member defaults and shows the members in the widgets. Only accept copies the
 * widgets back, so after a cancel the members still hold the loaded values.
 */
#include "charmonicset.h"

#include "ccomtradefile.h"
#include "cwavetoolenv.h"
#include "paramlist.h"

CHarmonicSet::CHarmonicSet(CComtradeFile* file, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_file(file)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    QFont f = font();
    f.setPointSize(10);
    setFont(f);
    languageChange();
    InitDialog();
}

bool CHarmonicSet::GetAttrValue(const ParamGroupList& list, const QString& key,
                                QString& value) const
{
    return FindParamValue(&list, key, value);
}

void CHarmonicSet::LoadAttr()
{
    ParamGroupList list;
    list.Load(CWaveToolEnv::GetInstance()->GetCurrentPath() + QStringLiteral("/harmonicset.attr"));
    QString value;
    // The keys are looked up by their translated text, so a stored value is found only when the
    // file carries its key in the language now in use.
    if (GetAttrValue(list, tr("The highest order harmonic"), value))
        m_maxOrder = ParamToInt(value);
    if (GetAttrValue(list, tr("Raw Wave Name"), value))
        m_rawWaveName = value;
    if (GetAttrValue(list, tr("Output Raw Wave"), value))
        m_outRawWave = ParamIsOn(value);
    if (GetAttrValue(list, tr("Output Harmonic Amplitude"), value))
        m_outAmplitude = ParamIsOn(value);
}

void CHarmonicSet::InitDialog()
{
    if (!m_file)
        return;
    // Has to run before the loop, which compares each channel name with the loaded m_rawWaveName.
    // Without a match the combo stays on its first item.
    LoadAttr();
    for (const CAnaChannel& channel : m_file->m_analogs) {
        comboBox1->addItem(channel.m_name);
        // Of several channels with the stored name the last one stays.
        if (channel.m_name == m_rawWaveName)
            comboBox1->setCurrentIndex(comboBox1->count() - 1);
    }
    lineEdit1->setText(QString::number(m_maxOrder));
    checkBox1->setChecked(m_outRawWave);
    checkBox2->setChecked(m_outAmplitude);
}

void CHarmonicSet::accept()
{
    // The members are filled before QDialog::accept ends the dialog, so they are ready when exec()
    // returns.
    m_rawWaveName = comboBox1->currentText();
    m_maxOrder = ParamToInt(lineEdit1->text());
    m_outRawWave = checkBox1->isChecked();
    m_outAmplitude = checkBox2->isChecked();
    QDialog::accept();
}

void CHarmonicSet::languageChange()
{
    setWindowTitle(tr("Parameters of Harmonic Calculation"));
    textLabel1->setText(tr("Raw Wave"));
    textLabel2->setText(tr("The highest order harmonic"));
    groupBox3->setTitle(tr("Calculation Result"));
    checkBox1->setText(tr("Raw Wave"));
    checkBox2->setText(tr("Harmonic Amplitude"));
    pushButton1->setText(tr("Ok"));
    pushButton2->setText(tr("Cancel"));
}
