#ifndef CSUBSEQSET_H
#define CSUBSEQSET_H

#include <QDialog>
#include <QString>

#include "ui_csubseqbase.h"

class CComtradeFile;

// The "Vector Calculation" dialog of the phase-sequence command: the
// channels of phases A, B, C and a measured zero phase, current or voltage,
// and whether the zero phase takes part. It preselects the channels from
// the recorder configuration, else phases A, B and C from the bay the
// record proposes (ChannelProposal) and the zero phase as that bay's own
// residual channel (none where it has none), and where nothing is proposed
// all four from the channel names and phase codes.
// It only reads the record.
class CSubseqSet : public QDialog, public Ui::CSubseqBase
{
    Q_OBJECT
public:
    explicit CSubseqSet(CComtradeFile* file, QWidget* parent = nullptr,
                        Qt::WindowFlags flags = Qt::WindowFlags());

    // Fills the four lists from the record and preselects.
    void InitChannelList();
    // The automatic selection for the mode the radio buttons show.
    void AutoSelectChannels();
    // The widgets' state into the result fields.
    void SaveSelection();

    CComtradeFile* m_file;
    // The results, read after an accepted exec().
    QString m_waveNameA;
    QString m_waveNameB;
    QString m_waveNameC;
    QString m_waveNameZero;
    bool m_useZeroPhase = false;
    bool m_calcCurrent = true;

public slots:
    void OnToggled(bool);
    virtual void languageChange();
    void accept() override;

private:
    // Selects in the list the first item equal to the name.
    static void SelectName(QComboBox* list, const QString& name);
};

#endif // CSUBSEQSET_H
