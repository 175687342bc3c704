#ifndef CHARMONICCOMPUTE_H
#define CHARMONICCOMPUTE_H

#include <QList>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

#include "ccomtradefile.h"
#include "computedchannel.h"
#include "cplugininterface.h"
#include "harmonickernels.h"
#include "segmentwalk.h"

// The harmonic computation: from one analogue channel (the raw wave) it
// computes per sample the sliding one-cycle mean (order 0) and the sliding
// one-cycle Fourier components of orders 1 to H, either every order from 0
// to H or one single order n, and stores them as channels of its own record
// copy: P + "_I" + k instantaneous values (type 300 + k) and P + "_V" + k
// peak amplitudes (type 200 + k), P being the output name.
//
// The runner reaches it under the key "HarmonicCompute" with the attribute
// file "harmoniccompute.attr"; its dialog (HarmonicParamDlg) edits the raw
// wave, H, the output choices, the save pages and the graph kind. Method,
// single order, output name and unit come from the parameter list only.
class CHarmonicCompute : public CPluginInterface
{
    Q_OBJECT

public:
    enum Method { UndefinedMethod = 0, EveryOrderMethod = 1, SingleOrderMethod = 2 };
    static constexpr int kPages = 8;
    // Analogue channels an output record may hold.
    static constexpr int kMaxOutputChannels = 2048;

    CHarmonicCompute();
    ~CHarmonicCompute() override;

    int SetParam(QList<ParamGroup>* list) override;
    // HarmonicParamDlg through the dialog seam: 0 after OK, -1 otherwise with
    // every member unchanged.
    int ParamDialog() override;
    int GetParam(QList<ParamGroup>* list) override;
    int SetWaveList(CComtradeFile& source) override;
    // 1 when the record has no rate segment or no channel was handed over.
    int GetWaveList(CComtradeFile* out) override;
    // 1 when the record has no rate segment or no segment count.
    int Compute() override;
    int ShowResult() override;
    int Reserved() override;

    // The parameter-list functions of this class ("Fault Location" names the
    // group of an empty list).
    bool GetParamValue(const QList<ParamGroup>* list, const QString& key, QString& value) const;
    void SetParamValue(QList<ParamGroup>* list, const QString& key, const QString& value) const;

    // A result series as a channel of m_file (shown unit only).
    void AddOutputChannel(const QString& name, const QString& unit, int typeCode,
                          const SegmentTable& segments, const QVector<double>& values);
    // The first analogue channel of m_file named exactly so into out.
    int CopyChannelByName(CComtradeFile* out, const QString& name) const;

    static void AllOrders(HarmonicKernels::Kind kind, int c, int r, const double* x, int H,
                          double* const* y, double hz = SystemFrequency::kDefaultHz)
    {
        HarmonicKernels::AllOrders(kind, c, r, x, H, y, hz);
    }
    static void SingleOrder(HarmonicKernels::Kind kind, int c, int r, const double* x, int n,
                            double* y, double hz = SystemFrequency::kDefaultHz)
    {
        HarmonicKernels::SingleOrder(kind, c, r, x, n, y, hz);
    }

    // GB18030 text helpers (gb18030text.h), under this class's names.
    static QString DecodeGb18030(const QString& text);
    static QString EncodeGb18030(const QString& text);
    static void EncodeGb18030To(const QString& text, QString& out);

    // Construction and release for the runner and outside callers.
    static CHarmonicCompute* CreatePlugin();
    // Deletes through the virtual destructor; a null pointer is ignored.
    static void ReleasePlugin(CPluginInterface* compute);

    // The page key of page p (1 .. 8): tr("Page") directly followed by p.
    QString PageKey(int p) const;
    // H as Compute uses it: cut so that an output record holds the raw
    // channel and H + 1 channels of each kind within kMaxOutputChannels.
    int UsableMaxOrder() const;

    int m_calcMethod;
    int m_maxOrder;
    int m_order;
    QString m_rawWaveName;
    QString m_outWaveName;
    QString m_outWaveUnit;
    bool m_outRawWave;
    bool m_outAmplitude;
    bool m_outInstant;
    bool m_outPages[kPages];
    int m_graphType;
    CComtradeFile m_file;

private:
    // Whether the parameters ask for any result channel.
    bool Computes() const;
    // Tells why the record cannot be analysed (raw wave missing, too few
    // samples a cycle or in all), in one warning; true when it did.
    bool Refused(const SegmentTable& table) const;
    // NaN (no value) into the samples of a series that have none: every
    // sample of a segment the analyses cannot take, and the first-cycle
    // samples of a segment shorter than two cycles that have no value one
    // cycle later to repeat.
    static void MarkWithoutValue(const SegmentTable& table, QVector<double>& series);
    QString ChannelName(const char* kind, int order) const;
    // The result channels of one kind: whether they are wanted, the kernel's
    // kind, the name suffix and the first type code.
    struct KindPass
    {
        bool wanted;
        HarmonicKernels::Kind kind;
        const char* suffix;
        int typeBase;
    };
    // Instantaneous values first, then amplitudes, as their channels come.
    std::array<KindPass, 2> KindPasses() const;
    // A series in the result unit with its samples without a value marked,
    // changed in place.
    using SeriesFinish = std::function<const QVector<double>&(QVector<double>&)>;
    // The single order of one kind over every segment.
    QVector<double> SingleOrderPass(HarmonicKernels::Kind kind, const SegmentTable& table) const;
    // Channels of orders 0 .. H of each wanted kind, one order's series at
    // a time.
    void AddEveryOrder(const SegmentTable& table, int H, const QString& unit,
                       const SeriesFinish& finished);
};

#endif // CHARMONICCOMPUTE_H
