#ifndef CANAAXISSET_H
#define CANAAXISSET_H

#include <QDialog>

#include "ui_canaaxisbase.h"

class CAnaChannel;
class CComtradeFile;
class QKeyEvent;

// The coordinate dialog of the selected analogue channel: it describes the
// channel and lets the user type the upper limit of its vertical axis in the
// shown quantity (raw, primary or secondary value). The raw upper limit, the
// lower limit and the raw lower limit follow on Return and when the Max
// field loses the focus. The dialog changes nothing in the record: after OK
// the caller reads the limit back with GetMaxValue.
class CAnaAxisSet : public QDialog, public Ui::CAnaAxisBase
{
    Q_OBJECT
public:
    CAnaAxisSet(CComtradeFile* record, QWidget* parent = nullptr,
                Qt::WindowFlags flags = Qt::WindowFlags());
    ~CAnaAxisSet() override;

    // The Max field's text as a number; 0 when it is no number.
    double GetMaxValue() const;

    // The nine-line description of the channel as the dialog shows it.
    static QString ChannelInfoText(const CAnaChannel& channel, int mode);

protected slots:
    // Recomputes Raw Max, Min and Raw Min from the Max field.
    virtual void changeAxisRuler();
    virtual void languageChange();
    void accept() override;
    // Key presses that reach the dialog itself are dropped: Return does not
    // press a button and Escape does not close the dialog.
    void keyPressEvent(QKeyEvent* e) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fills the description and the four fields from the record.
    void InitData();
    // The selected channel when record, selection and group are usable;
    // null otherwise.
    const CAnaChannel* SelectedChannel() const;

    CComtradeFile* m_record;
};

#endif // CANAAXISSET_H
