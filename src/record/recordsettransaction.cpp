#include "recordsettransaction.h"

#include "ccomtradefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

const char* const RecordSetTransaction::NewSuffix = ".qmnew";
const char* const RecordSetTransaction::OldSuffix = ".qmold";
const char* const RecordSetTransaction::MarkerSuffix = ".qmsave";

namespace {

int g_stopAfterSteps = 0;
bool g_syncToDisk = true;

QString NewPath(const QString& path)
{
    return path + QLatin1String(RecordSetTransaction::NewSuffix);
}

QString OldPath(const QString& path)
{
    return path + QLatin1String(RecordSetTransaction::OldSuffix);
}

// Moves a file to a name, replacing a file of that name. Where the system
// allows it the replacement is one step, so that the name never lacks a
// file.
bool MoveFile(const QString& from, const QString& to)
{
#if defined(Q_OS_UNIX)
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#else
    if (QFile::exists(to) && !QFile::remove(to))
        return false;
    return QFile::rename(from, to);
#endif
}

// Asks the system to have the file's or folder's content on disk before the
// next step relies on it: a power cut must not leave a marker in place
// whose temporaries were never written out.
void SyncToDisk(const QString& path, bool folder)
{
#if defined(Q_OS_UNIX)
    if (!g_syncToDisk)
        return;
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
    Q_UNUSED(folder);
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

QString PlacingError(const QString& path)
{
    return CComtradeFile::tr("The saved files could not be put in place: %1").arg(QDir::toNativeSeparators(path));
}

QString RecoveryError(const QString& stem, const QString& path)
{
    return CComtradeFile::tr("The record %1 was being saved when the saving stopped, and it could not be put "
                             "right: %2 cannot be moved or removed")
        .arg(stem, QDir::toNativeSeparators(path));
}

} // namespace

RecordSetTransaction::RecordSetTransaction(const QString& stem)
    : m_marker(stem + QLatin1String(MarkerSuffix))
{
}

RecordSetTransaction::~RecordSetTransaction()
{
    if (!m_committed && !m_stopped)
        RemoveTemporaries();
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
    if (g_stopAfterSteps > 0 && --g_stopAfterSteps == 0)
        m_stopped = true;
    return !m_stopped;
}

bool RecordSetTransaction::Add(const QString& finalPath,
                               const std::function<bool(const QString& path)>& write)
{
    if (m_stopped || m_committed)
        return false;
    const QString temp = NewPath(finalPath);
    QFile::remove(temp);
    if (!write(temp)) {
        QFile::remove(temp);
        return false;
    }
    m_finals.removeAll(finalPath);
    m_finals.append(finalPath);
    return Step();
}

void RecordSetTransaction::RemoveTemporaries()
{
    for (const QString& path : qAsConst(m_finals))
        QFile::remove(NewPath(path));
    QFile::remove(NewPath(m_marker));
}

void RecordSetTransaction::RollBack()
{
    // Undone in reverse order: a new file goes back to its temporary before
    // the old one returns to its name.
    for (int i = m_moves.size() - 1; i >= 0; --i)
        MoveFile(m_moves.at(i).second, m_moves.at(i).first);
    m_moves.clear();
    QFile::remove(m_marker);
    RemoveTemporaries();
}

bool RecordSetTransaction::Move(const QString& from, const QString& to, QString& error)
{
    if (!MoveFile(from, to)) {
        error = PlacingError(from);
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

    // The marker says which files the new set has; it is written whole
    // under a temporary name first, like every other file.
    for (const QString& path : qAsConst(m_finals))
        SyncToDisk(NewPath(path), false);
    {
        QFile part(NewPath(m_marker));
        QByteArray list;
        for (const QString& path : qAsConst(m_finals))
            list += folder.relativeFilePath(QFileInfo(path).absoluteFilePath()).toUtf8() + '\n';
        if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate) || part.write(list) != list.size()
            || !part.flush()) {
            error = PlacingError(m_marker);
            part.close();
            RemoveTemporaries();
            return false;
        }
        part.close();
        SyncToDisk(part.fileName(), false);
    }
    if (!Step())
        return false;
    if (!MoveFile(NewPath(m_marker), m_marker)) {
        error = PlacingError(m_marker);
        RemoveTemporaries();
        return false;
    }
    SyncToDisk(folder.absolutePath(), true);
    if (!Step())
        return false;

    // From here on the new set counts: an interruption is completed by the
    // next open. The old files are moved aside, together with files whose
    // names differ from the new ones in case alone, which the set's search
    // would otherwise find beside the new ones.
    QStringList old;
    for (const QString& path : qAsConst(m_finals)) {
        const QFileInfo info(path);
        const QStringList entries = info.absoluteDir().entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : entries) {
            if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
                old.append(info.absoluteDir().filePath(name));
        }
    }
    for (const QString& path : qAsConst(old)) {
        QFile::remove(OldPath(path));
        if (!Move(path, OldPath(path), error))
            return false;
        if (!Step())
            return false;
    }
    for (const QString& path : qAsConst(m_finals)) {
        if (!Move(NewPath(path), path, error))
            return false;
        if (!Step())
            return false;
    }
    SyncToDisk(folder.absolutePath(), true);
    m_moves.clear();
    QFile::remove(m_marker);
    if (!Step())
        return false;
    for (const QString& path : qAsConst(old)) {
        QFile::remove(OldPath(path));
        if (!Step())
            return false;
    }
    m_committed = true;
    return true;
}

bool RecordSetTransaction::Recover(const QString& stem, QString& error)
{
    error.clear();
    const QFileInfo stemInfo(stem);
    const QDir folder = stemInfo.absoluteDir();
    const QString base = stemInfo.fileName();
    if (base.isEmpty() || !folder.exists())
        return true;
    const QString markerName = base + QLatin1String(MarkerSuffix);

    // What an interrupted transaction of this set may have left: its marker,
    // and temporaries or old files of names "base.ext".
    QString marker;
    QStringList leftovers;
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
    if (marker.isEmpty() && leftovers.isEmpty())
        return true;

    if (!marker.isEmpty()) {
        // The new set was complete: every temporary left takes its place.
        QFile file(marker);
        if (!file.open(QIODevice::ReadOnly)) {
            error = RecoveryError(stem, marker);
            return false;
        }
        const QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        for (const QByteArray& line : lines) {
            const QString path = ListedPath(folder, QString::fromUtf8(line).trimmed());
            if (path.isEmpty())
                continue;
            if (QFile::exists(NewPath(path)) && !MoveFile(NewPath(path), path)) {
                error = RecoveryError(stem, NewPath(path));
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
                    && !SameFile(other, path) && !QFile::remove(other)) {
                    error = RecoveryError(stem, other);
                    return false;
                }
            }
        }
        SyncToDisk(folder.absolutePath(), true);
        if (!QFile::remove(marker)) {
            error = RecoveryError(stem, marker);
            return false;
        }
    }

    // Temporaries left now belong to no set. An old file moved aside goes
    // too, once a new set is in place; without a marker the old set still
    // counts, so one whose kind has no file (an undoing that stopped half
    // way) comes back.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    auto kindPresent = [&names](const QString& fileName) {
        for (const QString& name : names) {
            if (name.compare(fileName, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    for (const QString& path : qAsConst(leftovers)) {
        if (!QFile::exists(path))
            continue;
        bool done = true;
        if (path.endsWith(QLatin1String(NewSuffix), Qt::CaseInsensitive)) {
            done = QFile::remove(path);
        } else {
            const QString final = path.left(path.size() - int(qstrlen(OldSuffix)));
            done = !marker.isEmpty() || kindPresent(QFileInfo(final).fileName()) ? QFile::remove(path)
                                                                                : MoveFile(path, final);
        }
        if (!done) {
            error = RecoveryError(stem, path);
            return false;
        }
    }
    return true;
}
