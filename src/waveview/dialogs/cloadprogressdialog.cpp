#include "cloadprogressdialog.h"

CLoadProgressDialog::CLoadProgressDialog(QWidget* parent, const QString& title)
    : QProgressDialog(parent)
{
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setCancelButtonText(tr("Cancel"));
    setRange(0, kSteps);
    setMinimumDuration(kShowAfterMs);
    // Nothing resets or hides the dialog behind the open's back: it goes
    // with the object when the open is over.
    setAutoReset(false);
    setAutoClose(false);
    setLabelText(PhaseText(Reading));
    setValue(0);
}

int CLoadProgressDialog::BarValue(Phase phase, qint64 done, qint64 total)
{
    const double share = total > 0 ? qBound(0.0, double(done) / double(total), 1.0) : 0.0;
    switch (phase) {
    case Reading:
        return int(share * 50);
    case Parsing:
        return 50 + int(share * 850);
    case Preparing:
        return 900 + int(share * 100);
    case Phasors:
        // A run of its own, after the record was read.
        return int(share * kSteps);
    }
    return 0;
}

QString CLoadProgressDialog::PhaseText(Phase phase)
{
    switch (phase) {
    case Reading:
        return tr("Reading the configuration...");
    case Parsing:
        return tr("Reading the samples...");
    case Preparing:
        return tr("Preparing the channels...");
    case Phasors:
        return tr("Calculating the basic data...");
    }
    return QString();
}

bool CLoadProgressDialog::Report(Phase phase, qint64 done, qint64 total)
{
    const QString text = PhaseText(phase);
    if (labelText() != text)
        setLabelText(text);
    // Shows the dialog once the open is slow; from then on each value lets
    // the windows paint and the Cancel button answer (the dialog is modal to
    // the main window, so no command can start meanwhile).
    setValue(BarValue(phase, done, total));
    return !wasCanceled();
}
