#ifndef WAVELABEL_H
#define WAVELABEL_H

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QIODevice;
class QTextCodec;

// One mark: a text box tied to a channel, drawn at a sample position.
struct WAVELABEL
{
    WAVELABEL();

    QString m_channel;    // name of the channel the mark belongs to
    QString m_text;
    int m_time;           // ms relative to the trigger
    QString m_extra;      // stored and written only
    QString m_fontFamily;
    bool m_bold;
    bool m_italic;
    int m_pointSize;
    int m_sample;         // the box's left edge stands at this sample
    double m_offsetY;     // box top, before the analogue height factor
    QSize m_boxSize;
};

// Whether two marks are the same mark: equal channel, text (both compared
// case-sensitively) and time.
bool SameMark(const WAVELABEL& a, const WAVELABEL& b);

// Removes the first mark of the list that is the same mark as target;
// false when there is none.
bool RemoveFirstSameMark(QList<WAVELABEL>& labels, const WAVELABEL& target);

// Limits kept on what a mark file says: a box side or a text size larger
// than any screen is cut to these, so that drawing and finding a mark stay
// within int pixel coordinates.
constexpr int kMaxMarkBoxSide = 10000; // pixels
constexpr int kMaxMarkPointSize = 1000;

// The box of a mark whose top-left corner is at (x, y): the corner kept
// within +-2^29 pixels and the sides within 0 to kMaxMarkBoxSide, so that
// the box's far edges fit an int wherever the mark stands.
QRect MarkBox(qint64 x, qint64 y, const QSize& size);

// The mark file of a record: folder/base.LABEL.
QString LabelFilePath(const QString& folder, const QString& baseName);

// Writes the marks: a count line, then one line of 12 comma-separated
// fields per mark, texts as they stand. False when the file cannot be
// opened for writing.
bool SaveLabelFile(const QList<WAVELABEL>& labels, const QString& folder,
                   const QString& baseName);
// The same to the file at path; false also when not every byte was written.
bool WriteLabelFile(const QList<WAVELABEL>& labels, const QString& path);
// The same to a device, in the codec given (null: the local 8-bit
// encoding; UTF-8 where that cannot hold a text); false when it refused
// bytes.
bool WriteLabels(const QList<WAVELABEL>& labels, QIODevice& device, QTextCodec* codec = nullptr);
// The bytes WriteLabels writes.
QByteArray LabelFileBytes(const QList<WAVELABEL>& labels, QTextCodec* codec = nullptr);

// Empties the list and reads the mark file back, block by block (a count
// line, then up to that many mark lines). Malformed lines end their block.
// Box sides are cut to 0 to kMaxMarkBoxSide, text sizes to 0 to
// kMaxMarkPointSize.
// False only when the file cannot be opened.
bool LoadLabelFile(QList<WAVELABEL>& labels, const QString& folder, const QString& baseName);
// The same from the file at path; codec, when given, gets the encoding the
// file was written in (TextFileCodec, with the encoding named, when given,
// preferred), and bytes the file's bytes as read. Only a regular file is
// read: notRegular, when given, gets what stands at path instead (see
// OpenRegularFile), else it is emptied.
bool ReadLabelFile(QList<WAVELABEL>& labels, const QString& path, QTextCodec** codec = nullptr,
                   QByteArray* bytesRead = nullptr, const QByteArray& named = QByteArray(),
                   QString* notRegular = nullptr);

#endif // WAVELABEL_H
