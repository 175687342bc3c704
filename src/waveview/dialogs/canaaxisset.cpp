/*
 * Shows the selected analogue channel's data and lets the user type a new axis maximum, from which
 * the raw limits and the minimum are worked out. The constructor sets the texts, hooks up the Max
 * field and then fills the fields from the record. Return in that field, or leaving it, runs
 * changeAxisRuler, which converts the typed value to raw and mirrors it around zero. The record is
 * only read here; the typed maximum is available through GetMaxValue.
 */
#include "canaaxisset.h"

#include <QEvent>
#include <QKeyEvent>

#include "ccomtradefile.h"

namespace {

// Six significant digits: 1234567 becomes 1.23457e+06.
QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

CAnaAxisSet::CAnaAxisSet(CComtradeFile* record, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_record(record)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    languageChange();

    connect(m_EditMax, &QLineEdit::returnPressed, this, &CAnaAxisSet::changeAxisRuler);
    // Leaving the Max field recomputes the other fields as Return does.
    m_EditMax->installEventFilter(this);

    // Must follow languageChange, which empties the channel description that InitData fills in.
    InitData();
}

CAnaAxisSet::~CAnaAxisSet()
{
    // The children outlive this part of the object; their focus changes
    // while they are torn down must not reach changeAxisRuler.
    m_EditMax->removeEventFilter(this);
}

// The value is in the units of the record's current value mode, not raw. Text that is not a number
// counts as 0.
double CAnaAxisSet::GetMaxValue() const
{
    bool ok = false;
    const double value = m_EditMax->text().toDouble(&ok);
    return ok ? value : 0.0;
}

QString CAnaAxisSet::ChannelInfoText(const CAnaChannel& channel, int mode)
{
    QString type;
    switch (mode) {
    case 0:
        type = tr("Raw Value");
        break;
    case 1:
        type = tr("Equipment Value");
        break;
    case 2:
        type = tr("Secondary Value");
        break;
    default:
        type = tr("Unknown");
        break;
    }
    const QString colon = QStringLiteral(":");
    const QString end = QStringLiteral("\n");
    QString text;
    text += tr("Current Data Type") + colon + type + end;
    text += tr("Channel Sequence") + colon + QString::number(channel.m_index) + end;
    text += tr("Channel Name") + colon + channel.m_name + end;
    text += tr("Unit") + colon + channel.m_unit + end;
    text += tr("Coefficient ") + QStringLiteral("a:") + Number(channel.m_a) + end;
    text += tr("Coefficient ") + QStringLiteral("b:") + Number(channel.m_b) + end;
    text += tr("First Order Factor") + colon + Number(channel.m_primary) + end;
    text += tr("Second Order Factor") + colon + Number(channel.m_secondary) + end;
    // Only 2 gives S; every other value is shown as P.
    text += tr("Characteristic Symbol") + colon
            + (channel.m_ps == 2 ? QStringLiteral("S") : QStringLiteral("P")) + end;
    return text;
}

// Returns null unless the selection lies within the attribute arrays, has a valid group and has
// both a channel and an axis limit. InitData relies on this when it indexes m_analogMax. The
// pointer leads into the record's own list, so it is fetched afresh for each use and not kept.
const CAnaChannel* CAnaAxisSet::SelectedChannel() const
{
    if (!m_record)
        return nullptr;
    const CWaveShowAttr& attr = m_record->m_showAttr;
    const int s = attr.m_selAnalog;
    if (s < 0 || s >= CWaveShowAttr::MaxChannels)
        return nullptr;
    const int group = attr.m_anaGroup[s];
    if (group < 0 || group >= CWaveShowAttr::MaxChannels)
        return nullptr;
    // A selection beyond the record's channels (or its axis limits) has
    // nothing to describe.
    if (s >= m_record->m_analogs.size() || s >= m_record->m_analogMax.size())
        return nullptr;
    return &m_record->m_analogs.at(s);
}

void CAnaAxisSet::InitData()
{
    if (const CAnaChannel* channel = SelectedChannel()) {
        const int mode = m_record->m_showAttr.m_valueMode;
        m_LabelInfo->setText(ChannelInfoText(*channel, mode));
        const double r = m_record->m_analogMax.at(m_record->m_showAttr.m_selAnalog);
        m_EditMaxRaw->setText(Number(r));
        m_EditMinRaw->setText(Number(-r));
        m_EditMax->setText(Number(channel->RawToValue(mode, r)));
        // Converted from -r instead of negating Max, because a conversion with an offset does not
        // give mirrored values: with value = 2 * raw + 1 and r = 10, Max is 21 but Min is -19.
        m_EditMin->setText(Number(channel->RawToValue(mode, -r)));
    }
    m_EditMax->setFocus();
}

// Takes Max as the input and rewrites the other three fields, leaving Max as typed. Without a
// usable selection nothing changes.
void CAnaAxisSet::changeAxisRuler()
{
    const CAnaChannel* channel = SelectedChannel();
    if (!channel)
        return;
    const int mode = m_record->m_showAttr.m_valueMode;
    const double r = channel->ValueToRaw(mode, GetMaxValue());
    m_EditMaxRaw->setText(Number(r));
    m_EditMinRaw->setText(Number(-r));
    m_EditMin->setText(Number(channel->RawToValue(mode, -r)));
}

void CAnaAxisSet::languageChange()
{
    setWindowTitle(tr("Analogue Channel Coordinate Setting"));
    groupBox1->setTitle(tr("Channel Infomation"));
    m_LabelInfo->setText(QString());
    groupBox2->setTitle(tr("Coordinate Setting"));
    textLabel1_2->setText(tr("Max"));
    textLabel1_3->setText(tr("Raw Max"));
    textLabel1_4->setText(tr("Min"));
    textLabel1_5->setText(tr("Raw Min"));
    buttonOk->setText(tr("&OK"));
    buttonOk->setShortcut(QKeySequence(tr("Alt+O")));
    buttonCancel->setText(tr("&Cancel"));
    buttonCancel->setShortcut(QKeySequence(tr("Alt+C")));
}

void CAnaAxisSet::accept()
{
    QDialog::accept();
}

// Swallows the keys that reach the dialog, so Return in the Max field recomputes without also
// pressing a default button, and Escape does not close the dialog.
void CAnaAxisSet::keyPressEvent(QKeyEvent*)
{
}

bool CAnaAxisSet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_EditMax && event->type() == QEvent::FocusOut)
        changeAxisRuler();
    // The event is passed on, so the field still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}
