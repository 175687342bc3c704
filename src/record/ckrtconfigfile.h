#ifndef CKRTCONFIGFILE_H
#define CKRTCONFIGFILE_H

#include <QList>
#include <QString>

// One analogue channel of a recorder component.
struct DFRANALOG
{
    QString desc;
    int rec_chnl = 0; // recorder channel number
    int typeid_ = 0;  // channel type number (attribute "typeid")
};

// One binary channel of a recorder component.
struct DFRBINARY
{
    QString desc;
    int channel = 0;
    int relay_act = 0;
    int recd_cntr = 0;
};

// One named parameter of a recorder component.
struct DFRPARAMETER
{
    QString desc;
    float value = 0.0f;
    QString unit;
};

// One component (bay) of the installation the recorder watches.
struct DFRCOMPONENT
{
    QString type;
    QString name;
    int bay_no = 0;
    QList<DFRANALOG> analogs;
    QList<DFRBINARY> binaries;
    QList<int> relations; // bay numbers of related components
    QList<DFRPARAMETER> parameters;
};

// The recorder configuration of a record, kept next to it as an XML file
// with the extension .AUX (root element DFRConfig).
class CKRTConfigFile
{
public:
    CKRTConfigFile();

    QString m_type;
    int m_analogNum;
    int m_binaryNum;
    int m_sampleRate;
    QList<DFRCOMPONENT> m_components;
};

#endif // CKRTCONFIGFILE_H
