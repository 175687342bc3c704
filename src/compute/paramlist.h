#ifndef PARAMLIST_H
#define PARAMLIST_H

#include <QDateTime>
#include <QList>
#include <QString>

#include "paramgroup.h"

// Parameter lists as every computation reads and writes them.
//
// A computation takes its settings from a list of groups of key/value items
// and hands settings and results back in such a list. Each computation class
// keeps its own pair of wrapper functions (CBaseCompute::FindParam and
// SaveParam, the GetParamValue / SetParamValue pairs of the others) that
// differ only in the group name the store writes into an empty list; the
// wrappers call the two functions below with their class's tr() texts.
//
// Keys are compared as whole texts, case-sensitive.

// Source text of the organisation name that an empty list's new group takes
// as its second name part; each class passes it through its own tr().
constexpr char kParamOrganisation[] = "HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD";

// Lookup: the value of the first item with the key, searching every group in
// order. False, with value emptied, when no group holds the key. A null list
// holds nothing.
bool FindParamValue(const QList<ParamGroup>* list, const QString& key, QString& value);

// Store: writes into the first group only. An empty list first gets one
// group named groupFirst / groupSecond (empty comment); an item with the key
// keeps its place and takes the value, otherwise a new item (empty comment)
// is appended to that group. Nothing happens for a null list.
void StoreParamValue(QList<ParamGroup>* list, const QString& key, const QString& value,
                     const QString& groupFirst, const QString& groupSecond);

// ---- Value encodings ----

// A real number: 'g' format, 6 significant digits (5.5 -> "5.5",
// 1234567 -> "1.23457e+06").
QString ParamFromDouble(double value);
// toDouble; a text that does not parse gives 0.
double ParamToDouble(const QString& text);

// An integer in decimal.
QString ParamFromInt(int value);
// toInt in base 10; a text that does not parse gives 0.
int ParamToInt(const QString& text);

// A switch: "true" or "false".
QString ParamFromSwitch(bool on);
// On only for exactly "true"; "True", "1" and anything else are off.
bool ParamIsOn(const QString& text);

// A date and time as "yyyy-MM-dd hh:mm:ss.zzz".
QString ParamFromTime(const QDateTime& time);
// The ISO date-time reading (a space or a T between date and time), as a
// record time: a UTC date-time holding the wall-clock reading.
QDateTime ParamToTime(const QString& text);

// A numbered key: the key text directly followed by the decimal number
// ("Output Page", 3 -> "Output Page3").
QString NumberedKey(const QString& key, int n);

#endif // PARAMLIST_H
