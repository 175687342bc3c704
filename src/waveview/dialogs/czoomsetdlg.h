#ifndef CZOOMSETDLG_H
#define CZOOMSETDLG_H

#include <QDate>
#include <QDialog>
#include <QTime>

#include "ui_czoomsetbase.h"

// The timezone dialog: the absolute date-times of the baseline (cursor B)
// and the current line (cursor C), each as a date-time to the second plus a
// millisecond field. OK puts the two instants in order; the caller turns
// the result fields back into cursor times.
class czoomsetdlg : public QDialog, public Ui_CZoomsetBase
{
    Q_OBJECT
public:
    explicit czoomsetdlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Stores the six values in the result fields and shows them.
    void InitControls(const QDate& baseDate, const QTime& baseTime, int baseMs,
                      const QDate& curDate, const QTime& curTime, int curMs);

    // Result fields: set by InitControls, replaced by OK.
    QDate m_baseDate;
    QTime m_baseTime;
    QDate m_curDate;
    QTime m_curTime;
    int m_baseMs;
    int m_curMs;

public slots:
    virtual void languageChange();
    void accept() override;
};

#endif // CZOOMSETDLG_H
