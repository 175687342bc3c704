#ifndef TEXTHELPERS_H
#define TEXTHELPERS_H

#include <QColor>
#include <QDateTime>
#include <QString>

class QIODevice;
class QTextCodec;
class QTextStream;

// Small stateless helpers shared by the file readers and writers.

// Chooses how a text file is decoded, by the rule of TextFileCodec (UTF-8
// for plain ASCII). False, the stream as it was, when it has no readable
// device. The stream is left at the start of its device, so the next line
// read is the first one.
bool SelectTextCodec(QTextStream& stream, const QByteArray& named = QByteArray());

// The encoding a text file of these bytes was written in; null when the
// bytes tell nothing (plain ASCII), so that a file written back uses the
// default. named, when given, is the encoding the user says the files are
// in (a codec name); it is taken when it decodes the bytes cleanly.
// Otherwise: UTF-8 when the bytes decode as UTF-8; else what the charset
// detector makes of them (Windows-1251, Big5, Shift-JIS, Windows-1252 ...),
// where that decodes them cleanly and, where GBK decodes them too, is a
// Cyrillic or non-GBK East Asian encoding and the bytes do not read as
// Chinese text in GBK; else GBK where it fits (the detector cannot
// decide); else
// ISO-8859-1, which holds every byte as one character, so that nothing read
// is ever replaced and every byte is written back as it was.
QTextCodec* TextFileCodec(const QByteArray& bytes, const QByteArray& named = QByteArray());

// The text in the codec, or in the platform's local 8-bit encoding for
// null: a text file is written back in the encoding it was read in. Where
// that encoding cannot hold a character of the text (one typed since), the
// whole text is written in UTF-8 instead, so that no character is lost.
QByteArray EncodeText(const QString& text, QTextCodec* codec);

// Whether a text file's lines end with CR LF (its first line end is one).
bool UsesCrLf(const QByteArray& bytes);
// The bytes with every LF that does not follow a CR made CR LF.
QByteArray WithCrLf(const QByteArray& bytes);

// A small text file as it was read, so that saving it unchanged gives back
// its very bytes: the bytes read and what the program would have written
// for them right after reading. A changed content keeps the file's line
// ends (its encoding is the writer's to keep).
struct KeptTextFile
{
    bool present = false;     // a file was read
    QByteArray bytes;         // as read
    QByteArray writtenAtRead; // the writer's output for the content read

    void Keep(const QByteArray& read, const QByteArray& written);
    void Forget() { *this = KeptTextFile(); }
    // The bytes to save for the writer's output now: the bytes read while
    // it is what it was, else the output with the file's line ends.
    QByteArray BytesFor(const QByteArray& written) const;
};

// The bytes of a text file as the line readers take them: a DOS end-of-file
// mark (SUB bytes, 0x1A, at the very end) removed and every lone CR made an
// LF, so that LF, CR LF and a lone CR all end a line.
QByteArray NormalizeTextBytes(QByteArray bytes);

// The bound of the small text files that are read whole (information,
// mark, recorder configuration and attribute files): none that a recorder
// or this tool writes comes near it, and a larger file is not read at all,
// so that a stray huge file can neither stall an open nor exhaust memory.
const qint64 kMaxSmallTextFileBytes = qint64(16) * 1024 * 1024;

// The whole of an open device when it holds at most bound bytes. False, with
// out empty, for a larger one, of which no more than bound + 1 bytes are
// read (a file that grows while it is read is caught too).
bool ReadAllBounded(QIODevice& device, qint64 bound, QByteArray& out);

// The whole text of a small text file's bytes: normalized as above (every
// line then ends with LF, or CR LF, whose CR is dropped here too) and
// decoded with the codec (null: by the rule of TextFileCodec).
QString DecodeTextBytes(const QByteArray& bytes, QTextCodec* codec = nullptr);

// Replaces the file's content with the bytes, all or nothing: they are
// written to a temporary file beside it that takes the file's place only
// when complete. False, the old file untouched, when that fails.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);

// Reads lines until a non-empty one; every line read, empty or not, adds one
// to lineCounter. False at the end of the stream.
bool ReadNextLine(QTextStream& stream, QString& line, int& lineCounter);

// Field n (0 = first) of a comma-separated line, untrimmed. False, with
// field unchanged, when the line has fewer than n commas.
bool GetCommaField(const QString& line, int n, QString& field);

// Cuts the first field and its comma off the line. False when the line is
// empty.
bool TakeCommaField(QString& line, QString& field);

// Bit n%8 of byte n/8 (bit 0 least significant); false past the bytes.
bool TestBit(int n, int byteCount, const unsigned char* bytes);

// out = in plus the milliseconds.
void AddMsecs(const QDateTime& in, int msecs, QDateTime& out);

// "%.3f " for |x| >= 0.01, else "%.5f ".
QString FormatValue(double x);

// The last n decimal digits of value, zero padded; empty for n outside 1..5.
// The fifth group holds every digit above the fourth.
QString FormatDigits(int value, int n);

// Smallest of 1, 2, 4, 8, 16, 32 not below x (32 above that).
double RoundUpPowerOfTwo(double x);

// A full-scale axis value above |x|: 1 up to 1, int(a) + 1 up to 10, else a + 10.
double RoundScaleMax(double x);

// The quantity a unit text measures: amperes, volts, or a unit of another
// quantity (watts, vars, ohms, hertz, seconds, ...).
enum class UnitQuantity { Other, Current, Voltage };

// What a unit text says, in any letter case and script and with blanks
// ignored: "A", "Amps", "mA", "kA", Cyrillic "А", "кА", "ампер"; "V",
// "Volts", "kV ", Cyrillic "В", "кВ", "вольт"; "В/кВ" (secondary/primary)
// reads as its first part. quantity gets its quantity and factor the factor
// of its metric prefix ("кВ" is volts and 1000). False for an empty or
// unknown text (quantity Other, factor 1).
bool ReadUnitText(const QString& text, UnitQuantity& quantity, double& factor);

// A unit as its base (lower case, the ohm written as the small omega) and
// the factor of its metric prefix: "kV" is v and 1000, "mA" a and 0.001,
// "MOhm" the omega and 1e6, "KVar" var and 1000; amperes and volts spelled
// otherwise (ReadUnitText) are a and v. False for a text that is neither a
// base unit (V, A, ohm, W, var, VA), one of them with a prefix k, K, m or M,
// nor amperes or volts spelled otherwise.
bool SplitUnitPrefix(const QString& unit, QString& base, double& factor);

// The factor that turns a value in unit `from` into one in unit `to` when
// both are the same base unit with or without a prefix: 1000 from kV to V,
// 0.001 from W to kW; 1 for units of different bases or other texts.
double UnitConversion(const QString& from, const QString& to);

#endif // TEXTHELPERS_H
