#ifndef RECORDINGFORMULADIALOGS_H
#define RECORDINGFORMULADIALOGS_H

// A stand-in for the formula dialogs that needs no window: it records every
// request and answers it from handlers the test sets.

#include <QLatin1String>
#include <QStringList>
#include <functional>

#include "formuladialogs.h"

namespace QuillTest {

// The curve table goes to `curveTable` (it may edit the current
// computation's table); the formula editor goes to `formulas`, which returns
// true for OK with the record's derived channels added and their names in
// resultNames; without a handler the editor is cancelled. Every request's
// name is appended to `asked`. Installed for the object's lifetime; the
// handler in force before comes back afterwards.
class RecordingFormulaDialogs : public FormulaDialogs
{
public:
    QStringList asked;
    std::function<void(const QStringList&)> curveTable;
    std::function<bool(CComtradeFile&, QStringList&)> formulas;
    QStringList lastChannelNames;

    RecordingFormulaDialogs() : m_previous(FormulaDialogs::instance())
    {
        FormulaDialogs::install(this);
    }
    ~RecordingFormulaDialogs() override { FormulaDialogs::install(m_previous); }
    RecordingFormulaDialogs(const RecordingFormulaDialogs&) = delete;
    RecordingFormulaDialogs& operator=(const RecordingFormulaDialogs&) = delete;

    void editCurveTable(const QStringList& channelNames) override
    {
        asked.append(QLatin1String("curveTable"));
        lastChannelNames = channelNames;
        if (curveTable)
            curveTable(channelNames);
    }

    bool editFormulas(CComtradeFile& record, QStringList& resultNames) override
    {
        asked.append(QLatin1String("formulas"));
        return formulas ? formulas(record, resultNames) : false;
    }

private:
    FormulaDialogs* m_previous;
};

} // namespace QuillTest

#endif // RECORDINGFORMULADIALOGS_H
