#ifndef COMPUTEFIXTURE_H
#define COMPUTEFIXTURE_H

// Small records built in code for the computation tests.

#include <QDateTime>
#include <QVector>
#include <cmath>
#include <functional>

#include "ccomtradefile.h"
#include "paramgroup.h"
#include "paramlist.h"
#include "quilltest.h"

namespace ComputeFixture {

// The first-sample time of every fixture record.
inline QDateTime Start()
{
    return QDateTime(QDate(2020, 3, 4), QTime(10, 20, 30, 250), Qt::UTC);
}

// A record with the given segments (rates in Hz, sample counts) and no
// channels.
inline void SetSegments(CComtradeFile& record, const QVector<double>& rates,
                        const QVector<int>& counts)
{
    record.m_rateCount = rates.size();
    record.m_sampleRates = rates;
    record.m_sampleCounts = counts;
    record.m_firstSampleTime = Start();
    record.m_triggerTime = Start().addMSecs(20);
}

// Appends an analogue channel with raw samples raw(i), i < n.
inline CAnaChannel& AddAnalog(CComtradeFile& record, const QString& name, int n,
                              const std::function<int(int)>& raw, double a = 1.0, double b = 0.0,
                              const QString& unit = QStringLiteral("kV"))
{
    CAnaChannel channel;
    channel.m_index = record.m_analogs.size() + 1;
    channel.m_name = name;
    // As the configuration reader leaves a channel: values and label in the
    // file's unit.
    channel.m_unit = unit;
    channel.m_fileUnit = unit;
    channel.m_a = a;
    channel.m_b = b;
    channel.m_raw.resize(n);
    for (int i = 0; i < n; ++i)
        channel.m_raw[i] = raw(i);
    channel.m_valid = QBitArray(n, true);
    record.m_analogs.append(channel);
    ++record.m_analogCount;
    ++record.m_totalChannels;
    return record.m_analogs.last();
}

// Appends a status channel with values v(i), i < n.
inline void AddStatus(CComtradeFile& record, const QString& name, int n,
                      const std::function<int(int)>& v)
{
    CDgtChannel channel;
    channel.m_index = record.m_digitals.size() + 1;
    channel.m_name = name;
    channel.m_values.resize(n);
    for (int i = 0; i < n; ++i)
        channel.m_values[i] = char(v(i));
    record.m_digitals.append(channel);
    ++record.m_digitalCount;
    ++record.m_totalChannels;
}

// round(amplitude * sin(2 pi f i / rate + phase)), half away from zero.
inline std::function<int(int)> Sine(double amplitude, double f, double rate, double phase = 0.0)
{
    return [=](int i) {
        return int(std::round(amplitude * std::sin(2.0 * M_PI * f * i / rate + phase)));
    };
}

// Value of sample i of an analogue channel: raw x a + b.
inline double ValueAt(const CAnaChannel& channel, int i)
{
    return channel.m_raw.at(i) * channel.m_a + channel.m_b;
}

// Difference of two angles in degrees on the circle, in 0 .. 180.
inline double CircleDistance(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// A parameter list of one group holding the pairs in order.
inline ParamGroupList List(const QList<QPair<QString, QString>>& items)
{
    ParamGroupList list;
    ParamGroup group;
    group.first = QStringLiteral("Test");
    for (const auto& p : items) {
        ParamItem item;
        item.key = p.first;
        item.value = p.second;
        group.items.append(item);
    }
    list.append(group);
    return list;
}

// The keys of every item of the list, in order.
inline QStringList Keys(const QList<ParamGroup>& list)
{
    QStringList keys;
    for (const ParamGroup& g : list) {
        for (const ParamItem& item : g.items)
            keys << item.key;
    }
    return keys;
}

// The value stored under the key, empty when there is none.
inline QString Value(const QList<ParamGroup>& list, const QString& key)
{
    QString value;
    FindParamValue(&list, key, value);
    return value;
}

// The names of the analogue channels, in order.
inline QStringList Names(const CComtradeFile& record)
{
    QStringList names;
    for (const CAnaChannel& c : record.m_analogs)
        names << c.m_name;
    return names;
}

// The first analogue channel of the name, null when there is none.
inline const CAnaChannel* Analog(const CComtradeFile& record, const QString& name)
{
    for (const CAnaChannel& c : record.m_analogs) {
        if (c.m_name == name)
            return &c;
    }
    return nullptr;
}

// Runs a computation on the record with the parameters as the runner does
// (SetParam, SetWaveList, Compute) and fills `page` as the result page's
// record (GetWaveList, then prepared); false when Compute or GetWaveList
// fails.
template <class Computation>
bool RunToPage(Computation& compute, ParamGroupList& list, CComtradeFile& record,
               CComtradeFile& page)
{
    compute.SetParam(&list);
    compute.SetWaveList(record);
    if (compute.Compute() != 0 || compute.GetWaveList(&page) != 0)
        return false;
    page.PrepareAfterLoad();
    return true;
}

// The text of the one warning box a refused run showed, or what was shown
// instead: "no box", or the number of boxes, or the icon of the one box.
inline QString OnlyWarning()
{
    const QList<QuillTest::ShownMessage>& shown = QuillTest::seam().messages;
    if (shown.size() != 1)
        return shown.isEmpty() ? QStringLiteral("no box")
                               : QStringLiteral("%1 boxes").arg(shown.size());
    if (shown.first().icon != CUiSeam::Warning || shown.first().title != QLatin1String("Warning"))
        return QStringLiteral("a box with icon %1, title %2")
            .arg(shown.first().icon)
            .arg(shown.first().title);
    return shown.first().text;
}

// Runs Compute on a computation whose own record holds `analogs` channels
// and checks the outcome: with an empty reason, computed (0, no box,
// `added` channels stored and handed over); otherwise refused (1, one
// warning of the reason and the outcome, nothing stored, GetWaveList 1).
template <class Computation>
void CheckRefusal(Computation& compute, int added, const QString& reason, const QString& outcome)
{
    const int analogs = compute.m_file.m_analogs.size();
    const int result = compute.Compute();
    CComtradeFile out;
    if (reason.isEmpty()) {
        QCOMPARE(result, 0);
        QCOMPARE(OnlyWarning(), QStringLiteral("no box"));
        QCOMPARE(compute.m_file.m_analogs.size(), analogs + added);
        QCOMPARE(compute.GetWaveList(&out), 0);
        return;
    }
    QCOMPARE(result, 1);
    QCOMPARE(OnlyWarning(), reason + QLatin1Char('\n') + outcome);
    QCOMPARE(compute.m_file.m_analogs.size(), analogs);
    QCOMPARE(compute.GetWaveList(&out), 1);
}

} // namespace ComputeFixture

#endif // COMPUTEFIXTURE_H
