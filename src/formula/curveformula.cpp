#include "curveformula.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QObject>
#include <QTextStream>

#include "cformulacompute.h"

namespace {

// Where the trace stream writes while no run has bound it to the trace
// file: everything is accepted and dropped, so nothing piles up in the
// stream and nothing of it reaches the next run's file.
class DiscardDevice : public QIODevice
{
public:
    DiscardDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override { return len; }
};

} // namespace

QTextStream& CurveLog()
{
    // Never destroyed: a stream torn down at exit would flush what it holds
    // through a text codec that may already be gone.
    static DiscardDevice* const discard = new DiscardDevice;
    static QTextStream* const stream = new QTextStream(discard);
    // A run leaves the stream without a device when it ends.
    if (!stream->device())
        stream->setDevice(discard);
    return *stream;
}

const CurveAlgorithm* CurveFormula::LookUpAlgorithm() const
{
    CFormulaCompute* compute = CFormulaCompute::current;
    if (!compute)
        return nullptr;
    const CurveAlgorithm* found = compute->m_algorithms.Find(m_algorithmName);
    CurveLog() << (found ? QObject::tr("found formula") : QObject::tr("not found formula"))
               << '<' << m_algorithmName << ">\n";
    return found;
}

QString CurveFormula::SavePageList() const
{
    QStringList pages;
    for (int page = 0; page < 8; ++page) {
        if (m_savePages[page])
            pages.append(QString::number(page + 1));
    }
    return pages.join(QLatin1Char(','));
}

QString CurveColorText(const QColor& color)
{
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QStringList CurveValueTypes()
{
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("FormulaListDlg", text);
    };
    const QString effective = tr("harmonic effective");
    QStringList types{tr("instantaneous value"), tr("basic harmonic effective"),
                      tr("2-nd") + QLatin1Char(' ') + effective,
                      tr("3-rd") + QLatin1Char(' ') + effective};
    for (int order = 4; order <= 20; ++order)
        types.append(QStringLiteral("%1%2 %3").arg(order).arg(tr("-th"), effective));
    return types;
}

int CurveHarmonicOrder(const QString& valueType)
{
    const int position = CurveValueTypes().indexOf(valueType);
    return position > 0 ? position : 0;
}
