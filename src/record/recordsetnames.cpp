/*
 * Derives the base name a record set shares from a file name, and looks such names up in a folder.
 * OpenBaseName, CutRecordEndings and SaveBaseName work on the text alone and never check that a
 * file exists. FileNameInFolder and FindRecordSet read the folder afresh on each call through
 * FolderFiles, so both walk it in the same order.
 */
#include "recordsetnames.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Cuts the ending off the end of the name (any case), if that leaves
// something.
bool CutEnding(QString& name, const QString& ending)
{
    // The strict comparison protects a name that is nothing but the ending: ".DAT" has 4
    // characters, not more than 4, and stays.
    if (name.size() > ending.size() && name.endsWith(ending, Qt::CaseInsensitive)) {
        name.chop(ending.size());
        return true;
    }
    return false;
}

// The files of a folder in the order every lookup walks them: sorted by
// name without regard to case, hidden entries left out.
QFileInfoList FolderFiles(const QString& folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    QFileInfoList files;
    for (const QFileInfo& entry : entries) {
        // The listing includes folders, so one named "a.cfg" is dropped here before a lookup can
        // take it for a file.
        if (entry.isFile())
            files.append(entry);
    }
    return files;
}

} // namespace

QString OpenBaseName(const QString& fileName)
{
    static const QStringList endings = {QStringLiteral(".DAT"), QStringLiteral(".CFG"),
                                        QStringLiteral(".HDR"), QStringLiteral(".INF"),
                                        QStringLiteral(".AUX")};
    QString name = fileName;
    // Stopping at the first hit turns "a.cfg.dat" into "a.cfg", where SaveBaseName gives "a".
    for (const QString& ending : endings) {
        if (CutEnding(name, ending))
            break;
    }
    return name;
}

QString CutRecordEndings(const QString& fileName, const QStringList& endings)
{
    QString name = fileName;
    // Each ending gets one try, so list order matters: under SaveBaseName "a.inf.hdr" loses both
    // endings, but "a.hdr.inf" keeps ".hdr".
    for (const QString& ending : endings)
        CutEnding(name, ending);
    return name;
}

QString SaveBaseName(const QString& fileName)
{
    static const QStringList endings = {QStringLiteral(".DAT"), QStringLiteral(".CFG"),
                                        QStringLiteral(".HDR"), QStringLiteral(".INF")};
    return CutRecordEndings(fileName, endings);
}

QString FileNameInFolder(const QString& folder, const QString& fileName)
{
    QString found = fileName;
    for (const QFileInfo& entry : FolderFiles(folder)) {
        const QString name = entry.fileName();
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            found = name;
    }
    return found;
}

RecordSetPaths FindRecordSet(const QString& folder, const QString& baseName)
{
    RecordSetPaths paths;
    int found = 0;
    for (const QFileInfo& entry : FolderFiles(folder)) {
        const QString name = entry.fileName();
        // For a shorter name the count given to left() below would be negative, and left() would
        // then return the whole name.
        if (name.size() < 4)
            continue;
        if (name.left(name.size() - 4).compare(baseName, Qt::CaseInsensitive) != 0)
            continue;
        const QString ending = name.right(4).toUpper();
        QString* slot = nullptr;
        if (ending == QLatin1String(".HDR"))
            slot = &paths.hdr;
        else if (ending == QLatin1String(".CFG"))
            slot = &paths.cfg;
        else if (ending == QLatin1String(".DAT"))
            slot = &paths.dat;
        else if (ending == QLatin1String(".INF"))
            slot = &paths.inf;
        else if (ending == QLatin1String(".AUX"))
            slot = &paths.aux;
        if (!slot)
            continue;
        *slot = entry.absoluteFilePath();
        if (++found == 5)
            break;
    }
    return paths;
}
