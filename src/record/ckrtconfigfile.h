#ifndef CKRTCONFIGFILE_H
#define CKRTCONFIGFILE_H

#include <QByteArray>
#include <QList>
#include <QString>

#include "lenientxml.h"
#include "texthelpers.h"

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
    // malformed file leaves the object as it is. named, when given, is the
    // encoding the user says the file is in (see TextFileCodec). The file's
    // encoding, line ends and whether it has a declaration are kept for
    // writing it back.
    virtual void Load(const QString& path, const QByteArray& named = QByteArray());
    // Writes the configuration (ToBytes). A file that cannot be created is
    // not written.
    virtual void Save(const QString& path) const;
    // The configuration as the writer gives it: in the encoding of the file
    // read (GB2312 for one not read from a file, or read as plain ASCII
    // without a declaration naming another), characters it cannot hold as
    // character references; with the declaration naming that encoding
    // unless the file read had none; with the line ends of the file read.
    QByteArray ToBytes() const;
    // The bytes of a record's file: the file read, byte for byte (comments
    // and all), while the configuration is as read; else ToBytes.
    QByteArray FileBytes() const;
    // Whether there is anything to write: a Config value or a component.
    bool HasContent() const;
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
    // The form of the file read: its encoding, whether it has a
    // declaration and CR LF line ends; and the file itself.
    QByteArray m_encoding = "GB2312";
    bool m_declaration = true;
    bool m_crlf = false;
    KeptTextFile m_read;

private:
    // The document's text in the encoding its declaration names, each
    // element's attributes in the order read, then in the writer's order.
    QByteArray EncodeDocument(const QDomDocument& doc, const QDomProcessingInstruction& declaration) const;
};

#endif // CKRTCONFIGFILE_H
