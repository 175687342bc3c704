#ifndef RECORDSETTRANSACTION_H
#define RECORDSETTRANSACTION_H

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>
#include <memory>

class QFile;
class QLockFile;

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
//
// A transaction holds the set's lock file ("base.qmlock", naming its
// process and host) from its start to its end, so that another program
// opening the set meanwhile leaves its temporaries alone: Recover acts only
// on leftovers whose saver is gone.
//
// Each new file takes the permissions of the file it replaces, and its
// group (its owner too, for the superuser) where the user may; a file of
// the set that is read-only (no write permission for anyone, or none for
// this user) is not replaced, and the save fails as for a read-only folder.
class RecordSetTransaction
{
public:
    // stem is the folder followed by the base name, as the set's paths
    // start (the folder ending with a separator).
    // Takes the set's lock; see Busy.
    explicit RecordSetTransaction(const QString& stem);
    // Removes the temporaries of a transaction that was not committed and
    // gives the lock back.
    ~RecordSetTransaction();
    RecordSetTransaction(const RecordSetTransaction&) = delete;
    RecordSetTransaction& operator=(const RecordSetTransaction&) = delete;

    // Writes the new content of the file at finalPath (a file of the folder)
    // to its temporary: write gets the temporary, open for writing, and says
    // whether it wrote the content whole. A file whose writing fails stays
    // out of the transaction, its temporary removed; the result is then
    // false, and LastFailure / LastReason say what failed and why.
    bool Add(const QString& finalPath, const std::function<bool(QFile& file)>& write);
    // True when another living process holds the set's lock (it is saving
    // the set right now): nothing can be added, and error says so.
    bool Busy(QString& error) const;
    // Recover for the set of this transaction, which holds its lock.
    bool RecoverLeftovers(QString& error) const;
    // Puts every added file in place. False, with error set (naming the
    // file and the system's reason), when it cannot; the folder then holds
    // the old set again.
    bool Commit(QString& error);

    enum class Failure {
        None,
        Open,    // the temporary could not be created, a folder has the name,
                 // or the file it replaces is read-only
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
    // Leftovers of a save still running in another process are left alone
    // (true: the set opens as the folder holds it).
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
    static const char* const LockSuffix;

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

    // Completes or undoes leftovers; the caller holds the set's lock.
    static bool RecoverUnlocked(const QString& stem, QString& error);
    // What an interrupted save of the set left: its marker (empty when
    // none) and its temporaries and kept old files.
    static void FindLeftovers(const QString& stem, QString& marker, QStringList& leftovers);
    // Leftovers, or a lock file, are there.
    static bool HasLeftovers(const QString& stem);
    // Gives the lock back, the lock file removed.
    void Unlock();

    QString m_stem;
    QString m_marker;
    std::unique_ptr<QLockFile> m_lock;
    bool m_locked = false;
    QStringList m_finals; // paths of the added files
    QStringList m_backups; // final paths whose old file is kept as name.qmold
    QList<QPair<QString, QString>> m_moves; // done while putting the files in place
    bool m_committed = false;
    bool m_stopped = false;
    Failure m_failure = Failure::None;
    QString m_reason;
};

#endif // RECORDSETTRANSACTION_H
