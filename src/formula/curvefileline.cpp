#include "curvefileline.h"

#include <QDir>
#include <QObject>

#include "cwavetoolenv.h"
#include "formulafile.h"
#include "paramlist.h"

CurveFileLine ClassifyCurveFileLine(const QString& line)
{
    CurveFileLine result;
    if (line.startsWith(QLatin1Char(';')))
        return result;
    int first = 0;
    while (first < line.size() && line.at(first).isSpace())
        ++first;
    if (first < line.size() && line.at(first) == QLatin1Char('[')) {
        result.kind = CurveFileLine::Section;
        const QString prefix = CurveOrganisation() + QLatin1Char(' ');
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
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}
