#ifndef RECORDSETTRANSACTION_H
#define RECORDSETTRANSACTION_H

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

// Replaces the files of one record set (one base name in one folder) so
// that at every moment either the complete old set or the complete new set
// can be opened, whenever the program is stopped.
//
// Every new file is written to a temporary beside its final name
// ("name.qmnew"). Once all are written and on disk, a marker file
// ("base.qmsave") listing the final names is put in place: from then on the
// new set is the one that counts. The old files (and files whose names
// differ from the new ones in case alone) are then moved aside
// ("name.qmold") and every temporary moved to its final name; last the
// marker and the old files are removed. An open that finds leftovers calls
// Recover first: with the marker it completes the replacement, without it
// it removes the temporaries, so the old set stays as it was.
//
// A failure before the marker is in place leaves the old set untouched; a
// failure while moving the files puts the old files back.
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
    // through write, which gets the temporary's path and says whether the
    // file was written whole. A file whose writing fails stays out of the
    // transaction, its temporary removed; the result is then false.
    bool Add(const QString& finalPath, const std::function<bool(const QString& path)>& write);
    // Puts every added file in place. False, with error set, when it cannot;
    // the folder then holds the old set again.
    bool Commit(QString& error);

    // Completes or undoes what an interrupted commit of the set left in the
    // folder (names compared without regard to case). True when nothing was
    // left or the set was put right; false with error set when leftovers
    // could not be dealt with, so that the set is not opened half-replaced.
    static bool Recover(const QString& stem, QString& error);

    // For tests: the next transactions stop dead (as if the program were
    // killed) once this many steps are done: each file written, the marker
    // written and put in place, each file moved aside and into place, the
    // marker removed, the old files removed. A value below 1 never stops.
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
    // Moves a file, remembering the move; on failure puts every file back
    // where it was and sets error.
    bool Move(const QString& from, const QString& to, QString& error);
    // Undoes the moves done, then removes the marker and the temporaries.
    void RollBack();

    QString m_marker;
    QStringList m_finals; // paths of the added files
    QList<QPair<QString, QString>> m_moves; // done while putting the files in place
    bool m_committed = false;
    bool m_stopped = false;
};

#endif // RECORDSETTRANSACTION_H
