/*
 * Reads the algorithm definitions of the curve calculation from a text file into the list itself.
 * Load passes each line through ClassifyCurveFileLine: an opening line starts a new algorithm, and
 * ReadKey puts the key lines that follow into its fields. An algorithm joins the list only when
 * the next one opens or the lines end.
 */
#include "curvealgorithmlist.h"

#include <QDir>
#include <QObject>

#include "curvefileline.h"
#include "cuiseam.h"

namespace {

// Fills the field of the algorithm that the key names; keys that name
// nothing are skipped.
void ReadKey(const QString& key, const QString& value, CurveAlgorithm& algorithm)
{
    if (key == QObject::tr("Algorithm Display Name")) {
        algorithm.m_displayName = value;
        return;
    }
    if (key == QObject::tr("Execution")) {
        // Appended, not assigned, since one algorithm may carry several Execution lines and their
        // file order is kept.
        algorithm.m_execution.append(value);
        return;
    }
    const QString displayName = QObject::tr("Display Name");
    // paramKey('C', 2) gives "C2Display Name" untranslated; only the words go through the
    // translation, not the letter and number.
    const auto paramKey = [&displayName](char letter, int n) {
        return QStringLiteral("%1%2%3").arg(QLatin1Char(letter)).arg(n).arg(displayName);
    };
    // The file counts from 1 and the arrays from 0, so C1 fills m_curveParamNames[0].
    for (int i = 0; i < 6; ++i) {
        if (key == paramKey('C', i + 1))
            algorithm.m_curveParamNames[i] = value;
    }
    for (int i = 0; i < 3; ++i) {
        if (key == paramKey('K', i + 1))
            algorithm.m_realParamNames[i] = value;
    }
    if (key == paramKey('N', 1))
        algorithm.m_intParamNames[0] = value;
}

} // namespace

CurveAlgorithmList::CurveAlgorithmList()
{
    Load();
}

QString CurveAlgorithmList::FilePath()
{
    return CurveProgramPath(CurveLanguageFolder() + QStringLiteral("/CurveAlgorithm.set"));
}

// Nothing is cleared first: a second call on a filled list adds the algorithms again.
bool CurveAlgorithmList::Load()
{
    const QString path = FilePath();
    QStringList lines;
    if (path.isEmpty() || !ReadCurveFileLines(path, lines)) {
        // Without the list no calculation type can be chosen: the user is
        // told which file is missing, once.
        const QString shown = path.isEmpty()
                                  ? CurveLanguageFolder() + QStringLiteral("/CurveAlgorithm.set")
                                  : QDir::toNativeSeparators(path);
        ShowMessage(nullptr, CUiSeam::Warning, QObject::tr("Curve Calculation"),
                    QObject::tr("The curve algorithm list %1 cannot be read, so no "
                                "calculation type can be chosen.")
                        .arg(shown));
        return false;
    }
    bool open = false;
    CurveAlgorithm algorithm;
    for (const QString& line : qAsConst(lines)) {
        const CurveFileLine parsed = ClassifyCurveFileLine(line);
        if (parsed.kind == CurveFileLine::Opening) {
            if (open)
                append(algorithm);
            // Starting from a fresh object keeps values of the previous section out of fields that
            // this section does not set.
            algorithm = CurveAlgorithm();
            algorithm.m_name = parsed.name;
            open = true;
        } else if (parsed.kind == CurveFileLine::KeyValue && open) {
            // Key lines ahead of the first opening line are dropped. A section line that opens
            // nothing does not end the current algorithm, so keys after it still go there.
            ReadKey(parsed.key, parsed.value, algorithm);
        }
    }
    // The last algorithm has no opening line after it that would append it.
    if (open)
        append(algorithm);
    return true;
}

const CurveAlgorithm* CurveAlgorithmList::Find(const QString& name) const
{
    for (const CurveAlgorithm& algorithm : *this) {
        if (algorithm.m_name == name)
            return &algorithm;
    }
    return nullptr;
}
