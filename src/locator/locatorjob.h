#ifndef LOCATORJOB_H
#define LOCATORJOB_H

#include <QString>
#include <vector>

#include "lineendlocation.h"

class CComtradeFile;

// One run of the outside fault locator on one record: the local channels
// and line constants from the record's recorder configuration, then the
// single-ended location of lineendlocation.h, and the result file beside
// the record.

// The line of the recorder configuration: channels from the analogue
// entries with type numbers 1-3 (Ua, Ub, Uc) and 5-7 (Ia, Ib, Ic), the
// first entry of each number counting; constants from the first
// line-current component's parameters R1, X1, R0, X0 and Length. False with
// the reason when something is missing or unusable.
bool ReadLocatorLine(const CComtradeFile& record, LocatorLine& line, QString& error);

// The result file's text: a declaration and the root "FaultLocation" with
// one child per result element, each with its "value" (and "unit"). The
// distance and its percentage stand only for a located fault (also one
// outside the line) and only as finite numbers; "Location_remark" holds the
// verdict's key when it has one ("outside the line", or why no fault was
// found, the file then holding no distance).
QByteArray ResultDocument(const LocatorResult& result);

// The whole run on the configuration file: 0 when a distance was written
// to the result file, 1 otherwise (the reason on stderr; for a record
// without a fault also in the result file, which then holds no distance).
int RunLocatorJob(const QString& cfgPath);

#endif // LOCATORJOB_H
