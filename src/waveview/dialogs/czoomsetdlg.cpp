#include "czoomsetdlg.h"

#include <QDateTime>

namespace {

// The editors show seconds; the milliseconds have their own fields.
const char kDateTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

// Decimal value of the text; anything else counts as 0.
int MsValue(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// The editor's date-time to the second; what it shows.
QDateTime WholeSeconds(const QDateTime& dateTime)
{
    const QTime t = dateTime.time();
    return QDateTime(dateTime.date(), QTime(t.hour(), t.minute(), t.second()),
                     dateTime.timeSpec());
}

} // namespace

czoomsetdlg::czoomsetdlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      m_baseMs(0),
      m_curMs(0)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CZoomsetBase"));
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    m_dateTimeEdit1->setDisplayFormat(QString::fromLatin1(kDateTimeFormat));
    m_dateTimeEdit2->setDisplayFormat(QString::fromLatin1(kDateTimeFormat));
    // The record's times are wall-clock readings without a zone: edits in
    // local time would refuse or shift a time inside a daylight-saving gap.
    m_dateTimeEdit1->setTimeSpec(Qt::UTC);
    m_dateTimeEdit2->setTimeSpec(Qt::UTC);
    languageChange();

    connect(buttonOk, &QPushButton::clicked, this, &czoomsetdlg::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &czoomsetdlg::reject);
}

void czoomsetdlg::InitControls(const QDate& baseDate, const QTime& baseTime, int baseMs,
                               const QDate& curDate, const QTime& curTime, int curMs)
{
    m_baseDate = baseDate;
    m_baseTime = baseTime;
    m_baseMs = baseMs;
    m_curDate = curDate;
    m_curTime = curTime;
    m_curMs = curMs;
    m_txtText1->setText(QString::number(baseMs));
    m_txtText2->setText(QString::number(curMs));
    m_dateTimeEdit1->setDateTime(QDateTime(baseDate, baseTime, Qt::UTC));
    m_dateTimeEdit2->setDateTime(QDateTime(curDate, curTime, Qt::UTC));
}

void czoomsetdlg::languageChange()
{
    setWindowTitle(tr("Timezone Settings"));
    m_textLabel1->setText(tr("Baseline Time"));
    m_textLabel3->setText(tr("Millisecond"));
    m_textLabel2->setText(tr("Current Line Time"));
    m_textLabel4->setText(tr("Millisecond"));
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancel"));
}

void czoomsetdlg::accept()
{
    QDateTime base = WholeSeconds(m_dateTimeEdit1->dateTime());
    QDateTime current = WholeSeconds(m_dateTimeEdit2->dateTime());
    int baseMs = MsValue(m_txtText1->text());
    int curMs = MsValue(m_txtText2->text());

    // Whole instants are compared, milliseconds included, and a baseline
    // after the current line is exchanged with it together with its
    // milliseconds, so the pair stays as typed.
    if (base.addMSecs(baseMs) > current.addMSecs(curMs)) {
        std::swap(base, current);
        std::swap(baseMs, curMs);
    }
    m_baseDate = base.date();
    m_baseTime = base.time();
    m_curDate = current.date();
    m_curTime = current.time();
    m_baseMs = baseMs;
    m_curMs = curMs;
    QDialog::accept();
}
