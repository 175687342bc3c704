#ifndef CIMPEDCOMPUTE_H
#define CIMPEDCOMPUTE_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include "ccomtradefile.h"
#include "cplugininterface.h"
#include "segmentwalk.h"

// The impedance computation: from three phase currents and three phase
// voltages of a record, the resistance R and the reactance X of the fault
// loop that the chosen fault type designates, sample by sample, stored as two
// computed channels of its own copy of the record (type codes 150 and 151).
//
// The runner drives it under the key "ImpedCompute": SetParam with the list
// of "impedcompute.attr", SetWaveList, ParamDialog (the impedance parameter
// dialog), Compute, ShowResult, GetParam, then GetWaveList, which hands the
// six inputs and the two results to the result page.
//
// The fault-type and algorithm names are translated once, at construction;
// settings and the dialog compare and store these translated texts.
class CImpedCompute : public CPluginInterface
{
    Q_OBJECT

public:
    static constexpr int kPages = 8;

    CImpedCompute();
    ~CImpedCompute() override;

    int SetParam(QList<ParamGroup>* list) override;
    // Pre-selects the channels from the recorder configuration, then runs
    // the dialog through the dialog seam. 0 after OK, -1 otherwise.
    int ParamDialog() override;
    int GetParam(QList<ParamGroup>* list) override;
    int SetWaveList(CComtradeFile& source) override;
    // The time base, the rate table and the channels Ia, Ib, Ic, Ua, Ub, Uc,
    // R, X (each name as often as it is named). 1 when the record has no
    // rate segment or no channel was handed over.
    int GetWaveList(CComtradeFile* out) override;
    // 1 when the record has no segment rate or no segment sample count, or
    // when the run is refused with a warning (no known fault type, a channel
    // the loop reads missing, too few samples): then nothing is stored and
    // GetWaveList hands nothing over.
    int Compute() override;
    int ShowResult() override;
    int Reserved() override;

    // The parameter-list lookup and store of this computation; the store
    // names an empty list's group "Fault Location".
    bool GetParamValue(const QList<ParamGroup>* list, const QString& key, QString& value) const;
    void SetParamValue(QList<ParamGroup>* list, const QString& key, const QString& value) const;
    // A result series as a computed channel of m_file, the unit in both unit
    // fields; a channel of the same name is replaced.
    void AddResultChannel(const QString& name, const QString& unit, int typeCode,
                          const SegmentTable& segments, const QVector<double>& values);
    // Appends a copy of the first analogue channel of m_file named exactly
    // `name` to out; out's new analogue count, or 0 when there is none.
    int CopyChannelByName(CComtradeFile* out, const QString& name) const;

    // Fault code of a fault-type name: its position in m_faultTypes plus 1,
    // 0 when it is none of them.
    int FaultCode(const QString& faultType) const;

    static CImpedCompute* CreatePlugin();
    static void ReleasePlugin(CPluginInterface* compute);

    // Text conversions through GB18030 that this computation offers.
    static QString DecodeGb18030(const QString& text);
    static QString EncodeGb18030(const QString& text);
    static void EncodeGb18030To(const QString& text, QString& out);

    QString m_chIa;
    QString m_chIb;
    QString m_chIc;
    QString m_chUa;
    QString m_chUb;
    QString m_chUc;
    QString m_faultType;
    int m_algorithm = 0;            // 0 full-cycle Fourier, 1 three-point
    double m_k0 = 0.0;              // zero-sequence compensation factor
    bool m_currentShift = false;    // turn the current phasor by the angle
    double m_shiftAngle = 0.0;      // degrees
    QString m_outResistanceName;
    QString m_outReactanceName;
    QString m_outWaveUnit;
    bool m_outPages[kPages] = {};   // read and written back only
    CComtradeFile m_file;
    QStringList m_faultTypes;
    QStringList m_algorithms;

private:
    // The channel names from the recorder configuration: the first
    // "current" component gives Ia, Ib, Ic; the "voltage" components of its
    // related bay (all of them without one) give Ua, Ub, Uc.
    void PreselectChannels();
    // Sets the three names from the component's first three analogue
    // entries, where an entry names a channel of m_file.
    void NamesFromComponent(const DFRCOMPONENT& component, QString* a, QString* b,
                            QString* c) const;
    QList<QString*> ChannelMembers();
    QString PageKey(int page) const;
    // Whether the run cannot compute; tells the user why.
    bool Refused(const SegmentTable& table);

};

#endif // CIMPEDCOMPUTE_H
