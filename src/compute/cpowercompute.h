#ifndef CPOWERCOMPUTE_H
#define CPOWERCOMPUTE_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include "ccomtradefile.h"
#include "cplugininterface.h"
#include "powerkernels.h"
#include "segmentwalk.h"

// The power computation: from one current and voltage pair (single-phase)
// or the three phase pairs (three-phase) of a record, sample by sample, the
// active power P, reactive power Q, apparent power S and power factor, with
// one of two algorithms (powerkernels.h). The "Calculation Type" of the
// parameter list chooses the family and what is stored: all four results as
// channels named "Output Wave Name" + "_P", "_Q", "_S", "_Cos", or one of them
// as a channel named "Output Wave Name" with the unit "Output Wave Unit".
//
// The workbench runs it under the key "PowerCompute" with the parameter file
// "powercompute.attr"; its dialog is PowerParamDlg.
class CPowerCompute : public CPluginInterface
{
    Q_OBJECT

public:
    // Positions in m_calcTypes, counted from 1; 0 when no name was recognised.
    enum CalcType {
        NoType = 0,
        SinglePhaseAll = 1,
        ThreePhaseAll = 2,
        SinglePhaseActive = 3,
        SinglePhaseReactive = 4,
        SinglePhaseApparent = 5,
        SinglePhaseFactor = 6,
        ThreePhaseReactive = 7,
        ThreePhaseApparent = 8,
        ThreePhaseFactor = 9,
    };
    static constexpr int kPages = 8;

    CPowerCompute();

    int SetParam(QList<ParamGroup>* list) override;
    // PowerParamDlg, run through the dialog seam. 0 after OK, -1 otherwise.
    int ParamDialog() override;
    int GetParam(QList<ParamGroup>* list) override;
    int SetWaveList(CComtradeFile& source) override;
    // 1 when the record has no sampling-rate segment or when no result
    // channel is handed over.
    int GetWaveList(CComtradeFile* out) override;
    // 1 when the record has no rate or no sample count, or when the run is
    // refused with a warning (a channel missing, too few samples): then
    // nothing is stored.
    int Compute() override;
    int ShowResult() override;
    int Reserved() override;

    // Types 1, 3, 4, 5 and 6 compute from the single-phase pair (m_chI,
    // m_chU); every other type from the three phase pairs.
    static bool IsSinglePhaseType(int type);
    // The type of the other family that stores the same result (1 <-> 2,
    // 4 <-> 7, 5 <-> 8, 6 <-> 9, 3 -> 2), or the type itself when it already
    // belongs to the family; type 0 becomes 1 or 2.
    static int TypeForFamily(int type, bool singlePhase);

    // The parameter-list functions of this class: lookup in every group,
    // store into the first group ("Fault Location" on an empty list).
    bool GetParamValue(const QList<ParamGroup>* list, const QString& key, QString& value) const;
    void SetParamValue(QList<ParamGroup>* list, const QString& key, const QString& value) const;

    // A result series as a channel of m_file, the unit in both unit fields,
    // with the given ratios and P/S flag.
    void AddOutputChannel(const QString& name, const QString& unit, int typeCode,
                          const SegmentTable& segments, const QVector<double>& values,
                          double primary, double secondary, int ps);
    // The first analogue channel of m_file named exactly `name` into out;
    // out's new analogue count, or 0 without such a channel.
    int CopyChannelByName(CComtradeFile* out, const QString& name) const;

    // The kernels (powerkernels.h), under the names of this class.
    static void SinglePhasePower(int algorithm, unsigned count, unsigned rate,
                                 const double* current, const double* voltage, bool switching,
                                 double angle, double* p, double* q, double* s, double* pf,
                                 double hz = SystemFrequency::kDefaultHz)
    {
        PowerKernels::SinglePhasePower(algorithm, count, rate, current, voltage, switching, angle,
                                       p, q, s, pf, hz);
    }
    static void ThreePhasePower(int algorithm, unsigned count, unsigned rate, const double* ia,
                                const double* ib, const double* ic, const double* ua,
                                const double* ub, const double* uc, bool switching,
                                double angle, double* p, double* q, double* s, double* pf,
                                double hz = SystemFrequency::kDefaultHz)
    {
        PowerKernels::ThreePhasePower(algorithm, count, rate, ia, ib, ic, ua, ub, uc, switching,
                                      angle, p, q, s, pf, hz);
    }

    // GB18030 text conversions (gb18030text.h).
    static QString DecodeGb18030(const QString& text);
    static QString EncodeGb18030(const QString& text);
    static void EncodeGb18030To(const QString& text, QString& out);

    // Create and release pair.
    static CPowerCompute* CreatePlugin();
    static void ReleasePlugin(CPluginInterface* compute);

    int m_calcType;
    int m_algorithm;
    QString m_chI;
    QString m_chU;
    bool m_currentShift;
    double m_shiftAngle;
    QString m_outWaveName;
    QString m_outWaveUnit;
    QString m_chIa;
    QString m_chIb;
    QString m_chIc;
    QString m_chUa;
    QString m_chUb;
    QString m_chUc;
    bool m_singlePhase;
    bool m_outActive;
    bool m_outReactive;
    bool m_outApparent;
    bool m_outFactor;
    bool m_outPages[kPages];
    CComtradeFile m_file;
    QStringList m_calcTypes;
    QStringList m_algorithms;

private:
    // Channel defaults from the record's recorder configuration.
    void ChannelsFromRecorder();
    // Reads one switch / text key; a missing key changes nothing.
    void ReadSwitch(const QList<ParamGroup>* list, const QString& key, bool& target) const;
    void ReadText(const QList<ParamGroup>* list, const QString& key, QString& target) const;
    // The four result series of every sample of m_file.
    QVector<QVector<double>> ComputeSeries(const SegmentTable& table) const;
    // Whether the run cannot compute: a channel it reads is missing, or no
    // segment holds enough samples. Tells the user why.
    bool Refused(const SegmentTable& table) const;
    // Stores the series chosen by m_calcType as channels of m_file.
    void StoreResults(const SegmentTable& table, QVector<QVector<double>> series);
    // Names of the channels the output record receives.
    QStringList OutputNames() const;
};

#endif // CPOWERCOMPUTE_H
