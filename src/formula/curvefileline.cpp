/*
 * Sorts single lines of the curve text files into kinds and works out where the files of the curve
 * calculation lie. Data names are resolved against the working directory, program files against
 * the program folder, which SetCurveProgramFolder can replace for the whole process. Each line is
 * judged alone, so callers have to remember which entry is open.
 */
#include "curvefileline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <sys/stat.h>
#include <unistd.h>

#include "cwavetoolenv.h"
#include "formulafile.h"
#include "paramlist.h"

CurveFileLine ClassifyCurveFileLine(const QString& line)
{
    CurveFileLine result;
    // Only the very first character is tested: " ;a=b" with a leading blank goes on and becomes a
    // key line.
    if (line.startsWith(QLatin1Char(';')))
        return result;
    int first = 0;
    while (first < line.size() && line.at(first).isSpace())
        ++first;
    if (first < line.size() && line.at(first) == QLatin1Char('[')) {
        // Set before the prefix is checked, so a bracket line that fails a later test stays a
        // Section and is not read as a key line, even if it holds "=".
        result.kind = CurveFileLine::Section;
        const QString prefix = CurveOrganisation() + QLatin1Char(' ');
        // With no leading blanks and an organisation of 4 characters, the prefix has 5 and the
        // name starts at index 6.
        const int nameStart = first + 1 + prefix.size();
        if (line.midRef(first + 1, prefix.size()) != prefix)
            return result;
        const int close = line.indexOf(QLatin1Char(']'), nameStart);
        if (close < 0)
            return result;
        result.kind = CurveFileLine::Opening;
        result.name = line.mid(nameStart, close - nameStart);
        return result;
    }
    const int equals = line.indexOf(QLatin1Char('='));
    // "k=a=b" gives key "k" and value "a=b". "=b" (index 0) and a line without "=" (index -1) stay
    // Skipped.
    if (equals < 1)
        return result;
    result.kind = CurveFileLine::KeyValue;
    result.key = line.left(equals);
    result.value = line.mid(equals + 1);
    return result;
}

QString CurveOrganisation()
{
    return QObject::tr(kParamOrganisation);
}

QString CurveWorkPath(const QString& name)
{
    return QDir(CWaveToolEnv::GetInstance()->GetCurrentPath()).absoluteFilePath(name);
}

namespace {

QString& ProgramFolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString CurveProgramFolder()
{
    if (!ProgramFolderOverride().isEmpty())
        return ProgramFolderOverride();
    // Without an application object Qt cannot tell where the program lies;
    // nothing is then taken from anywhere.
    if (!QCoreApplication::instance())
        return QString();
    return QCoreApplication::applicationDirPath();
}

void SetCurveProgramFolder(const QString& folder)
{
    // Stored as an absolute path, so a later change of the working directory does not move it.
    ProgramFolderOverride() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString CurveProgramPath(const QString& name)
{
    const QString folder = CurveProgramFolder();
    // Without the test, an unknown folder would turn the name into a path at the file system's
    // root.
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
}

bool IsTrustedLibraryFile(const QString& path)
{
    struct stat info;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    if (!S_ISREG(info.st_mode))
        return false;
    if (info.st_uid != ::geteuid() && info.st_uid != 0)
        return false;
    // Mode 0755 passes; 0664 is refused for its group write bit.
    return (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QString CurveLanguageFolder()
{
    switch (CWaveToolEnv::GetInstance()->m_language) {
    case 1:
        return QStringLiteral("cylier");
    case 2:
        return QStringLiteral("english");
    default:
        return QStringLiteral("chinese");
    }
}

bool ReadCurveFileLines(const QString& path, QStringList& lines)
{
    lines.clear();
    QString text;
    if (!ReadFormulaFile(path, text))
        return false;
    // The reader turns CR LF into LF; a last line end leaves no extra line.
    lines = text.split(QLatin1Char('\n'));
    // Only one empty entry is removed: "a" followed by two line ends keeps one empty line. An
    // empty file gives no lines but still true.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}
