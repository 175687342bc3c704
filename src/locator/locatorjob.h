#ifndef LOCATORJOB_H
#define LOCATORJOB_H

#include <QString>
#include <vector>

#include "systemfrequency.h"

class CComtradeFile;

// One run of the outside fault locator on one record: the local channels
// and line constants from the record's recorder configuration, the fault
// type by the fault phase rule, the distance by the single-ended location,
// and the result file beside the record.

// What the record's recorder configuration says about the line.
struct LocatorLine
{
    QString name;
    // 1-based channel numbers of Ua, Ub, Uc, Ia, Ib, Ic.
    int channels[6] = {0, 0, 0, 0, 0, 0};
    double r1 = 0.0, x1 = 0.0, r0 = 0.0, x0 = 0.0, length = 0.0;
};

// The samples of the first segment, primary side, volts and amperes.
struct LocatorSamples
{
    unsigned int count = 0;
    unsigned int rate = 0;
    double systemHz = SystemFrequency::kDefaultHz; // the record's (CComtradeFile::SystemHz)
    std::vector<double> rows[6]; // ua, ub, uc, ia, ib, ic
    std::vector<double> i0;      // ia + ib + ic
};

struct LocatorResult
{
    QString lineName;
    double distance = 0.0;
    double percent = 0.0;
    QString faultType;
    double inceptionMs = 0.0;
    QString cfgName;
};

// The line of the recorder configuration: channels from the analogue
// entries with type numbers 1-3 (Ua, Ub, Uc) and 5-7 (Ia, Ib, Ic), the
// first entry of each number counting; constants from the first
// line-current component's parameters R1, X1, R0, X0 and Length. False with
// the reason when something is missing or unusable.
bool ReadLocatorLine(const CComtradeFile& record, LocatorLine& line, QString& error);

// The six channels' values over the first segment: sample value on the
// primary side, times 1000 for a file unit kV or kA; the residual current as
// the sum of the phases.
bool ReadLocatorSamples(const CComtradeFile& record, const LocatorLine& line,
                        LocatorSamples& samples, QString& error);

// Fault type and distance. False with the reason when no fault type is
// decided or no distance computed.
bool LocateFault(const LocatorSamples& samples, const LocatorLine& line, LocatorResult& result,
                 QString& error);

// The result file's text: a declaration and the root "FaultLocation" with
// one child per result element, each with its "value" (and "unit").
QByteArray ResultDocument(const LocatorResult& result);

// The whole run on the configuration file: 0 when the result file was
// written, 1 otherwise (the reason on stderr).
int RunLocatorJob(const QString& cfgPath);

#endif // LOCATORJOB_H
