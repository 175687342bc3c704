/*
 * Reads an INI-style file into an ordered list of groups, looks values up by linear search and
 * writes the list back in the encoding it was read in. Load sets the groups, m_codec and m_read
 * together. WrittenBytes makes the text for Write, which Save calls, and for FileBytes. Load gives
 * m_read the file's bytes with the text written for them, so that FileBytes can later offer the
 * present text against it.
 */
#include "paramgroup.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include "regularfile.h"
#include "texthelpers.h"

QString ParamGroup::GetValue(const QString& key, const QString& defaultValue) const
{
    for (const ParamItem& item : items) {
        if (item.key == key)
            return item.value;
    }
    return defaultValue;
}

void ParamGroup::SetValue(const QString& key, const QString& value)
{
    for (ParamItem& item : items) {
        if (item.key == key) {
            item.value = value;
            item.comment.clear();
            return;
        }
    }
    items.append(ParamItem{key, value, QString()});
}

int ParamGroupList::FindGroup(const QString& first, const QString& second) const
{
    for (int i = 0; i < size(); ++i) {
        const ParamGroup& g = at(i);
        if (g.first == first && g.second == second)
            return i;
    }
    return -1;
}

int ParamGroupList::AddGroup(const QString& first, const QString& second)
{
    const int found = FindGroup(first, second);
    if (found >= 0)
        return found;
    ParamGroup group;
    group.first = first;
    group.second = second;
    append(group);
    return size() - 1;
}

QString ParamGroupList::GetValue(const QString& key, const QString& defaultValue) const
{
    return isEmpty() ? defaultValue : first().GetValue(key, defaultValue);
}

namespace {

// Group name of a header line that holds both brackets.
QString HeaderName(const QString& line)
{
    const int open = line.indexOf(QLatin1Char('['));
    const int close = line.indexOf(QLatin1Char(']'));
    // With the brackets the wrong way round the name runs to the end of the line: "]x[ab" gives
    // ab, as "[ab]x" does.
    if (close < open)
        return line.mid(open + 1);
    return line.mid(open + 1, close - open - 1);
}

// The text Write gives for the groups, in their codec.
QByteArray WrittenBytes(const ParamGroupList& groups)
{
    QString text;
    for (const ParamGroup& group : groups) {
        text += QLatin1Char('[') + group.first;
        if (!group.second.isEmpty())
            text += QLatin1Char('_') + group.second;
        text += QLatin1String("]\n");
        for (const ParamItem& item : group.items)
            text += item.key + QLatin1Char('=') + item.value + QLatin1Char('\n');
    }
    return EncodeText(text, groups.m_codec);
}

} // namespace

bool ParamGroupList::Load(const QString& path, const QByteArray& named)
{
    // What an earlier load left goes first, so a failed load leaves an empty list and a null
    // codec, not the previous file's groups.
    clear();
    m_codec = nullptr;
    m_read.Forget();
    QFile file(path);
    QString notRegular;
    if (!OpenRegularFile(file, notRegular))
        return false;
    QByteArray bytes;
    if (!ReadAllBounded(file, kMaxSmallTextFileBytes, bytes))
        return false;
    m_codec = TextFileCodec(NormalizeTextBytes(bytes), named);
    const QStringList lines = DecodeTextBytes(bytes, m_codec).split(QLatin1Char('\n'));

    for (const QString& line : lines) {
        // A hand-written file may separate its groups by blank lines.
        if (line.isEmpty())
            continue;
        if (line.contains(QLatin1Char('[')) && line.contains(QLatin1Char(']'))) {
            const QString name = HeaderName(line);
            ParamGroup group;
            const int underscore = name.indexOf(QLatin1Char('_'));
            // Only the first underscore splits: a_b_c gives a and b_c, which WrittenBytes joins
            // again. A name that starts with one stays whole in first.
            if (underscore > 0) {
                group.first = name.left(underscore);
                group.second = name.mid(underscore + 1);
            } else {
                group.first = name;
            }
            append(group);
            continue;
        }
        const int p = line.indexOf(QLatin1Char('='));
        // last() needs a group, so entries before the first header are dropped, as are lines
        // without "=" or with nothing before it.
        if (isEmpty() || p <= 0)
            continue;
        // The value keeps any further "=": a=b=c gives the key a and the value b=c. A key repeated
        // within its group keeps its first place but takes the last value, so a=1, b=2, a=3 load
        // as a=3, b=2.
        last().SetValue(line.left(p), line.mid(p + 1));
    }
    // This must follow the loop and the choice of m_codec, as WrittenBytes depends on both.
    m_read.Keep(bytes, WrittenBytes(*this));
    return true;
}

QByteArray ParamGroupList::FileBytes() const
{
    return m_read.BytesFor(WrittenBytes(*this));
}

bool ParamGroupList::Save(const QString& path) const
{
    // Written to a temporary file that replaces the old one only when
    // complete: a full disk leaves the old settings, and says so.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Flushing before the commit brings out errors of bytes still buffered, while the old file can
    // still be kept.
    if (!Write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ParamGroupList::Write(QIODevice& device) const
{
    const QByteArray bytes = WrittenBytes(*this);
    // A short write and the -1 of a failed one both differ from the size; an empty list writes
    // nothing and succeeds.
    return device.write(bytes) == bytes.size();
}
