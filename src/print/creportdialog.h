#ifndef CREPORTDIALOG_H
#define CREPORTDIALOG_H

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "reportlinelists.h"

class CComtradeFile;
class CPluginInterface;
class ParamGroupList;
class QGridLayout;
class QPushButton;
class QTextEdit;

// The fault brief report of one record: for each line the fault location
// and the fault phase result, then the sequence of events of the status
// channels, as editable rich text that can be saved as plain text.
//
// Everything is computed in the constructor by three sections that drive
// computations through the computation interface without their dialogs:
// fault phase selection, the base computation's trip calculation (over-limit
// rows of the current and voltage channels, and the sequence of events) and
// fault location, each reading its parameters from the computation's own
// attribute file in the working directory. The computations come from a
// factory (by default the program's own classes) that tests may replace.
//
// "Parameter Setting" (OnSetCeju) rebuilds the per-line parameter lists
// (the base ReportLineLists, plus m_lineNames and m_faultTypes) from the two
// attribute files and the record's recorder configuration, runs the form
// creportsetdlg on them and keeps what the user accepts; the report already
// shown is not recomputed.
class CReportDialog : public QDialog, public ReportLineLists
{
    Q_OBJECT

public:
    // The computations the report drives.
    enum Computation { FaultPhaseComputation, BaseComputation, FaultLocationComputation };
    using ComputationFactory = std::function<CPluginInterface*(Computation)>;
    // Replaces the factory; an empty function restores the default.
    static void SetComputationFactory(const ComputationFactory& factory);
    // A new computation of the kind from the factory in force; owned by the
    // caller, null when the factory has none.
    static CPluginInterface* CreateComputation(Computation kind);

    // Builds the form and the report of the record (not owned; it must
    // outlive the dialog).
    CReportDialog(CComtradeFile* file, QWidget* parent = nullptr,
                  Qt::WindowFlags fl = Qt::WindowFlags());
    ~CReportDialog() override;

    // The three sections, run by the constructor in this order.
    void FaultPhaseReport();
    void OverLimitReport();
    void FaultLocationReport();
    // The report's HTML from the sections' results.
    QString AssembleReport() const;
    // The fault location part of a line that was not located for want of
    // line data: a plain sentence saying so.
    QString MissingLineDataBlock() const;
    // The line's name as the report shows it.
    QString ShownLineName(const QString& name) const;

    // Empty the lists of one attribute file's table (the fault location
    // lists with m_locLines; the fault phase lists with m_lineNames and
    // m_faultTypes) and append every value whose key the table names, in
    // list order. Return 0.
    int LoadLocationParameters(const ParamGroupList& list);
    int LoadPhaseParameters(const ParamGroupList& list);

    // The ten fault-type names, translated, in code order.
    static QStringList FaultTypeNames();

    CComtradeFile* m_pComtradeFile;
    QTextEdit* m_pTextEdit;
    QPushButton* m_pSave;
    QPushButton* m_pSetCeju;
    QPushButton* m_pExit;
    QGridLayout* CReportDialogLayout;

    QStringList m_lineNames;
    QStringList m_faultTypes;
    QStringList m_locationResults;
    QString m_overLimitText;
    // The event rows m_overLimitText holds below its headings.
    int m_overLimitRows = 0;
    // The line names of the fault phase section, element i naming the line
    // of m_faultTypes element i.
    QStringList m_phaseLines;
    // Ia, Ib, Ic, Ua, Ub, Uc as the fault phase section analysed them;
    // empty when it named not all six.
    QStringList m_analysedChannels;
    QString m_soeText;

    bool m_noComponents = false;
    QVector<int> m_lineBays;
    QString m_selectedLine;
    QString m_selectedFaultType;

    QPixmap m_windowIcon;
    QPixmap m_settingIcon;
    QPixmap m_closeIcon;
    QPixmap m_saveIcon;

public slots:
    virtual void OnExit();
    virtual void OnSave();
    virtual void OnSetCeju();

protected slots:
    virtual void languageChange();

private:
    // Runs one computation as the report does, without its dialog: the
    // parameters from its attribute file, the record, Compute, and what it
    // hands back in output. False when there is no computation or record.
    bool RunWithoutDialog(Computation kind, const QString& attributeFile,
                          ParamGroupList& output) const;
    // The line-by-line values from the recorder configuration's components,
    // or the single line "Line" of a record without them.
    void CompleteFromComponents();
    void CompleteWithoutComponents();
    // The single line's channels and fault phase ratings as the record
    // proposes them (ChannelProposal), where it proposes a whole bay.
    void ProposeForTheLine();
    // Every per-line list lengthened to the line count with its default;
    // the four fault phase thresholds with those the report's run of the
    // selection uses where the attribute file gives none.
    void PadLineLists();
    // The name of analogue channel `number` (counted from 1); empty when the
    // record has none of that number.
    QString ChannelName(int number) const;
    // Event rows "SOETime%d" / "SOEType%d" / "SOEValue%d" from 0 up to the
    // first row missing a field, in time order.
    static QList<QStringList> EventRows(const ParamGroupList& list);
};

#endif // CREPORTDIALOG_H
