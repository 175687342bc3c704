#ifndef CFAULTPHASECOMPUTE_H
#define CFAULTPHASECOMPUTE_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

#include "ccomtradefile.h"
#include "cplugininterface.h"

struct SegmentTable;
namespace FaultPhaseRule {
struct Thresholds;
}

// The fault phase selection computation: from the three phase currents and
// the three phase voltages of one line of a record and the thresholds of the
// selection, the fault type (faultphaserule.h), shown in a message box and
// handed back under "Fault Type". It produces no channels.
//
// The workbench's runner drives it under the key "FaultPhaseCompute"
// ("faultphasecompute.attr"): SetParam, SetWaveList, ParamDialog, Compute,
// ShowResult, GetParam. The fault report runs SetParam, SetWaveList,
// Compute and GetParam without the dialog: SetParam then already gives the
// channels and parameters (the first item of each key), so such a run has
// something to compute.
//
// Per-line lists: position i belongs to line i of m_lines. They are handed
// to the parameter dialog, which lets the user switch between lines; they
// need not stay in step when a bay has no line or no bus component.
class CFaultPhaseCompute : public CPluginInterface
{
    Q_OBJECT

public:
    CFaultPhaseCompute();
    ~CFaultPhaseCompute() override;

    // Empties m_lines and the per-line lists and appends every item's value
    // to the list its key names, once per occurrence. The channel names and
    // the seven parameters (text and number; a text that is no number gives
    // 0) take the first item of their keys; a missing key keeps its value.
    int SetParam(QList<ParamGroup>* list) override;
    // FaultPhaseParamDlg through the dialog seam. 0 after OK, -1 otherwise
    // (nothing changed).
    int ParamDialog() override;
    // "Line" (the first line name, empty without lines), the six channels,
    // the seven parameter texts and "Fault Type", in this order.
    int GetParam(QList<ParamGroup>* list) override;
    // Takes the source's analogue channels, rate segments and recorder
    // configuration and seeds the per-line lists. Without a configuration
    // the one line "Line" takes the bay, voltages and ratings that the
    // record proposes (ChannelProposal): Un, In and a starting current of
    // In / 50, which also become the values the dialog opens on where the
    // attribute file gave none. 1 when the source has no rate segment (a
    // record timed by stamps).
    int SetWaveList(CComtradeFile& source) override;
    // Nothing to hand over; the output record stays untouched. 0.
    int GetWaveList(CComtradeFile* out) override;
    // The fault type of the segment that holds the fault: the first one in
    // which a phase current changes by more than the starting current from
    // one cycle to the next (read with the segments of the same rate next to
    // it where the fault begins within a cycle of its start or two of its
    // end). A run given no channels takes the first line's channels and
    // rated values from the recorder configuration (as SetWaveList seeded
    // them). 1 when the record has no rate segment, no sample count or no
    // samples. Without a result, the result text says why after the
    // no-result text: channels not chosen or not in the record (with a
    // warning naming them where some were chosen), no segment with enough
    // samples a cycle and in all (with a warning; no sample converted), the
    // fault in a segment too slow for the rule, too near the edge of the
    // samples at its rate, no change above the starting current, or
    // changes that fit no type.
    int Compute() override;
    // The information box "Result of Fault Phase Compute".
    int ShowResult() override;
    int Reserved() override;

    // The rule on arrays (FaultPhaseRule::SelectFaultPhase); reads no member.
    static unsigned int SelectFaultPhase(unsigned int n, unsigned int rate, const double* ia,
                                         const double* ib, const double* ic, const double* ua,
                                         const double* ub, const double* uc, double ratedCurrent,
                                         double ratedVoltage, double startCurrent,
                                         double zeroSeqCurrentDelta, double zeroSeqCurrent,
                                         double zeroSeqVoltage, double threePhaseCurrent,
                                         double hz = SystemFrequency::kDefaultHz);

    // The parameter-list lookup and store of this computation; the store
    // names an empty list's group "Fault Location".
    bool GetParamValue(const QList<ParamGroup>* list, const QString& key, QString& value) const;
    void SetParamValue(QList<ParamGroup>* list, const QString& key, const QString& value) const;

    // GB18030 text conversions (gb18030text.h); the decoding stops at the
    // first zero byte.
    static QString DecodeGB18030(const QString& text);
    static QString EncodeGB18030(const QString& text);
    static void EncodeGB18030Into(const QString& text, QString& out);

    QString m_channelIa;
    QString m_channelIb;
    QString m_channelIc;
    QString m_channelUa;
    QString m_channelUb;
    QString m_channelUc;
    double m_ratedVoltage = 57.7;
    double m_ratedCurrent = 5.0;
    double m_startCurrent = 0.1;
    double m_zeroSeqCurrentDelta = 0.1;
    double m_zeroSeqCurrent = 0.1;
    double m_zeroSeqVoltage = 0.1;
    double m_threePhaseCurrent = 1.5;
    QString m_ratedVoltageText;
    QString m_ratedCurrentText;
    QString m_startCurrentText;
    QString m_zeroSeqCurrentDeltaText;
    QString m_zeroSeqCurrentText;
    QString m_zeroSeqVoltageText;
    QString m_threePhaseCurrentText;
    QString m_result;
    QStringList m_faultTypes;
    CComtradeFile m_record;
    QStringList m_lineIa;
    QStringList m_lineIb;
    QStringList m_lineIc;
    QStringList m_lineUa;
    QStringList m_lineUb;
    QStringList m_lineUc;
    QStringList m_defaultIa;
    QStringList m_defaultIb;
    QStringList m_defaultIc;
    QStringList m_defaultUa;
    QStringList m_defaultUb;
    QStringList m_defaultUc;
    QStringList m_lines;
    QStringList m_channelNames;
    QStringList m_lineRatedVoltage;
    QStringList m_lineRatedCurrent;
    QStringList m_lineStartCurrent;
    QStringList m_lineZeroSeqCurrentDelta;
    QStringList m_lineZeroSeqCurrent;
    QStringList m_lineZeroSeqVoltage;
    QStringList m_lineThreePhaseCurrent;
    QVector<int> m_lineBays;
    bool m_freeChoice = false;

private:
    // The six chosen channel names, Ia .. Uc.
    QList<QString*> ChosenChannels();
    // Whether a channel of the record is chosen for each of the six
    // phases; otherwise false, after one warning that names every missing
    // one (no warning when none is chosen at all), with why in the words
    // the result gives.
    bool HasChosenChannels(QString* why);
    // The no-result text with the reason after it.
    QString NoResult(const QString& reason) const;
    // The values of the first `roles` chosen channels (Ia .. Uc) over
    // samples offset .. offset + count - 1 into rows, each written once.
    void ReadSegment(int offset, int count, int roles, std::array<QVector<double>, 6>& rows) const;
    // The values of chosen channel `role` (0 .. 5, Ia .. Uc) over samples
    // offset .. offset + count - 1 into out, each written once.
    void ReadValues(int role, int offset, int count, double* out) const;
    // The inception scan over the phase currents of samples offset ..
    // offset + count - 1 (FaultPhaseRule::FindInception on them), read a
    // block at a time: the sample from offset at which it fires, 0 where it
    // does not.
    qint64 ScanInception(int offset, int count, double cycle) const;
    // The decision at the inception t of samples offset .. offset + count - 1
    // (FaultPhaseRule::DecideAtInception), reading only the samples around t
    // that it needs.
    unsigned int DecideNear(int offset, int count, int rate, double hz, qint64 t,
                            const FaultPhaseRule::Thresholds& th) const;
    // The fault type of the segment where the phase currents first change
    // (with the segments of its rate next to it where the fault begins too
    // near its edge); 0 with why there is none.
    unsigned int SelectInSegments(const SegmentTable& table, QString* why) const;
    QList<QStringList*> LineChannelLists();
    QList<QStringList*> DefaultChannelLists();
    // The seven per-line parameter lists, the seven parameter texts and
    // numbers, and their translated keys, all in the order rated voltage,
    // rated current, starting current, zero-sequence current change,
    // zero-sequence current, zero-sequence voltage, three-phase.
    QList<QStringList*> LineParameterLists();
    QList<QString*> ParameterTexts();
    QList<double*> ParameterValues();
    QStringList ParameterKeys() const;
    // Name of the record's analogue channel at `position` (from 0), empty
    // when the record has none there.
    QString ChannelNameAt(int position) const;
    // Appends the names of the component's analogue entries 0, 1 and 2 to
    // the three lists: the channel rec_chnl - 1, or fallback + entry when
    // rec_chnl is 0.
    void AppendEntryChannels(const DFRCOMPONENT& component, int fallback,
                             const QList<QStringList*>& lists) const;
    // SetWaveList for a recorder configuration with components, and without.
    void SeedFromComponents();
    void SeedWithoutComponents();
};

// A creation and release pair in the form of the outside algorithm
// libraries' exports.
CFaultPhaseCompute* CreateFaultPhaseCompute();
void ReleaseFaultPhaseCompute(CPluginInterface* compute);

#endif // CFAULTPHASECOMPUTE_H
