#include "recordsetnames.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// Cuts one of the endings off the end of the name, if that leaves something.
bool CutEnding(QString& name, const QStringList& endings)
{
    for (const QString& ending : endings) {
        if (name.size() > ending.size() && name.endsWith(ending, Qt::CaseInsensitive)) {
            name.chop(ending.size());
            return true;
        }
    }
    return false;
}

} // namespace

QString OpenBaseName(const QString& fileName)
{
    static const QStringList endings = {QStringLiteral(".DAT"), QStringLiteral(".CFG"),
                                        QStringLiteral(".HDR"), QStringLiteral(".INF"),
                                        QStringLiteral(".AUX")};
    QString name = fileName;
    CutEnding(name, endings);
    return name;
}

QString SaveBaseName(const QString& fileName)
{
    static const QStringList endings = {QStringLiteral(".DAT"), QStringLiteral(".CFG"),
                                        QStringLiteral(".HDR"), QStringLiteral(".INF")};
    QString name = fileName;
    while (CutEnding(name, endings)) {
    }
    return name;
}

RecordSetPaths FindRecordSet(const QString& folder, const QString& baseName)
{
    RecordSetPaths paths;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    int found = 0;
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (!entry.isFile() || name.size() < 4)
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
