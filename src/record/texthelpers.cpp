#include "texthelpers.h"

#include <algorithm>

#include <QBuffer>
#include <QIODevice>
#include <QSaveFile>
#include <QStringList>
#include <QTextCodec>
#include <QTextStream>
#include <cmath>

namespace {

// True when the bytes decode with the codec without an invalid or
// incomplete character. The GBK converter does not count everything it
// cannot map: it puts U+FFFD for a bad pair and maps the byte 0xFF, which no
// GBK text holds, into the private use area; both count as invalid here.
bool DecodesCleanly(const char* codecName, const QByteArray& bytes)
{
    QTextCodec* codec = QTextCodec::codecForName(codecName);
    if (!codec)
        return false;
    QTextCodec::ConverterState state;
    const QString text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars != 0 || state.remainingChars != 0)
        return false;
    if (qstrcmp(codecName, "UTF-8") == 0)
        return true;
    return !text.contains(QChar(QChar::ReplacementCharacter)) && !bytes.contains('\xFF');
}

} // namespace

bool SelectTextCodec(QTextStream& stream)
{
    QIODevice* device = stream.device();
    if (!device || !device->isOpen() || !device->isReadable())
        return false;

    const QByteArray bytes = device->readAll();
    const char* chosen = nullptr;
    if (DecodesCleanly("UTF-8", bytes))
        chosen = "UTF-8";
    else if (DecodesCleanly("GBK", bytes))
        chosen = "GBK";

    if (chosen)
        stream.setCodec(chosen);
    // Back to the first byte, with the stream's buffers dropped.
    stream.seek(0);
    return chosen != nullptr;
}

QTextCodec* TextFileCodec(const QByteArray& bytes)
{
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        return nullptr;
    for (const char* name : {"UTF-8", "GBK"}) {
        if (DecodesCleanly(name, bytes))
            return QTextCodec::codecForName(name);
    }
    return nullptr;
}

QByteArray EncodeText(const QString& text, QTextCodec* codec)
{
    return (codec ? codec : QTextCodec::codecForLocale())->fromUnicode(text);
}

bool ReadAllBounded(QIODevice& device, qint64 bound, QByteArray& out)
{
    out.clear();
    qint64 want = bound + 1;
    if (!device.isSequential()) {
        const qint64 left = device.size() - device.pos();
        if (left > bound)
            return false;
        // A block of the file's own size (one byte more catches a file
        // that grew meanwhile), not of the bound: the toolkit allocates
        // what it is asked to read.
        want = left + 1;
    }
    QByteArray bytes = device.read(want);
    if (!device.isSequential() && bytes.size() == want && !device.atEnd()) {
        // It grew while it was read: take what else is there, up to the bound.
        bytes += device.read(bound + 1 - bytes.size());
    }
    if (bytes.size() > bound)
        return false;
    out = bytes;
    return true;
}

QByteArray NormalizeTextBytes(QByteArray bytes)
{
    int size = bytes.size();
    while (size > 0 && bytes.at(size - 1) == '\x1a')
        --size;
    bytes.truncate(size);
    char* p = bytes.data();
    for (int i = 0; i < size; ++i) {
        if (p[i] == '\r' && (i + 1 == size || p[i + 1] != '\n'))
            p[i] = '\n';
    }
    return bytes;
}

QString DecodeTextBytes(const QByteArray& bytes)
{
    QByteArray normalized = NormalizeTextBytes(bytes);
    QBuffer buffer(&normalized);
    buffer.open(QIODevice::ReadOnly);
    QTextStream in(&buffer);
    SelectTextCodec(in);
    QString text = in.readAll();
    text.remove(QLatin1Char('\r')); // what is left of CR LF pairs
    return text;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ReadNextLine(QTextStream& stream, QString& line, int& lineCounter)
{
    while (!stream.atEnd()) {
        line = stream.readLine();
        ++lineCounter;
        if (!line.isEmpty())
            return true;
    }
    return false;
}

bool GetCommaField(const QString& line, int n, QString& field)
{
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const int comma = line.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            return false;
        start = comma + 1;
    }
    const int end = line.indexOf(QLatin1Char(','), start);
    field = end < 0 ? line.mid(start) : line.mid(start, end - start);
    return true;
}

bool TakeCommaField(QString& line, QString& field)
{
    if (line.isEmpty())
        return false;
    const int comma = line.indexOf(QLatin1Char(','));
    if (comma < 0) {
        field = line;
        line.clear();
    } else {
        field = line.left(comma);
        line.remove(0, comma + 1);
    }
    return true;
}

bool TestBit(int n, int byteCount, const unsigned char* bytes)
{
    if (n < 0 || !bytes || n / 8 >= byteCount)
        return false;
    return (bytes[n / 8] >> (n % 8)) & 1;
}

void AddMsecs(const QDateTime& in, int msecs, QDateTime& out)
{
    // Whole seconds carry on into minutes, hours and days.
    out = in.addMSecs(msecs);
}

QString FormatValue(double x)
{
    return std::fabs(x) >= 0.01 ? QString::asprintf("%.3f ", x) : QString::asprintf("%.5f ", x);
}

QString FormatDigits(int value, int n)
{
    if (n < 1 || n > 5)
        return QString();
    const int groups[5] = {value / 10000, (value / 1000) % 10, (value / 100) % 10,
                           (value / 10) % 10, value % 10};
    QString text;
    for (int i = 5 - n; i < 5; ++i)
        text += QString::number(groups[i]);
    return text;
}

double RoundUpPowerOfTwo(double x)
{
    for (double p = 1.0; p < 32.0; p *= 2.0) {
        if (x <= p)
            return p;
    }
    return 32.0;
}

double RoundScaleMax(double x)
{
    const double a = std::fabs(x);
    if (a <= 1.0)
        return 1.0;
    if (a <= 10.0)
        return std::floor(a) + 1.0;
    return (a / 10.0 + 1.0) * 10.0;
}

bool SplitUnitPrefix(const QString& unit, QString& base, double& factor)
{
    // Lower case turns both omega signs into the small omega.
    auto baseOf = [](const QString& text) {
        const QString lower = text.toLower();
        return lower == QLatin1String("ohm") ? QString(QChar(0x03C9)) : lower;
    };
    static const QStringList kBases{QStringLiteral("v"), QStringLiteral("a"),
                                    QString(QChar(0x03C9)), QStringLiteral("w"),
                                    QStringLiteral("var"), QStringLiteral("va")};
    const QString u = unit.trimmed();
    if (kBases.contains(baseOf(u))) {
        base = baseOf(u);
        factor = 1.0;
        return true;
    }
    if (u.size() < 2 || !kBases.contains(baseOf(u.mid(1))))
        return false;
    switch (u.at(0).unicode()) {
    case 'k':
    case 'K':
        factor = 1000.0;
        break;
    case 'm':
        factor = 0.001;
        break;
    case 'M':
        factor = 1e6;
        break;
    default:
        return false;
    }
    base = baseOf(u.mid(1));
    return true;
}

double UnitConversion(const QString& from, const QString& to)
{
    QString fromBase;
    QString toBase;
    double fromFactor = 1.0;
    double toFactor = 1.0;
    if (!SplitUnitPrefix(from, fromBase, fromFactor) || !SplitUnitPrefix(to, toBase, toFactor)
        || fromBase != toBase)
        return 1.0;
    return fromFactor / toFactor;
}
