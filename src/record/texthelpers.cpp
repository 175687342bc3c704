#include "texthelpers.h"

#include <algorithm>

#include <QBuffer>
#include <QIODevice>
#include <QSaveFile>
#include <QStringList>
#include <QTextCodec>
#include <QTextStream>
#include <cmath>

#include <uchardet.h>

namespace {

// True when the bytes decode with the codec without an invalid or
// incomplete character. Converters do not count everything they cannot
// map: they put U+FFFD for a bad byte or pair, and the GBK one maps the
// byte 0xFF, which no GBK text holds, into the private use area; both
// count as invalid here.
bool DecodesCleanly(const char* codecName, const QByteArray& bytes)
{
    QTextCodec* codec = QTextCodec::codecForName(codecName);
    if (!codec)
        return false;
    QTextCodec::ConverterState state;
    const QString text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars != 0 || state.remainingChars != 0)
        return false;
    if (codec->mibEnum() == 106) // UTF-8
        return true;
    if (text.contains(QChar(QChar::ReplacementCharacter)))
        return false;
    return codec->name() != "GBK" || !bytes.contains('\xFF');
}

// What the charset detector makes of the bytes: the name it gives, empty
// when it cannot tell.
QByteArray DetectedCharset(const QByteArray& bytes)
{
    uchardet_t detector = uchardet_new();
    if (!detector)
        return QByteArray();
    QByteArray name;
    if (uchardet_handle_data(detector, bytes.constData(), size_t(bytes.size())) == 0) {
        uchardet_data_end(detector);
        name = uchardet_get_charset(detector);
    }
    uchardet_delete(detector);
    return name;
}

// Encodings the detector names for text that GBK reads as well which it
// tells from Chinese well (Cyrillic ones, and those of Chinese, Japanese
// and Korean other than GBK); its other guesses for such text (a Western,
// Greek or Thai single-byte encoding for a few Chinese characters) are
// not taken over GBK.
bool TrustedOverGbk(const QByteArray& name)
{
    static const char* const kTrusted[] = {"WINDOWS-1251", "KOI8-R", "ISO-8859-5", "IBM866", "IBM855",
                                           "MAC-CYRILLIC", "BIG5",   "SHIFT_JIS",  "EUC-JP", "EUC-KR",
                                           "UHC",          "EUC-TW", "ISO-2022-JP", "ISO-2022-KR"};
    for (const char* trusted : kTrusted) {
        if (name.compare(trusted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Whether the bytes read as GBK look like Chinese text: nearly every
// character (nine in ten) of two bytes is a common one, of the first level
// of GB2312's characters or of its rows of punctuation and symbols. Text in
// a single-byte encoding that happens to be valid GBK (Cyrillic letters in
// pairs, Latin ones with accents) rarely does.
bool LooksLikeChinese(const QByteArray& bytes)
{
    int pairs = 0;
    int common = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar lead = uchar(bytes.at(i));
        if (lead < 0x81 || i + 1 >= bytes.size())
            continue;
        const uchar trail = uchar(bytes.at(++i));
        ++pairs;
        const bool level1 = lead >= 0xB0 && lead <= 0xD7;
        const bool symbols = lead >= 0xA1 && lead <= 0xA9;
        if ((level1 || symbols) && trail >= 0xA1 && trail <= 0xFE)
            ++common;
    }
    return pairs > 0 && common * 10 >= pairs * 9;
}

bool IsAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
}

} // namespace

bool SelectTextCodec(QTextStream& stream, const QByteArray& named)
{
    QIODevice* device = stream.device();
    if (!device || !device->isOpen() || !device->isReadable())
        return false;

    QTextCodec* chosen = TextFileCodec(device->readAll(), named);
    stream.setCodec(chosen ? chosen : QTextCodec::codecForName("UTF-8")); // UTF-8 for plain ASCII
    // Back to the first byte, with the stream's buffers dropped.
    stream.seek(0);
    return true;
}

QTextCodec* TextFileCodec(const QByteArray& bytes, const QByteArray& named)
{
    if (IsAscii(bytes))
        return nullptr;
    if (!named.isEmpty() && DecodesCleanly(named.constData(), bytes))
        return QTextCodec::codecForName(named);
    if (DecodesCleanly("UTF-8", bytes))
        return QTextCodec::codecForName("UTF-8");

    // GBK is what Chinese recorders write, and the detector's guess for a
    // few Chinese characters is often another encoding: where GBK reads the
    // bytes, the detector is followed only for an encoding it tells from
    // Chinese well and where they do not read as Chinese text in GBK. Its
    // name for GBK (or for its GB2312 subset) is taken as GBK.
    const bool gbk = DecodesCleanly("GBK", bytes);
    QByteArray detected = DetectedCharset(bytes);
    if (detected.toUpper().startsWith("GB") || (gbk && (!TrustedOverGbk(detected) || LooksLikeChinese(bytes))))
        detected.clear();
    if (!detected.isEmpty() && QTextCodec::codecForName(detected) && DecodesCleanly(detected.constData(), bytes))
        return QTextCodec::codecForName(detected);
    if (gbk)
        return QTextCodec::codecForName("GBK");
    if (DecodesCleanly("GB18030", bytes))
        return QTextCodec::codecForName("GB18030");
    return QTextCodec::codecForName("ISO-8859-1");
}

QByteArray EncodeText(const QString& text, QTextCodec* codec)
{
    if (!codec)
        codec = QTextCodec::codecForLocale();
    if (!codec || !codec->canEncode(text))
        codec = QTextCodec::codecForName("UTF-8");
    return codec->fromUnicode(text);
}

bool UsesCrLf(const QByteArray& bytes)
{
    const int lf = bytes.indexOf('\n');
    return lf > 0 && bytes.at(lf - 1) == '\r';
}

QByteArray WithCrLf(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.count('\n'));
    for (int i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n' && (i == 0 || bytes.at(i - 1) != '\r'))
            out += '\r';
        out += bytes.at(i);
    }
    return out;
}

void KeptTextFile::Keep(const QByteArray& read, const QByteArray& written)
{
    present = true;
    bytes = read;
    writtenAtRead = written;
}

QByteArray KeptTextFile::BytesFor(const QByteArray& written) const
{
    if (present && written == writtenAtRead)
        return bytes;
    return present && UsesCrLf(bytes) ? WithCrLf(written) : written;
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

QString DecodeTextBytes(const QByteArray& bytes, QTextCodec* codec)
{
    const QByteArray normalized = NormalizeTextBytes(bytes);
    if (!codec)
        codec = TextFileCodec(normalized);
    if (!codec)
        codec = QTextCodec::codecForName("UTF-8"); // plain ASCII
    QString text = codec->toUnicode(normalized);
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

namespace {

// The unit without its prefix, in lower case, and its kind: amperes and
// volts in the spellings recorders use (symbols and words, Latin, Cyrillic
// and Chinese), then the units of other quantities they record.
bool BaseUnit(const QString& base, UnitQuantity& kind)
{
    static const QStringList kCurrent{
        QStringLiteral("a"),         QStringLiteral("amp"),        QStringLiteral("amps"),
        QStringLiteral("ampere"),    QStringLiteral("amperes"),    QStringLiteral("\u0430"),
        QStringLiteral("\u0430\u043c\u043f\u0435\u0440"),
        QStringLiteral("\u5b89"),    QStringLiteral("\u5b89\u57f9")};
    static const QStringList kVoltage{
        QStringLiteral("v"),         QStringLiteral("volt"),       QStringLiteral("volts"),
        QStringLiteral("\u0432"),    QStringLiteral("\u0432\u043e\u043b\u044c\u0442"),
        QStringLiteral("\u4f0f"),    QStringLiteral("\u4f0f\u7279")};
    static const QStringList kOther{
        QStringLiteral("w"),      QStringLiteral("watt"),  QStringLiteral("watts"),
        QStringLiteral("var"),    QStringLiteral("va"),    QStringLiteral("ohm"),
        QStringLiteral("ohms"),   QStringLiteral("\u03c9"), QStringLiteral("hz"),
        QStringLiteral("s"),      QStringLiteral("%"),     QStringLiteral("\u00b0"),
        QStringLiteral("deg"),    QStringLiteral("rad"),
        QStringLiteral("\u0432\u0442"), QStringLiteral("\u0432\u0430\u0440"),
        QStringLiteral("\u0432\u0430"), QStringLiteral("\u043e\u043c"),
        QStringLiteral("\u0433\u0446"), QStringLiteral("\u0441")};
    if (kCurrent.contains(base))
        kind = UnitQuantity::Current;
    else if (kVoltage.contains(base))
        kind = UnitQuantity::Voltage;
    else if (kOther.contains(base))
        kind = UnitQuantity::Other;
    else
        return false;
    return true;
}

} // namespace

bool ReadUnitText(const QString& text, UnitQuantity& quantity, double& factor)
{
    // "В/кВ" gives the secondary and the primary unit: the first is the
    // values' own. Both must measure one quantity ("kV/m" is a field
    // strength, no voltage).
    if (text.count(QLatin1Char('/')) == 1) {
        UnitQuantity other = UnitQuantity::Other;
        double otherFactor = 1.0;
        if (!ReadUnitText(text.section(QLatin1Char('/'), 0, 0), quantity, factor)
            || !ReadUnitText(text.section(QLatin1Char('/'), 1, 1), other, otherFactor)
            || other != quantity) {
            quantity = UnitQuantity::Other;
            factor = 1.0;
            return false;
        }
        return true;
    }
    // Blanks inside ("k V") mean nothing. The display reads units through
    // here for every value it converts, so no pattern matching.
    QString unit;
    unit.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            unit += c;
    }
    quantity = UnitQuantity::Other;
    factor = 1.0;
    if (unit.isEmpty())
        return false;
    if (BaseUnit(unit.toLower(), quantity))
        return true;
    // Prefixes as written (M mega, m milli), longest first.
    static const struct
    {
        const char16_t* text;
        double factor;
    } kPrefixes[] = {{u"kilo", 1e3},  {u"milli", 1e-3}, {u"mega", 1e6},  {u"micro", 1e-6},
                     {u"\u043a\u0438\u043b\u043e", 1e3}, {u"\u043c\u0438\u043b\u043b\u0438", 1e-3},
                     {u"\u043c\u0435\u0433\u0430", 1e6}, {u"\u043c\u0438\u043a\u0440\u043e", 1e-6},
                     {u"\u043c\u043a", 1e-6}, {u"k", 1e3}, {u"K", 1e3}, {u"m", 1e-3},
                     {u"M", 1e6},     {u"u", 1e-6},     {u"\u00b5", 1e-6}, {u"\u03bc", 1e-6},
                     {u"\u043a", 1e3}, {u"\u041a", 1e3}, {u"\u043c", 1e-3}, {u"\u041c", 1e6},
                     {u"\u5343", 1e3}, {u"\u6beb", 1e-3}};
    for (const auto& prefix : kPrefixes) {
        const QString p = QString::fromUtf16(prefix.text);
        const bool word = p.size() > 2;
        if (unit.size() > p.size()
            && unit.startsWith(p, word ? Qt::CaseInsensitive : Qt::CaseSensitive)
            && BaseUnit(unit.mid(p.size()).toLower(), quantity)) {
            factor = prefix.factor;
            return true;
        }
    }
    return false;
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
    if (u.size() < 2 || !kBases.contains(baseOf(u.mid(1)))) {
        // Amperes and volts spelled otherwise ("Amps", "Volts", Cyrillic
        // "А", "кВ", "В/кВ" with the values' own unit first).
        UnitQuantity quantity = UnitQuantity::Other;
        double prefix = 1.0;
        if (!ReadUnitText(u, quantity, prefix) || quantity == UnitQuantity::Other)
            return false;
        base = quantity == UnitQuantity::Current ? QStringLiteral("a") : QStringLiteral("v");
        factor = prefix;
        return true;
    }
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

namespace {

double ReadUnitConversion(const QString& from, const QString& to)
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

} // namespace

double UnitConversion(const QString& from, const QString& to)
{
    // Every shown value of every channel asks, thousands of times a cursor
    // step, while a record has a few pairs of units: the pairs read last
    // are kept, one list per thread.
    struct Known
    {
        QString from;
        QString to;
        double factor = 1.0;
    };
    constexpr int kKept = 8;
    static thread_local Known known[kKept];
    static thread_local int kept = 0;
    static thread_local int next = 0;
    for (int k = 0; k < kept; ++k) {
        if (known[k].from == from && known[k].to == to)
            return known[k].factor;
    }
    const double factor = ReadUnitConversion(from, to);
    known[next] = Known{from, to, factor};
    next = (next + 1) % kKept;
    kept = std::max(kept, next == 0 ? kKept : next);
    return factor;
}
