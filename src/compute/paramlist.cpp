/*
 * Reads and writes settings held as text in a list of groups, and converts typed values to and
 * from that text. A computation looks a key up and decodes the text it finds, or encodes a value
 * and stores it. Nothing here keeps state; the caller owns the list.
 */
#include "paramlist.h"

#include <QRegularExpression>

bool FindParamValue(const QList<ParamGroup>* list, const QString& key, QString& value)
{
    value.clear();
    if (!list)
        return false;
    for (const ParamGroup& group : *list) {
        for (const ParamItem& item : group.items) {
            if (item.key == key) {
                value = item.value;
                return true;
            }
        }
    }
    return false;
}

void StoreParamValue(QList<ParamGroup>* list, const QString& key, const QString& value,
                     const QString& groupFirst, const QString& groupSecond)
{
    if (!list)
        return;
    if (list->isEmpty()) {
        ParamGroup group;
        group.first = groupFirst;
        group.second = groupSecond;
        list->append(group);
    }
    // The step above guarantees that index 0 exists. A key found only in a later group is not
    // updated there: it gets a new item here, which FindParamValue then meets first.
    QList<ParamItem>& items = (*list)[0].items;
    for (ParamItem& item : items) {
        if (item.key == key) {
            item.value = value;
            return;
        }
    }
    ParamItem item;
    item.key = key;
    item.value = value;
    items.append(item);
}

QString ParamFromDouble(double value)
{
    // Digits past the sixth are lost on a round trip: 0.12345678 is stored as "0.123457".
    return QString::number(value, 'g', 6);
}

double ParamToDouble(const QString& text)
{
    return text.toDouble();
}

QString ParamFromInt(int value)
{
    return QString::number(value);
}

int ParamToInt(const QString& text)
{
    return text.toInt(nullptr, 10);
}

QString ParamFromSwitch(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

bool ParamIsOn(const QString& text)
{
    return text == QLatin1String("true");
}

QString ParamFromTime(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QDateTime ParamToTime(const QString& text)
{
    // Record times are wall-clock readings kept as UTC date-times; read in
    // local time, a time inside a daylight-saving gap would be lost and every
    // time would lie the zone's offset away from the record's.
    const QString trimmed = text.trimmed();
    // Trimming comes first because a leading space would match at 0 and leave an empty date.
    // "yyyy-MM-dd hh:mm:ss" splits at 10.
    const int split = trimmed.indexOf(QRegularExpression(QStringLiteral("[ T]")));
    const QDate date = QDate::fromString(split < 0 ? trimmed : trimmed.left(split), Qt::ISODate);
    // A date alone means midnight.
    const QTime time = split < 0 ? QTime(0, 0) : QTime::fromString(trimmed.mid(split + 1), Qt::ISODate);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

QString NumberedKey(const QString& key, int n)
{
    return QStringLiteral("%1%2").arg(key).arg(n);
}
