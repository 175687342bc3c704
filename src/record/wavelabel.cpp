/*
 * Keeps the marks of a record in a comma-separated text file and reads them back. Saving builds
 * the path, turns the list into one byte array and writes it whole; loading reads the whole file,
 * chooses a codec, splits the lines and fills the list. Writer and reader share one layout, a
 * count line followed by one line per mark, so a change of field order must be made in both. The
 * codec a read reports can be handed to LabelFileBytes or WriteLabels to keep the file's encoding.
 */
#include "wavelabel.h"

#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTextStream>
#include <cmath>
#include <limits>

#include "regularfile.h"
#include "texthelpers.h"

namespace {

// Fields LabelFileBytes writes per mark and the least ReadLabelFile accepts; further fields on a
// line are ignored.
const int kLabelFields = 12;

// A real number cut toward zero, kept inside the int range.
int TruncToInt(double x)
{
    // NaN fails both comparisons below, and converting it or an out-of-range value to int is
    // undefined, so the checks come before the cast. 2.9 gives 2, -2.9 gives -2 and 1e12 the
    // largest int.
    if (std::isnan(x))
        return 0;
    if (x >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(x);
}

} // namespace

// The default text is translated when the mark is constructed, so it follows the translator
// installed at that moment.
WAVELABEL::WAVELABEL()
    : m_text(QObject::tr("Mark")),
      m_time(50),
      m_fontFamily(QStringLiteral("Arial")),
      m_bold(false),
      m_italic(false),
      m_pointSize(9),
      m_sample(10),
      m_offsetY(10.0),
      m_boxSize(60, 60)
{
}

bool SameMark(const WAVELABEL& a, const WAVELABEL& b)
{
    // Marks are matched by channel, text and time alone; font, box, offset and sample number may
    // differ.
    return a.m_channel == b.m_channel && a.m_text == b.m_text && a.m_time == b.m_time;
}

bool RemoveFirstSameMark(QList<WAVELABEL>& labels, const WAVELABEL& target)
{
    for (int i = 0; i < labels.size(); ++i) {
        if (SameMark(labels.at(i), target)) {
            // Returning at once leaves later equal marks in the list and avoids going on with
            // shifted indexes.
            labels.removeAt(i);
            return true;
        }
    }
    return false;
}

QRect MarkBox(qint64 x, qint64 y, const QSize& size)
{
    // 2^29 lies well inside the int range, so the casts below lose nothing however far off screen
    // a mark lies. A negative size becomes 0.
    const qint64 limit = qint64(1) << 29;
    return QRect(int(qBound(-limit, x, limit)), int(qBound(-limit, y, limit)),
                 qBound(0, size.width(), kMaxMarkBoxSide),
                 qBound(0, size.height(), kMaxMarkBoxSide));
}

QString LabelFilePath(const QString& folder, const QString& baseName)
{
    const QString name = baseName + QStringLiteral(".LABEL");
    if (folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

bool SaveLabelFile(const QList<WAVELABEL>& labels, const QString& folder,
                   const QString& baseName)
{
    return WriteLabelFile(labels, LabelFilePath(folder, baseName));
}

bool WriteLabelFile(const QList<WAVELABEL>& labels, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // QFile buffers its output, so a failed write may show only at the flush; leaving it out could
    // report success too early.
    return WriteLabels(labels, file) && file.flush();
}

QByteArray LabelFileBytes(const QList<WAVELABEL>& labels, QTextCodec* codec)
{
    QString text;
    QTextStream out(&text);
    out << labels.size() << '\n';
    const QChar comma(QLatin1Char(','));
    for (const WAVELABEL& label : labels) {
        out << label.m_channel << comma << label.m_text << comma << label.m_time << comma
            << label.m_extra << comma << label.m_fontFamily << comma << (label.m_bold ? 1 : 0)
            << comma << (label.m_italic ? 1 : 0) << comma << label.m_pointSize << comma
            << label.m_sample << comma << QString::number(label.m_offsetY, 'g', 6) << comma
            << label.m_boxSize.width() << comma << label.m_boxSize.height() << '\n';
    }
    out.flush();
    return EncodeText(text, codec);
}

bool WriteLabels(const QList<WAVELABEL>& labels, QIODevice& device, QTextCodec* codec)
{
    const QByteArray bytes = LabelFileBytes(labels, codec);
    // A partial write counts as a failure.
    return device.write(bytes) == bytes.size();
}

bool LoadLabelFile(QList<WAVELABEL>& labels, const QString& folder, const QString& baseName)
{
    return ReadLabelFile(labels, LabelFilePath(folder, baseName));
}

bool ReadLabelFile(QList<WAVELABEL>& labels, const QString& path, QTextCodec** codec,
                   QByteArray* bytesRead, const QByteArray& named, QString* notRegular)
{
    // All results are reset before anything can fail, so a false return leaves no marks, codec or
    // bytes of an earlier call.
    labels.clear();
    if (codec)
        *codec = nullptr;
    if (bytesRead)
        bytesRead->clear();
    QFile file(path);
    QString what;
    const bool opened = OpenRegularFile(file, what);
    if (notRegular)
        *notRegular = what;
    if (!opened)
        return false;

    // LF, CR LF and a lone CR all end a line.
    QByteArray bytes;
    if (!ReadAllBounded(file, kMaxSmallTextFileBytes, bytes))
        return false;
    // The codec is judged on the normalized bytes, while bytesRead receives the raw ones, as
    // KeptTextFile needs them to give back an unchanged file.
    QTextCodec* const read = TextFileCodec(NormalizeTextBytes(bytes), named);
    if (codec)
        *codec = read;
    if (bytesRead)
        *bytesRead = bytes;
    QStringList lines = DecodeTextBytes(bytes, read).split(QLatin1Char('\n'));
    // The piece after the last line end is no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    int next = 0;
    // A file may hold several blocks. The lines "2", a good mark, a short line, "1", a good mark
    // give two marks: the short line is used up and ends the first block, and "1" opens the next.
    while (next < lines.size()) {
        const QString& countLine = lines.at(next++);
        // An empty line in place of a count ends the whole reading, unlike one inside a block.
        if (countLine.isEmpty())
            break;
        QString countField;
        GetCommaField(countLine, 0, countField);
        // Text that is no number gives 0, so the following line is taken as a count line. A count
        // larger than the lines left is stopped by the loop's second condition.
        const int count = countField.toInt();

        for (int i = 0; i < count && next < lines.size(); ++i) {
            const QString& line = lines.at(next++);
            const QStringList f = line.split(QLatin1Char(','));
            // An empty or short line ends the block; the next line is read
            // as a count line.
            if (line.isEmpty() || f.size() < kLabelFields)
                break;
            WAVELABEL label;
            label.m_channel = f.at(0);
            label.m_text = f.at(1);
            label.m_time = TruncToInt(f.at(2).toDouble());
            label.m_extra = f.at(3);
            label.m_fontFamily = f.at(4);
            label.m_bold = f.at(5).toShort() != 0;
            label.m_italic = f.at(6).toShort() != 0;
            label.m_pointSize = qBound(0, f.at(7).toInt(), kMaxMarkPointSize);
            label.m_sample = f.at(8).toInt();
            // The fraction is dropped on reading: 10.7 becomes 10.
            label.m_offsetY = std::trunc(f.at(9).toDouble());
            label.m_boxSize = QSize(qBound(0, f.at(10).toInt(), kMaxMarkBoxSide),
                                    qBound(0, f.at(11).toInt(), kMaxMarkBoxSide));
            labels.append(label);
        }
    }
    // An empty file, or one without a usable mark, is still a success with an empty list.
    return true;
}
