#ifndef CCOPYWAVESET_H
#define CCOPYWAVESET_H

#include <QDialog>
#include <QPixmap>

#include "ui_ccopywavebase.h"

// The copy options asked before a wave copy or a zone copy: which parts go
// into the picture (time line, channel names, analogue rows, status rows),
// with a sketch of the resulting layout. The caller reads the four flags
// after the dialog was accepted; a fresh dialog starts with all four on.
class CCopyWaveSet : public QDialog, public Ui::CCopyWaveBase
{
    Q_OBJECT
public:
    explicit CCopyWaveSet(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    bool m_copyName; // Channel Name: the name columns
    bool m_copyWave; // Analog: the analogue rows
    bool m_copyTag;  // Digital: the status rows
    bool m_copyTime; // Timeline: the time ruler
    // The sketch shown in the preview label.
    QPixmap m_previewPixmap;

public slots:
    // The check boxes into the flags; the sketch redrawn.
    virtual void OnSetChecked();
    virtual void languageChange();
    // The check boxes into the flags; closes as accepted.
    void accept() override;

private:
    void ReadChecks();
    void DrawPreview();
};

#endif // CCOPYWAVESET_H
