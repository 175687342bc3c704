#include "recordsettransaction.h"

#include "ccomtradefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>

#if defined(Q_OS_UNIX)
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

const char* const RecordSetTransaction::NewSuffix = ".qmnew";
const char* const RecordSetTransaction::OldSuffix = ".qmold";
const char* const RecordSetTransaction::MarkerSuffix = ".qmsave";
const char* const RecordSetTransaction::LockSuffix = ".qmlock";

namespace {

int g_stopAfterSteps = 0;
bool g_syncToDisk = true;

// A lock whose process still runs on this machine is never taken over (the
// system's file lock and the process check keep it); one left by a process
// on another machine (a shared folder) is taken as abandoned after an hour,
// far longer than any save takes.
constexpr int kLockAbandonedMsecs = 60 * 60 * 1000;

std::unique_ptr<QLockFile> SetLock(const QString& stem)
{
    std::unique_ptr<QLockFile> lock(new QLockFile(stem + QLatin1String(RecordSetTransaction::LockSuffix)));
    lock->setStaleLockTime(kLockAbandonedMsecs);
    return lock;
}

QString NewPath(const QString& path)
{
    return path + QLatin1String(RecordSetTransaction::NewSuffix);
}

QString OldPath(const QString& path)
{
    return path + QLatin1String(RecordSetTransaction::OldSuffix);
}

// Moves a file to a name, replacing a file of that name. Where the system
// allows it the replacement is one step (rename(2)), so that the name never
// lacks a file. On failure, reason gets the system's words for it.
bool MoveFile(const QString& from, const QString& to, QString* reason = nullptr)
{
#if defined(Q_OS_UNIX)
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (reason)
        *reason = qt_error_string(errno);
    return false;
#else
    QFile target(to);
    if (target.exists() && !target.remove()) {
        if (reason)
            *reason = target.errorString();
        return false;
    }
    QFile source(from);
    if (source.rename(to))
        return true;
    if (reason)
        *reason = source.errorString();
    return false;
#endif
}

// Keeps the file at path under a second name as well, without a moment in
// which path lacks it: a hard link where the file system has them, else a
// copy. False, with the system's reason, when neither can be made.
bool KeepCopy(const QString& path, const QString& copy, QString& reason)
{
    QFile::remove(copy);
#if defined(Q_OS_UNIX)
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(copy).constData()) == 0)
        return true;
#endif
    QFile source(path);
    if (source.copy(copy))
        return true;
    reason = source.errorString();
    QFile::remove(copy);
    return false;
}

// Asks the system to have the file's or folder's content on disk before the
// next step relies on it: a power cut must not leave a marker in place
// whose temporaries were never written out. A file whose content cannot be
// put on disk (the disk filled up after all) gives false with the reason.
bool SyncToDisk(const QString& path, bool folder, QString* reason = nullptr)
{
#if defined(Q_OS_UNIX)
    if (!g_syncToDisk)
        return true;
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0)
        return true;
    const bool synced = ::fsync(fd) == 0 || folder || errno == EINVAL;
    if (!synced && reason)
        *reason = qt_error_string(errno);
    ::close(fd);
    return synced;
#else
    Q_UNUSED(path);
    Q_UNUSED(folder);
    Q_UNUSED(reason);
    return true;
#endif
}

// The file a new file of path replaces: path itself, or a file of the
// folder whose name differs from it in case alone; empty when there is none.
QString ReplacedFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return path;
    const QStringList names = info.absoluteDir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return info.absoluteDir().filePath(name);
    }
    return QString();
}

// Whether the owner of the file made it read-only: nobody may write it, or
// this user may not. Such a file is not replaced behind its owner's back,
// even where the folder would allow it (and even for the superuser).
bool ReadOnlyFile(const QString& path)
{
#if defined(Q_OS_UNIX)
    struct stat st;
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) != 0)
        return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(name.constData(), W_OK) != 0;
#else
    return !QFileInfo(path).isWritable();
#endif
}

// Gives the file at to the permissions of the file at from, and its owner
// and group where this user may, as a copy that keeps them does: the
// superuser keeps both, another user the group where it is one of theirs
// (a group's members keep their access to the set); where neither may be
// kept the new file has this user's.
void CopyPermissions(const QString& from, const QString& to)
{
#if defined(Q_OS_UNIX)
    struct stat st;
    if (::stat(QFile::encodeName(from).constData(), &st) != 0)
        return;
    const int fd = ::open(QFile::encodeName(to).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    // Before the mode: a change of owner may clear its set-id bits.
    // Where neither may be kept, the new file has this user's group.
    const bool kept = ::fchown(fd, st.st_uid, st.st_gid) == 0 || ::fchown(fd, uid_t(-1), st.st_gid) == 0;
    Q_UNUSED(kept);
    ::fchmod(fd, st.st_mode & 07777);
    ::close(fd);
#else
    QFile::setPermissions(to, QFile::permissions(from));
#endif
}

// Whether two names lead to one file (they may differ in case alone on a
// file system that ignores case).
bool SameFile(const QString& a, const QString& b)
{
#if defined(Q_OS_UNIX)
    struct stat sa;
    struct stat sb;
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#else
    return a.compare(b, Qt::CaseInsensitive) == 0;
#endif
}

// A name the marker lists, resolved in its folder; empty for one that would
// lead out of it.
QString ListedPath(const QDir& folder, const QString& name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return QString();
    const QStringList parts = QDir::fromNativeSeparators(name).split(QLatin1Char('/'));
    if (parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral(".")))
        return QString();
    return folder.filePath(name);
}

QString PlacingError(const QString& path, const QString& reason)
{
    return CComtradeFile::tr("The saved files could not be put in place: %1 (%2)")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString RecoveryError(const QString& stem, const QString& path, const QString& reason)
{
    return CComtradeFile::tr("The record %1 was being saved when the saving stopped, and it could not be put "
                             "right: %2 cannot be moved or removed (%3)")
        .arg(stem, QDir::toNativeSeparators(path), reason);
}

// Removes a file; false with the system's words for the failure.
bool RemoveFile(const QString& path, QString& reason)
{
    QFile file(path);
    if (file.remove())
        return true;
    reason = file.errorString();
    return false;
}

} // namespace

RecordSetTransaction::RecordSetTransaction(const QString& stem)
    : m_stem(stem),
      m_marker(stem + QLatin1String(MarkerSuffix)),
      m_lock(SetLock(stem))
{
    // A folder where no lock can be made (read-only, missing) fails the
    // save when its files are written, with the system's reason.
    m_locked = m_lock->tryLock(0);
}

RecordSetTransaction::~RecordSetTransaction()
{
    if (!m_committed && !m_stopped)
        RemoveTemporaries();
    Unlock();
}

void RecordSetTransaction::Unlock()
{
    if (m_locked)
        m_lock->unlock();
    m_locked = false;
}

bool RecordSetTransaction::Busy(QString& error) const
{
    if (m_locked || m_lock->error() != QLockFile::LockFailedError)
        return false;
    error = CComtradeFile::tr("The record %1 is being saved by another program; try again when it is done")
                .arg(QDir::toNativeSeparators(m_stem));
    return true;
}

bool RecordSetTransaction::RecoverLeftovers(QString& error) const
{
    return m_locked ? RecoverUnlocked(m_stem, error) : Recover(m_stem, error);
}

void RecordSetTransaction::SetStopAfterStepsForTest(int steps)
{
    g_stopAfterSteps = steps;
}

void RecordSetTransaction::SetSyncToDiskForTest(bool sync)
{
    g_syncToDisk = sync;
}

bool RecordSetTransaction::Step()
{
    if (m_stopped)
        return false;
    if (g_stopAfterSteps > 0 && --g_stopAfterSteps == 0) {
        m_stopped = true;
        // As after a killed process, whose lock the next open finds
        // abandoned.
        Unlock();
    }
    return !m_stopped;
}

bool RecordSetTransaction::Add(const QString& finalPath, const std::function<bool(QFile& file)>& write)
{
    m_failure = Failure::None;
    m_reason.clear();
    if (m_stopped || m_committed) {
        m_failure = Failure::Stopped;
        return false;
    }
    // A folder of the final name would refuse the file only once the old
    // files are being replaced.
    if (QFileInfo(finalPath).isDir()) {
        m_failure = Failure::Open;
        m_reason = qt_error_string(EISDIR);
        return false;
    }
    const QString replaced = ReplacedFile(finalPath);
    if (!replaced.isEmpty() && ReadOnlyFile(replaced)) {
        m_failure = Failure::Open;
        m_reason = qt_error_string(EACCES);
        return false;
    }
    const QString temp = NewPath(finalPath);
    QFile::remove(temp);
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_failure = Failure::Open;
        m_reason = file.errorString();
        return false;
    }
    bool written = write(file) && file.flush();
    if (written)
        file.close();
    written = written && file.error() == QFileDevice::NoError;
    if (!written) {
        m_failure = Failure::Write;
        // A short write (the disk filled up part way through) leaves no
        // error behind: one more byte, to a file that is removed anyway,
        // has the system say why.
        if (file.isOpen() && file.error() == QFileDevice::NoError) {
            const char probe = 0;
            file.write(&probe, 1);
            file.flush();
        }
        if (file.error() != QFileDevice::NoError)
            m_reason = file.errorString();
        file.close();
        QFile::remove(temp);
        return false;
    }
    // The new file is no more open to others than the one it replaces (a
    // private set stays private), and keeps its group where it may; a new
    // name gets the default permissions.
    if (!replaced.isEmpty())
        CopyPermissions(replaced, temp);
    m_finals.removeAll(finalPath);
    m_finals.append(finalPath);
    if (!Step()) {
        m_failure = Failure::Stopped;
        return false;
    }
    return true;
}

void RecordSetTransaction::RemoveTemporaries()
{
    for (const QString& path : qAsConst(m_finals))
        QFile::remove(NewPath(path));
    QFile::remove(NewPath(m_marker));
}

void RecordSetTransaction::RemoveBackups()
{
    for (const QString& path : qAsConst(m_backups))
        QFile::remove(OldPath(path));
    m_backups.clear();
}

void RecordSetTransaction::RollBack()
{
    // Without the marker the old set counts again; an interruption from
    // here on is undone by Recover, which puts the kept old files back.
    QFile::remove(m_marker);
    for (int i = m_moves.size() - 1; i >= 0; --i) {
        const QString& from = m_moves.at(i).first;
        const QString& to = m_moves.at(i).second;
        if (from == NewPath(to)) {
            // A new file in place: the old one (kept) goes back over it in
            // one step; a name that had no file loses the new one.
            if (m_backups.contains(to))
                MoveFile(OldPath(to), to);
            else
                QFile::remove(to);
        } else {
            MoveFile(to, from);
        }
    }
    m_moves.clear();
    RemoveBackups();
    RemoveTemporaries();
}

bool RecordSetTransaction::Move(const QString& from, const QString& to, QString& error)
{
    QString reason;
    if (!MoveFile(from, to, &reason)) {
        error = PlacingError(from == NewPath(to) ? to : from, reason);
        RollBack();
        return false;
    }
    m_moves.append(qMakePair(from, to));
    return true;
}

bool RecordSetTransaction::Commit(QString& error)
{
    error.clear();
    if (m_stopped || m_committed)
        return false;
    if (m_finals.isEmpty()) {
        m_committed = true;
        return true;
    }
    const QFileInfo markerInfo(m_marker);
    const QDir folder = markerInfo.absoluteDir();
    QString reason;

    for (const QString& path : qAsConst(m_finals)) {
        if (!SyncToDisk(NewPath(path), false, &reason)) {
            error = PlacingError(path, reason);
            RemoveTemporaries();
            return false;
        }
    }

    // The old file of every final name is kept under a second name, so
    // that a failure while the new files move in can put it back.
    for (const QString& path : qAsConst(m_finals)) {
        if (!QFileInfo(path).isFile())
            continue;
        if (!KeepCopy(path, OldPath(path), reason)) {
            error = PlacingError(path, reason);
            RemoveBackups();
            RemoveTemporaries();
            return false;
        }
        m_backups.append(path);
        if (!Step())
            return false;
    }

    // The marker says which files the new set has; it is written whole
    // under a temporary name first, like every other file.
    {
        QFile part(NewPath(m_marker));
        QByteArray list;
        for (const QString& path : qAsConst(m_finals))
            list += folder.relativeFilePath(QFileInfo(path).absoluteFilePath()).toUtf8() + '\n';
        const bool opened = part.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (!opened || part.write(list) != list.size() || !part.flush()) {
            error = PlacingError(m_marker, part.errorString());
            part.close();
            RemoveBackups();
            RemoveTemporaries();
            return false;
        }
        part.close();
        if (!SyncToDisk(part.fileName(), false, &reason)) {
            error = PlacingError(m_marker, reason);
            RemoveBackups();
            RemoveTemporaries();
            return false;
        }
    }
    if (!Step())
        return false;
    if (!MoveFile(NewPath(m_marker), m_marker, &reason)) {
        error = PlacingError(m_marker, reason);
        RemoveBackups();
        RemoveTemporaries();
        return false;
    }
    SyncToDisk(folder.absolutePath(), true);
    if (!Step())
        return false;

    // From here on the new set counts: an interruption is completed by the
    // next open. Each new file replaces its old one in one step.
    for (const QString& path : qAsConst(m_finals)) {
        if (!Move(NewPath(path), path, error))
            return false;
        if (!Step())
            return false;
    }
    // Files whose names differ from the new ones in case alone, which the
    // set's search would otherwise find beside the new ones, go aside.
    QStringList aside;
    for (const QString& path : qAsConst(m_finals)) {
        const QFileInfo info(path);
        const QStringList entries = info.absoluteDir().entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : entries) {
            const QString other = info.absoluteDir().filePath(name);
            if (name != info.fileName() && name.compare(info.fileName(), Qt::CaseInsensitive) == 0
                && !SameFile(other, path))
                aside.append(other);
        }
    }
    for (const QString& path : qAsConst(aside)) {
        QFile::remove(OldPath(path));
        if (!Move(path, OldPath(path), error))
            return false;
        if (!Step())
            return false;
    }
    SyncToDisk(folder.absolutePath(), true);
    m_moves.clear();

    // The kept old files go before the marker: without the marker they
    // would be put back.
    const QStringList kept = m_backups + aside;
    m_backups.clear();
    for (const QString& path : kept) {
        QFile::remove(OldPath(path));
        if (!Step())
            return false;
    }
    SyncToDisk(folder.absolutePath(), true);
    QFile::remove(m_marker);
    if (!Step())
        return false;
    m_committed = true;
    return true;
}

bool RecordSetTransaction::Recover(const QString& stem, QString& error)
{
    error.clear();
    // Most opens find nothing to put right and make no lock file.
    if (!HasLeftovers(stem))
        return true;
    std::unique_ptr<QLockFile> lock = SetLock(stem);
    const bool locked = lock->tryLock(0);
    // A save still running (its process alive) owns its temporaries: the
    // set opens as it stands, which until its marker is in place is the
    // old set whole.
    if (!locked && lock->error() == QLockFile::LockFailedError)
        return true;
    return RecoverUnlocked(stem, error);
}

bool RecordSetTransaction::HasLeftovers(const QString& stem)
{
    QString marker;
    QStringList leftovers;
    FindLeftovers(stem, marker, leftovers);
    return !marker.isEmpty() || !leftovers.isEmpty()
        || QFileInfo::exists(stem + QLatin1String(LockSuffix));
}

void RecordSetTransaction::FindLeftovers(const QString& stem, QString& marker, QStringList& leftovers)
{
    const QFileInfo stemInfo(stem);
    const QDir folder = stemInfo.absoluteDir();
    const QString base = stemInfo.fileName();
    if (base.isEmpty() || !folder.exists())
        return;
    const QString markerName = base + QLatin1String(MarkerSuffix);
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& name : entries) {
        if (name.compare(markerName, Qt::CaseInsensitive) == 0) {
            marker = folder.filePath(name);
            continue;
        }
        for (const char* suffix : {NewSuffix, OldSuffix}) {
            if (!name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
                continue;
            const QString stemName = name.left(name.size() - int(qstrlen(suffix)));
            if (stemName.size() > base.size() + 1 && stemName.startsWith(base, Qt::CaseInsensitive)
                && stemName.at(base.size()) == QLatin1Char('.')
                && !stemName.mid(base.size() + 1).contains(QLatin1Char('.')))
                leftovers.append(folder.filePath(name));
        }
    }
}

bool RecordSetTransaction::RecoverUnlocked(const QString& stem, QString& error)
{
    error.clear();
    const QDir folder = QFileInfo(stem).absoluteDir();
    // What an interrupted transaction of this set may have left: its marker,
    // and temporaries or old files of names "base.ext".
    QString marker;
    QStringList leftovers;
    FindLeftovers(stem, marker, leftovers);
    if (marker.isEmpty() && leftovers.isEmpty())
        return true;

    if (!marker.isEmpty()) {
        // The new set was complete: every temporary left takes its place.
        QFile file(marker);
        if (!file.open(QIODevice::ReadOnly)) {
            error = RecoveryError(stem, marker, file.errorString());
            return false;
        }
        const QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        QString reason;
        for (const QByteArray& line : lines) {
            const QString path = ListedPath(folder, QString::fromUtf8(line).trimmed());
            if (path.isEmpty())
                continue;
            if (QFile::exists(NewPath(path)) && !MoveFile(NewPath(path), path, &reason)) {
                error = RecoveryError(stem, NewPath(path), reason);
                return false;
            }
            // An old file whose name differs in case alone would be found
            // beside the new one.
            if (!QFile::exists(path))
                continue;
            const QFileInfo info(path);
            const QStringList names = info.absoluteDir().entryList(QDir::Files | QDir::Hidden | QDir::System);
            for (const QString& name : names) {
                const QString other = info.absoluteDir().filePath(name);
                if (name != info.fileName() && name.compare(info.fileName(), Qt::CaseInsensitive) == 0
                    && !SameFile(other, path) && !RemoveFile(other, reason)) {
                    error = RecoveryError(stem, other, reason);
                    return false;
                }
            }
        }
        // What is left of the old set goes while the marker still says the
        // new one counts: without it, a kept old file would be put back.
        for (const QString& path : qAsConst(leftovers)) {
            if (QFile::exists(path) && !RemoveFile(path, reason)) {
                error = RecoveryError(stem, path, reason);
                return false;
            }
        }
        SyncToDisk(folder.absolutePath(), true);
        if (!RemoveFile(marker, reason)) {
            error = RecoveryError(stem, marker, reason);
            return false;
        }
        return true;
    }

    // Without the marker the old set counts: temporaries go, and every old
    // file kept aside goes back to its name, over whatever new file took it
    // (a file kept as a second link of itself is simply dropped).
    for (const QString& path : qAsConst(leftovers)) {
        if (!QFile::exists(path))
            continue;
        bool done = true;
        QString reason;
        if (path.endsWith(QLatin1String(NewSuffix), Qt::CaseInsensitive)) {
            done = RemoveFile(path, reason);
        } else {
            const QString final = path.left(path.size() - int(qstrlen(OldSuffix)));
            if (SameFile(path, final)) {
                done = RemoveFile(path, reason);
            } else {
                done = MoveFile(path, final, &reason);
            }
        }
        if (!done) {
            error = RecoveryError(stem, path, reason);
            return false;
        }
    }
    return true;
}
