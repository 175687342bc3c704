#ifndef RECORDSETTRANSACTION_H
#define RECORDSETTRANSACTION_H

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

class QFile;

// Replaces the files of one record set (one base name in one folder) so
// that at every moment either the complete old set or the complete new set
// can be opened, whenever the program is stopped, and so that no name of
// the set is ever without its file.
//
// Every new file is written to a temporary beside its final name
// ("name.qmnew"). Once all are written and on disk, every old file of a
// final name is kept under a second name ("name.qmold", a hard link where
// the file system has them, else a copy), and a marker file ("base.qmsave")
// listing the final names is put in place: from then on the new set is the
// one that counts. Each temporary is then renamed over its final name, which
// replaces the old file in one step; files whose names differ from the new
// ones in case alone are moved aside. Last the kept old files and then the
// marker are removed. An open that finds leftovers calls Recover first: with
// the marker it completes the replacement, without it it puts back the kept
// old files and removes the temporaries, so the old set stays as it was.
//
// A failure before the marker is in place leaves the old set untouched; a
// failure while the files move in puts the old files back.
class RecordSetTransaction
{
public:
    // stem is the folder followed by the base name, as the set's paths
    // start (the folder ending with a separator).
    explicit RecordSetTransaction(const QString& stem);
    // Removes the temporaries of a transaction that was not committed.
    ~RecordSetTransaction();
    RecordSetTransaction(const RecordSetTransaction&) = delete;
    RecordSetTransaction& operator=(const RecordSetTransaction&) = delete;

    // Writes the new content of the file at finalPath (a file of the folder)
    // to its temporary: write gets the temporary, open for writing, and says
    // whether it wrote the content whole. A file whose writing fails stays
    // out of the transaction, its temporary removed; the result is then
    // false, and LastFailure / LastReason say what failed and why.
    bool Add(const QString& finalPath, const std::function<bool(QFile& file)>& write);
    // Puts every added file in place. False, with error set (naming the
    // file and the system's reason), when it cannot; the folder then holds
    // the old set again.
    bool Commit(QString& error);

    enum class Failure {
        None,
        Open,    // the temporary could not be created, or a folder has the name
        Write,   // the content could not be written whole
        Stopped, // the transaction was stopped or is over
    };
    Failure LastFailure() const { return m_failure; }
    // The system's words for the last failure ("No space left on device");
    // empty where the writer itself gave up.
    QString LastReason() const { return m_reason; }

    // Completes or undoes what an interrupted commit of the set left in the
    // folder (names compared without regard to case). True when nothing was
    // left or the set was put right; false with error set when leftovers
    // could not be dealt with, so that the set is not opened half-replaced.
    static bool Recover(const QString& stem, QString& error);

    // For tests: the next transactions stop dead (as if the program were
    // killed) once this many steps are done: each file written, each old
    // file kept, the marker written and put in place, each file moved into
    // place or aside, each kept file removed, the marker removed. A value
    // below 1 never stops.
    static void SetStopAfterStepsForTest(int steps);
    // For tests that stop transactions rather than the machine: whether the
    // files are forced to disk before the steps that rely on them (on by
    // default).
    static void SetSyncToDiskForTest(bool sync);

    static const char* const NewSuffix;
    static const char* const OldSuffix;
    static const char* const MarkerSuffix;

private:
    // Counts a step; false when the test hook stops the transaction here.
    bool Step();
    void RemoveTemporaries();
    // Moves a file (replacing one of the target name), remembering the move;
    // on failure puts the old set back and sets error.
    bool Move(const QString& from, const QString& to, QString& error);
    // Removes the marker, puts the kept old files back over the new ones,
    // removes new files that had no old one and the temporaries.
    void RollBack();
    // Removes the kept old files.
    void RemoveBackups();

    QString m_marker;
    QStringList m_finals; // paths of the added files
    QStringList m_backups; // final paths whose old file is kept as name.qmold
    QList<QPair<QString, QString>> m_moves; // done while putting the files in place
    bool m_committed = false;
    bool m_stopped = false;
    Failure m_failure = Failure::None;
    QString m_reason;
};

#endif // RECORDSETTRANSACTION_H
