#ifndef FAULTLOCATIONFILES_H
#define FAULTLOCATIONFILES_H

#include <QByteArray>
#include <QDateTime>
#include <QDomDocument>
#include <QString>

// The files around one fault-location run, without any window: the record's
// recorder configuration as the parameter dialog writes it, the safe
// replacement of that file, the check of the outside locator program before
// it is started and the note that tells a fresh result file from an old one.

// One local channel as chosen in the parameter dialog: the channel's name and
// its selector index, which is its 1-based position among the record's
// analogue channels (item 0 being the placeholder).
struct AuxChannelChoice
{
    QString name;
    int number = 0;
};

// What the recorder configuration text is made of.
struct AuxTextInput
{
    AuxChannelChoice ua, ub, uc, ia, ib, ic;
    // The ratio factors and the configuration file's unit of the first
    // channel named like the Ua (Ia) choice.
    double uaPrimary = 1.0;
    double uaSecondary = 1.0;
    QString uaUnit;
    double iaPrimary = 1.0;
    double iaSecondary = 1.0;
    QString iaUnit;
    // The line constants as typed, neither converted nor checked.
    QString r1, x1, r0, x0, c1, length;
};

// The 42 lines of the recorder configuration: one voltage component "Bus1"
// (bay 101) with Ua, Ub, Uc and the rated voltages, one line-current
// component "Line1" (bay 1, related to bay 101) with Ia, Ib, Ic, the rated
// currents and the line constants. Every line ends with CR LF. The fourth
// analogue entry of each component repeats the Ua (Ia) name with the number
// after Uc (Ic). Rated values in the general form with six significant
// digits; every inserted text escaped for an attribute value.
QString BuildRecorderConfigText(const AuxTextInput& input);

// The text in GB18030, the encoding its declaration names.
QByteArray RecorderConfigBytes(const QString& text);

// Which of the dialog's values the user changed from those it opened with.
struct AuxEdits
{
    bool ia = false, ib = false, ic = false, ua = false, ub = false, uc = false;
    bool r1 = false, x1 = false, r0 = false, x0 = false, c1 = false, length = false;

    bool Any() const
    {
        return ia || ib || ic || ua || ub || uc || r1 || x1 || r0 || x0 || c1 || length;
    }
};

// The record's existing recorder configuration with the user's changes and
// nothing else: every other element, attribute, comment and channel
// description stays as read. The line changed is the one the fault location
// shows first: the first "line current" component with a relation, its
// phase currents in its first three analogue entries and its constants
// among its parameters; its voltages are the first three analogue entries of
// the "voltage" component whose bay number is that relation. A changed
// channel sets its entry's rec_chnl and desc; a changed constant the value
// of its parameter, as typed. What is missing is added (entries, parameters,
// the voltage component); a document without such a line gets the two
// components of BuildRecorderConfigText appended. Written in the encoding
// the document declares (GB18030 when it names none the toolkit knows), a
// character that encoding lacks as a character reference.
QByteArray EditedRecorderConfig(QDomDocument document, const AuxTextInput& input,
                                const AuxEdits& edits);

// Replaces the file's content with bytes without ever losing the old
// content: before the first replacement an existing file is copied to
// "<its name>.bak" (a backup already there is kept as it is), and the new
// content is written to a temporary file that takes the old one's place
// only when complete. False, with the old file untouched, when the backup
// cannot be made or the new content cannot be written.
bool ReplaceFileKeepingBackup(const QString& path, const QByteArray& bytes);

// The outside locator may be started only as an existing, executable,
// regular file that is not the running program itself.
bool IsStartableLocator(const QString& program, const QString& runningProgram);

// Existence, modification time and size of a file, noted before the locator
// runs so that a result file it did not write is not taken for its result.
struct FileNote
{
    bool exists = false;
    QDateTime modified;
    qint64 size = -1;
};

FileNote NoteFile(const QString& path);

// True when the file noted after the run was written or changed by it: it
// exists now and either did not exist before or differs in time or size.
bool IsNewFile(const FileNote& before, const FileNote& after);

#endif // FAULTLOCATIONFILES_H
