#ifndef PARAMGROUP_H
#define PARAMGROUP_H

#include <QList>
#include <QString>

#include "texthelpers.h"

// One key/value entry of an attribute file. The comment is never stored.
struct ParamItem
{
    QString key;
    QString value;
    QString comment;
};

// One group of an attribute file: [first_second].
struct ParamGroup
{
    QList<ParamItem> items;
    QString second;
    QString first;
    QString comment;

    // Value of the first item with this key; defaultValue when none has it.
    QString GetValue(const QString& key, const QString& defaultValue) const;
    // The first item with this key takes the value; else a new item is appended.
    void SetValue(const QString& key, const QString& value);
};

class QIODevice;
class QTextCodec;

// The groups of an INI-style attribute file, in file order. Names, keys and
// values are plain texts compared exactly.
class ParamGroupList : public QList<ParamGroup>
{
public:
    // Index of the first group with these names, -1 when none.
    int FindGroup(const QString& first, const QString& second) const;
    // FindGroup, or a new empty group appended and its index.
    int AddGroup(const QString& first, const QString& second);
    // Looks in the first group only.
    QString GetValue(const QString& key, const QString& defaultValue) const;

    // Empties the list and reads the file. LF, CR LF and a lone CR end a
    // line; empty lines are skipped. False only when the file cannot be
    // opened.
    // named, when given, is the encoding the user says the file is in
    // (see TextFileCodec).
    bool Load(const QString& path, const QByteArray& named = QByteArray());
    // Writes the list with LF line ends in m_codec's encoding, all or
    // nothing: the file keeps its old content unless the whole new content
    // was written. False when it could not be.
    bool Save(const QString& path) const;
    // The same text written to a device; false when it refused bytes.
    bool Write(QIODevice& out) const;

    // What Write gives, except that while the groups are as loaded the
    // file's own bytes are given back (comments, blank lines and line ends
    // included), and a changed content keeps the file's line ends.
    QByteArray FileBytes() const;

    // The encoding the file loaded was written in (null: the local 8-bit
    // one); Save and Write use it, so a file is written back as read.
    QTextCodec* m_codec = nullptr;
    // The file as loaded.
    KeptTextFile m_read;
};

#endif // PARAMGROUP_H
