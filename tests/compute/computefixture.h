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

namespace ComputeFixture {

// The first-sample time of every fixture record.
inline QDateTime Start()
{
    return QDateTime(QDate(2020, 3, 4), QTime(10, 20, 30, 250), Qt::LocalTime);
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

} // namespace ComputeFixture

#endif // COMPUTEFIXTURE_H
