#ifndef CKRTCONFIGFILE_H
#define CKRTCONFIGFILE_H

#include <QByteArray>
#include <QList>
#include <QString>

#include "lenientxml.h"

class QDomDocument;
class QDomElement;
class QDomProcessingInstruction;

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
// with the extension .AUX (root element DFRConfig). Always held by value.
class CKRTConfigFile
{
public:
    CKRTConfigFile();

    // Reads the file and appends its components; the Config values change
    // only when the document has a Config element. A missing, unreadable or
    // malformed file leaves the object as it is.
    virtual void Load(const QString& path);
    // Writes the configuration; the declaration names GB2312 and the text is
    // written in that encoding, characters it cannot hold as character
    // references. A file that cannot be created is not written.
    virtual void Save(const QString& path) const;
    // The bytes Save writes.
    QByteArray ToBytes() const;
    // Reads the Config and Component children of the element.
    virtual void ReadXml(const QDomElement& element);
    // Appends Config and one Component per component to the element.
    virtual void WriteXml(QDomElement& element) const;

    QString m_type;
    int m_analogNum;
    int m_binaryNum;
    int m_sampleRate;
    QList<DFRCOMPONENT> m_components;
    // The attribute order of the elements of the files read, which Save
    // keeps (attributes they did not have follow), so that saving an
    // unchanged configuration gives the bytes read, and the same bytes on
    // every run.
    XmlAttributeOrder m_attributeOrder;

private:
    // The document's text in the encoding its declaration names, each
    // element's attributes in the order read, then in the writer's order.
    QByteArray EncodeDocument(const QDomDocument& doc, const QDomProcessingInstruction& declaration) const;
};

#endif // CKRTCONFIGFILE_H
