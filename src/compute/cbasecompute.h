#ifndef CBASECOMPUTE_H
#define CBASECOMPUTE_H

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include "ccomtradefile.h"
#include "computedchannel.h"
#include "computekernels.h"
#include "cplugininterface.h"
#include "segmentwalk.h"

// One sequence-of-events row of the trip calculation.
struct SoeItem
{
    QDateTime m_time;  // time of the event
    double m_value = 0.0;  // the value at the event
    QString m_type;    // the source name followed by the event text
};

// The base computation: one of eleven calculations over one channel of a
// record, chosen by "Calculation Type" in the parameter list:
//  1 r.m.s. value and angle channels, 2 frequency channel, 3 moving
//  average channel, 4 peak search (largest and smallest r.m.s. value with
//  their times), 5 trip and sequence-of-events rows, 6 clearing the rows,
//  7 choosing channels for output (the only type with a dialog),
//  8 - 11 channel arithmetic (multiply, divide, absolute value, n-th power).
// Results come back as parameter-list entries (GetParam) or as channels of
// an output record (GetWaveList: the source channel, then its results).
//
// The fault report runs the trip calculation per channel without a dialog
// and reads the accumulated rows back as "SOETime%d" / "SOEType%d" /
// "SOEValue%d" items numbered from 0; rows accumulate (at most 1000) until a
// "Clear SOE" run.
class CBaseCompute : public CPluginInterface
{
    Q_OBJECT

public:
    enum CalcType {
        NoType = 0,
        RmsAngleType = 1,
        FrequencyType = 2,
        AverageType = 3,
        PeakType = 4,
        TripType = 5,
        ClearSoeType = 6,
        WaveOutputType = 7,
        MultiplicationType = 8,
        DivisionType = 9,
        AbsoluteType = 10,
        PowerType = 11,
    };
    static constexpr int kMaxSoeRows = 1000;
    static constexpr int kPages = 8;
    static constexpr int kMaxOutputWaves = 2048;

    CBaseCompute();

    int SetParam(QList<ParamGroup>* list) override;
    // Type 7 only: the output-channel chooser, run through the dialog seam.
    int ParamDialog() override;
    int GetParam(QList<ParamGroup>* list) override;
    int SetWaveList(CComtradeFile& source) override;
    // 1 when the record has no sampling-rate segment (out keeps the copied
    // header fields and gets no channel).
    int GetWaveList(CComtradeFile* out) override;
    // 1 when the record has no rate-table entry or no segment count ("Clear
    // SOE" runs before that check).
    int Compute() override;
    int ShowResult() override;
    int Reserved() override;

    // Page 1 on, pages 2 to 8 off, and the names as output channels.
    void SetOutputWaves(const QStringList& names);

    // "yyyy-MM-dd hh:mm:ss.zzz".
    static QString TimeToString(const QDateTime& time);

    // The parameter-list functions of this class: lookup in every group,
    // store into the first group ("Base Compute" on an empty list).
    bool FindParam(const QList<ParamGroup>* list, const QString& key, QString& value) const;
    void SaveParam(QList<ParamGroup>* list, const QString& key, const QString& value) const;

    // A result series as a channel of m_file (shown unit only).
    void AddAnaChannel(const QString& name, const QString& unit, int typeCode,
                       const SegmentTable& segments, const QVector<double>& values);
    // A channel of m_file into out by trimmed name, analogue then status.
    int CopyChannelByName(CComtradeFile* out, const QString& name) const;

    // The kernels (computekernels.h), under the names of this class.
    static void RmsAngle(const double* x, int c, int R, double* r, double* phi,
                         double hz = SystemFrequency::kDefaultHz)
    {
        ComputeKernels::RmsAngle(x, c, R, r, phi, hz);
    }
    static void Frequency(const double* x, int c, int R, double* f,
                          double hz = SystemFrequency::kDefaultHz)
    {
        ComputeKernels::Frequency(x, c, R, f, hz);
    }
    static void MovingAverage(const double* x, int c, int n, double* m)
    {
        ComputeKernels::MovingAverage(x, c, n, m);
    }
    static int TimeToIndex(const QDateTime& T, const QDateTime& S, int K, const int* counts,
                           const int* rates)
    {
        return ComputeKernels::TimeToIndex(T, S, K, counts, rates);
    }
    static void IndexToTime(int i, const QDateTime& S, int K, const int* counts,
                            const int* rates, QDateTime& out)
    {
        out = ComputeKernels::IndexToTime(i, S, K, counts, rates);
    }

    int m_calcType;
    QString m_waveName;
    QString m_rmsName;
    QString m_angleName;
    int m_angleRadian;
    QString m_freqName;
    int m_avgCount;
    QString m_avgName;
    QDateTime m_startTime;
    QDateTime m_endTime;
    double m_maxValue;
    QDateTime m_maxTime;
    double m_minValue;
    QDateTime m_minTime;
    double m_lowerBound;
    double m_upperBound;
    QStringList m_outputWaves;
    QString m_outputName;
    // Lists without the factor keys compute x * 1 + 0, x / 1 + 0, x^1.
    double m_multiFactor;
    double m_addFactor;
    double m_divFactor;
    int m_power;
    bool m_outputPages[kPages];
    CComtradeFile m_file;
    QList<SoeItem> m_soeList;

private:
    // The calculation type named by the text, 0 when none is.
    int TypeOfName(const QString& name) const;
    // Lookups of one key into a setting; missing keys change nothing.
    void ReadText(const QList<ParamGroup>* list, const QString& key, QString& target) const;
    void ReadDouble(const QList<ParamGroup>* list, const QString& key, double& target) const;
    void ReadInt(const QList<ParamGroup>* list, const QString& key, int& target) const;
    void ReadTime(const QList<ParamGroup>* list, const QString& key, QDateTime& target) const;

    // The calculations of Compute.
    // What is not computed when the record has no cycle to analyse, for
    // the kinds taken over a cycle (RMS and angle, frequency, peak, trips);
    // empty for the others.
    QString CycleOutcome() const;
    void ComputeRmsAngle(const SegmentTable& table);
    void ComputeSingleSeries(const SegmentTable& table);
    void ComputePeak(const SegmentTable& table);
    void ComputeTrip(const SegmentTable& table);
    // Appends a row while the list holds fewer than kMaxSoeRows.
    void AddSoeRow(const SegmentTable& table, int index, double value, const QString& text);
    QDateTime TimeOfIndex(const SegmentTable& table, int index) const;
    // The unit the source channel's values are in (its file unit); empty
    // without one.
    QString SourceUnit() const;
};

// Create and release pair of the base computation.
CBaseCompute* CreateBaseCompute();
void ReleaseBaseCompute(CPluginInterface* compute);

#endif // CBASECOMPUTE_H
