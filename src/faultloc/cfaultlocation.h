#ifndef CFAULTLOCATION_H
#define CFAULTLOCATION_H

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWaitCondition>

#include "ccomtradefile.h"
#include "cplugininterface.h"

class QDomElement;

// The fault-location computation, run under the key "FaultLocation".
//
// It keeps per-line parameters (from the attribute list and, per line, from
// the record's recorder configuration). Run by the workbench's runner, it
// lets the user assign the local channels and type the line constants in its
// parameter dialog, writes what the user changed into the record's recorder
// configuration file (.AUX), where the outside fault locator "Quillmark"
// finds them, and its ShowResult starts that program on the record's
// configuration file, waits for it under a progress dialog and shows the
// distance the program leaves in the record's result file (.FPT); Compute
// and GetParam then do nothing. Run without the dialog (by the fault
// report), Compute locates every line itself with the locator's own
// single-ended run (lineendlocation.h) and GetParam hands the results back.
//
// Every per-line list holds one entry per line, in line order; the lists are
// appended to together, so they stay aligned only as far as every step
// appends to all of them.
class CFaultLocation : public CPluginInterface
{
    Q_OBJECT

public:
    CFaultLocation();
    ~CFaultLocation() override;

    // Appends the value of every item whose key is a known key to its
    // per-line list ("Type" sets m_type instead). Returns 0.
    int SetParam(QList<ParamGroup>* list) override;
    // Refuses a record not opened from its files (-1, with a warning);
    // otherwise runs the parameter dialog through the dialog seam, opened on
    // the first line's channels and constants, and after OK writes what the
    // user changed into the recorder configuration file (EditedRecorderConfig;
    // the whole file of BuildRecorderConfigText when there is none). 0 after
    // OK (nothing written when nothing changed), -1 when cancelled or when
    // the file cannot be written (with a message).
    int ParamDialog() override;
    // After a run without the dialog: per line, in line order, the items
    // "Line", "Fault Type", "Impedance Calculation" and "Location
    // Calculation" (numbers with three decimals, or the reason when the line
    // was not located), appended to the first group (one is made when the
    // list has none). After the dialog: nothing. Returns 0.
    int GetParam(QList<ParamGroup>* list) override;
    // Takes the record's channels and recorder configuration and derives
    // the lines, their default channels and constants. 1 when the record
    // has no sampling-rate segment (timed by stamps), else 0.
    int SetWaveList(CComtradeFile& source) override;
    // Adds nothing. Returns 0.
    int GetWaveList(CComtradeFile* out) override;
    // Without the dialog: locates each line from its chosen local channels
    // and line constants (fault type by the fault phase rule, distance by
    // the single-ended location) and fills m_lineLocations and the two
    // per-line result lists. A line whose constants are all missing or 0
    // has no line data and is left out. After the dialog: nothing.
    // Returns 0.
    int Compute() override;
    // Runs the outside locator and shows its distance. Returns 0.
    int ShowResult() override;
    int Reserved() override;

    // The ten fault-type names, translated, in code order (code 1 first).
    static QStringList FaultTypeNames();

    // The parameter-list lookup and store of this computation; the store
    // names an empty list's group "Fault Location".
    bool FindParamValue(const QList<ParamGroup>* list, const QString& key, QString& value) const;
    void StoreParamValue(QList<ParamGroup>* list, const QString& key, const QString& value) const;

    // The single- and two-ended location of the location kernel
    // (locationkernel.h), offered as operations of this computation; nothing
    // in the program calls them. Results -9999.0 when not computed.
    static void LocateSingleEnded(int faultType, unsigned int sampleCount,
                                  unsigned int sampleRate, const double* ia, const double* ib,
                                  const double* ic, const double* ua, const double* ub,
                                  const double* uc, const double* i0, bool shiftEnabled,
                                  double shiftAngle, double r1, double x1, double r0, double x0,
                                  double lineLength, double startThreshold, double* impedance,
                                  double* distance,
                                  double systemHz = SystemFrequency::kDefaultHz);
    static void LocateDoubleEnded(
        int faultType, unsigned int localCount, unsigned int localRate, const double* localIa,
        const double* localIb, const double* localIc, const double* localUa,
        const double* localUb, const double* localUc, const double* localI0,
        bool localShiftEnabled, double localShiftAngle, unsigned int remoteCount,
        unsigned int remoteRate, const double* remoteIa, const double* remoteIb,
        const double* remoteIc, const double* remoteUa, const double* remoteUb,
        const double* remoteUc, const double* remoteI0, bool remoteShiftEnabled,
        double remoteShiftAngle, double compFactor, double r1, double x1, double lineLength,
        double startThreshold, double* impedance, double* distance,
        double localHz = SystemFrequency::kDefaultHz,
        double remoteHz = SystemFrequency::kDefaultHz);

    // The locator program ShowResult starts: the application folder's
    // "Quillmark" unless a path was set (for tests); an empty path restores
    // the default.
    static QString LocatorProgram();
    static void SetLocatorProgram(const QString& path);

    // The result file: m_record's folder and base name, extension .FPT in
    // whatever case the folder holds it.
    QString ResultFilePath() const;
    // Reads the result file's elements into the result texts. True when the
    // file parsed and its root holds a Location_distance child whose value
    // is a number; `parsed` tells whether it parsed at all.
    bool ReadResultFile(bool* parsed = nullptr);
    void ReadResultElements(const QDomElement& root);

    // What Compute found for one line.
    struct LineLocation
    {
        QString name;
        bool located = false;
        double distance = 0.0;
        double impedance = 0.0;
        QString faultType;
        QString error;  // why the line was not located
        QString remark; // located: that the distance lies outside the line
    };
    QList<LineLocation> m_lineLocations;

    QString m_faultType;
    QStringList m_faultTypeNames;
    QStringList m_lineFaultTypes;
    QVector<double> m_impedanceResults;
    QVector<double> m_locationResults;
    bool m_noConfiguration = false;

    // The chosen channels, per line, local and opposite side interleaved.
    QStringList m_localIa, m_oppositeIa, m_localIb, m_oppositeIb, m_localIc, m_oppositeIc;
    QStringList m_localUa, m_oppositeUa, m_localUb, m_oppositeUb, m_localUc, m_oppositeUc;
    // The channels SetWaveList proposes for the same twelve roles.
    QStringList m_defaultLocalIa, m_defaultOppositeIa, m_defaultLocalIb, m_defaultOppositeIb;
    QStringList m_defaultLocalIc, m_defaultOppositeIc, m_defaultLocalUa, m_defaultOppositeUa;
    QStringList m_defaultLocalUb, m_defaultOppositeUb, m_defaultLocalUc, m_defaultOppositeUc;

    QStringList m_localChannels;
    QStringList m_lineNames;
    QStringList m_oppositeChannels;
    QVector<int> m_lineBays;
    QStringList m_startCurrent;
    QStringList m_x1;
    QStringList m_r1;
    QStringList m_x0;
    QStringList m_r0;
    QStringList m_lineLength;
    QStringList m_compFactor;
    QStringList m_twoTerminal;
    QStringList m_localSwitching;
    QStringList m_localShiftAngle;
    QStringList m_oppositeSwitching;
    QStringList m_oppositeShiftAngle;
    bool m_type = false;
    double m_lineTotalLength = 0.0;
    double m_distance = 0.0;
    bool m_dialogRun = false;
    CComtradeFile m_record;

    // Texts typed in the parameter dialog.
    QString m_lengthText, m_c1Text, m_localAngleText, m_x1Text, m_r1Text, m_x0Text, m_r0Text;

    // Texts of the result file.
    QString m_resLineName, m_resDistance, m_resDistanceUnit, m_resPercent, m_resFaultPhase;
    QString m_resStartTime, m_resKeepTime, m_resKeepTimeUnit, m_resCurrentMax;
    QString m_resCurrentMaxUnit, m_resVoltageDip, m_resMethod, m_resFileM, m_resFileN;
    // The locator's remark ("outside the line", or why it found no fault),
    // as the file holds it; empty when the last file read held none.
    QString m_resRemark;

    // The 10 ms pause of the locator poll.
    QWaitCondition m_waitCondition;
    QMutex m_mutex;

private:
    // The twelve chosen-channel lists and their twelve default lists, in the
    // same role order (local Ia, opposite Ia, ... local Uc, opposite Uc).
    QList<QStringList*> ChosenChannelLists();
    QList<QStringList*> DefaultChannelLists();
    QList<QStringList*> LineParameterLists();
    // Empties the line parameter lists (and the two result lists) that
    // SetWaveList refills with defaults.
    void ClearLineParameters();
    // Each chosen-channel list becomes a copy of its default list.
    void ChooseDefaultChannels();
    // Appends one line's defaults; withConstants adds the six "0.000" line
    // constants too.
    void AppendLineDefaults(bool withConstants);
    // The name of the analogue channel an entry points to: rec_chnl counted
    // from 1, or the fixed position when it is 0; empty when the record has
    // no such channel.
    QString EntryChannelName(const DFRANALOG& entry, int fixedPosition) const;
    // Appends the names of the component's first three analogue entries to
    // the local and opposite default lists of the roles from `role` on
    // (0 Ia, 3 Ua); fixed positions from `fixedFirst` (1-based).
    void AppendComponentChannels(const DFRCOMPONENT& component, int role, int fixedFirst);
    void SetWaveListWithoutConfiguration();
    void SetWaveListWithConfiguration();
    // Text for a constant edit: entry 0 of the list with 3 decimals, or
    // "0.00" when the list is empty.
    static QString ConstantEditText(const QStringList& list);
    // The recorder configuration file written after the dialog: the one the
    // folder holds under the base name (any case), else <base>.AUX.
    QString RecorderConfigPath() const;
    // The record was opened from its files: folder, base name and an
    // existing configuration file. WarnRecordWithoutFiles says it is not.
    bool HasRecordFiles() const;
    void WarnRecordWithoutFiles() const;
    // Starts the locator and waits for it under a modal progress dialog.
    // False when it could not be started (a warning was shown) or the user
    // cancelled (nothing shown).
    bool RunLocator(const QString& program);
};

// Entry points for hosts that create computations by name.
CPluginInterface* CreateFaultLocation();
void ReleaseFaultLocation(CPluginInterface* p);
bool CreateFaultLocationPlugin(CPluginInterface** out);
bool DestroyFaultLocationPlugin(CPluginInterface* p);

#endif // CFAULTLOCATION_H
