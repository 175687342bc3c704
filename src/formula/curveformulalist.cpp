#include "curveformulalist.h"

#include <QFile>
#include <QObject>
#include <QSaveFile>
#include <QTextStream>

#include "curvefileline.h"
#include "formulafile.h"
#include "paramlist.h"

namespace {

// The most notes lines a row writes and reads.
constexpr int kMaxNotesLines = 100;

// Every run appends to the trace file; once it has grown past the limit,
// the older lines are dropped before the next run, keeping the newest half
// of the limit from a line start, so that the file stays bounded while the
// latest runs remain readable.
void TrimTraceFile(const QString& path)
{
    QFile file(path);
    if (file.size() <= CurveFormulaList::TraceSizeLimit || !file.open(QIODevice::ReadOnly))
        return;
    // One byte more than is kept: the line end before the kept part, when
    // it starts a line.
    const qint64 kept = CurveFormulaList::TraceSizeLimit / 2;
    if (!file.seek(file.size() - kept - 1))
        return;
    QByteArray tail = file.read(kept + 1);
    file.close();
    const int lineEnd = tail.indexOf('\n');
    tail = lineEnd < 0 ? QByteArray() : tail.mid(lineEnd + 1);
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(tail) == tail.size())
        out.commit();
}

// The keys of a row, translated once per file.
struct RowKeys
{
    QString name = QObject::tr("curve name");
    QString unit = QObject::tr("unit");
    QString valueType = QObject::tr("wave value type");
    QString color = QObject::tr("wave color");
    QString savePage = QObject::tr("Save Page");
    QString algorithm = QObject::tr("formula name");
    QString description = QObject::tr("formula description");
    QString curveParam = QObject::tr("curve parameter");
    QString realParam = QObject::tr("real parameter");
    QString intParam = QObject::tr("integer parameter");
    QString notes = QObject::tr("additional notes");
};

// The number n of a key written as the key text directly followed by n in
// decimal, when first <= n <= last; 0 otherwise.
int KeyNumber(const QString& key, const QString& text, int first, int last)
{
    if (!key.startsWith(text))
        return 0;
    const QString digits = key.mid(text.size());
    bool ok = false;
    const int n = digits.toInt(&ok, 10);
    if (!ok || n < first || n > last || QString::number(n) != digits)
        return 0;
    return n;
}

// Three integers 0 to 255 separated by commas; anything else reads as blue.
QColor ReadColor(const QString& value)
{
    const QStringList parts = value.split(QLatin1Char(','));
    int rgb[3] = {0, 0, 0};
    bool good = parts.size() == 3;
    for (int i = 0; good && i < 3; ++i) {
        rgb[i] = parts.at(i).toInt(&good, 10);
        good = good && rgb[i] >= 0 && rgb[i] <= 255;
    }
    return good ? QColor(rgb[0], rgb[1], rgb[2]) : QColor(Qt::blue);
}

// Fills the field of the row that the key names; notesRead counts the notes
// lines taken so far, so that an empty first line is kept.
void ReadKey(const RowKeys& keys, const QString& key, const QString& value, CurveFormula& row,
             int& notesRead)
{
    if (key == keys.name) {
        row.m_curveName = value;
    } else if (key == keys.unit) {
        row.m_unit = value;
    } else if (key == keys.valueType) {
        row.m_valueType = value;
    } else if (key == keys.color) {
        row.m_color = ReadColor(value);
    } else if (key == keys.algorithm) {
        row.m_algorithmName = value;
    } else if (key == keys.description) {
        row.m_description = value;
    } else if (int page = KeyNumber(key, keys.savePage, 1, 8)) {
        row.m_savePages[page - 1] = ParamIsOn(value);
    } else if (int c = KeyNumber(key, keys.curveParam, 1, 6)) {
        row.m_curveParams[c - 1] = value;
    } else if (int k = KeyNumber(key, keys.realParam, 1, 3)) {
        row.m_realParams[k - 1] = ParamToDouble(value);
    } else if (KeyNumber(key, keys.intParam, 1, 1)) {
        row.m_intParams[0] = ParamToInt(value);
    } else if (KeyNumber(key, keys.notes, 1, kMaxNotesLines)) {
        if (notesRead > 0)
            row.m_notes += QLatin1Char('\n');
        row.m_notes += value;
        ++notesRead;
    }
}

QString KeyLine(const QString& key, const QString& value)
{
    return key + QLatin1Char('=') + value + QLatin1Char('\n');
}

QString NumberedLine(const QString& key, int n, const QString& value)
{
    return KeyLine(NumberedKey(key, n), value);
}

} // namespace

bool CurveFormulaList::Load(const QString& fileName)
{
    clear();
    QStringList lines;
    if (!ReadCurveFileLines(CurveWorkPath(fileName), lines))
        return false;
    const RowKeys keys;
    bool open = false;
    CurveFormula row;
    int notesRead = 0;
    for (const QString& line : qAsConst(lines)) {
        const CurveFileLine parsed = ClassifyCurveFileLine(line);
        if (parsed.kind == CurveFileLine::Opening) {
            if (open)
                append(row);
            row = CurveFormula();
            notesRead = 0;
            open = true;
        } else if (parsed.kind == CurveFileLine::KeyValue && open) {
            ReadKey(keys, parsed.key, parsed.value, row, notesRead);
        }
    }
    if (open)
        append(row);
    return true;
}

QString CurveFormulaList::FileText() const
{
    const RowKeys keys;
    const QString section = CurveOrganisation() + QLatin1Char(' ') + QObject::tr("curve");
    QString text;
    for (int n = 0; n < size(); ++n) {
        const CurveFormula& row = at(n);
        text += QLatin1Char('[') + section + QString::number(n + 1) + QLatin1String("]\n\n");
        text += KeyLine(keys.name, row.m_curveName);
        text += KeyLine(keys.unit, row.m_unit);
        text += KeyLine(keys.valueType, row.m_valueType);
        text += KeyLine(keys.color, CurveColorText(row.m_color));
        for (int page = 0; page < 8; ++page)
            text += NumberedLine(keys.savePage, page + 1, ParamFromSwitch(row.m_savePages[page]));
        text += KeyLine(keys.algorithm, row.m_algorithmName);
        text += KeyLine(keys.description, row.m_description);
        for (int c = 0; c < 6; ++c)
            text += NumberedLine(keys.curveParam, c + 1, row.m_curveParams[c]);
        for (int k = 0; k < 3; ++k)
            text += NumberedLine(keys.realParam, k + 1, QString::number(row.m_realParams[k], 'f', 5));
        text += NumberedLine(keys.intParam, 1, QString::number(row.m_intParams[0]));
        // Every line, inner empty ones included, so that the notes read back
        // whole; trailing empty lines carry nothing.
        QStringList notes = row.m_notes.split(QLatin1Char('\n'));
        while (!notes.isEmpty() && notes.last().isEmpty())
            notes.removeLast();
        for (int i = 0; i < notes.size() && i < kMaxNotesLines; ++i)
            text += NumberedLine(keys.notes, i + 1, notes.at(i));
        text += QLatin1Char('\n');
    }
    return text;
}

bool CurveFormulaList::Save(const QString& fileName) const
{
    return WriteFormulaFile(CurveWorkPath(fileName), FileText());
}

bool CurveFormulaList::Execute() const
{
    TrimTraceFile(TracePath());
    QFile file(TracePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QTextStream& log = CurveLog();
    // Binding the stream gives it the local 8-bit encoding.
    log.setDevice(&file);
    log << QObject::tr("debug information...") << "\n\n";
    // The rows run on a copy: a run must not see the table change under it.
    const QList<CurveFormula> rows = *this;
    for (CurveFormula row : rows)
        row.Execute();
    log.flush();
    log.setDevice(nullptr);
    file.close();
    return true;
}

void CurveFormulaList::RemoveRow(int position)
{
    if (position >= 0 && position < size())
        removeAt(position);
}

QString CurveFormulaList::TracePath()
{
    return CurveWorkPath(QStringLiteral("ExcuteProcedureDebug.txt"));
}
