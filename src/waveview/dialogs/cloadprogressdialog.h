#ifndef CLOADPROGRESSDIALOG_H
#define CLOADPROGRESSDIALOG_H

#include <QProgressDialog>

#include "loadprogress.h"

// The progress of opening a record: a dialog over the main window, modal to
// it, that appears once the open has taken half a second and names the
// phase (configuration, samples, channels). Its Cancel button stops the
// open. The bar runs over the three phases: the configuration takes its
// first 5 %, the samples up to 90 % by the bytes read, the channels the
// rest.
class CLoadProgressDialog : public QProgressDialog, public CLoadProgress
{
    Q_OBJECT
public:
    // The time an open may take before the dialog shows.
    static constexpr int kShowAfterMs = 500;
    static constexpr int kSteps = 1000;

    CLoadProgressDialog(QWidget* parent, const QString& title);

    // The bar position of a phase's state, 0 .. kSteps.
    static int BarValue(Phase phase, qint64 done, qint64 total);
    static QString PhaseText(Phase phase);

protected:
    bool Report(Phase phase, qint64 done, qint64 total) override;
};

#endif // CLOADPROGRESSDIALOG_H
