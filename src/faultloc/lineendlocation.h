#ifndef LINEENDLOCATION_H
#define LINEENDLOCATION_H

#include <QString>
#include <vector>

#include "systemfrequency.h"

class CComtradeFile;

// One single-ended location of a line from the record of its end, as both
// the outside locator and the fault report run it: the line's six channels
// on the primary side, the fault type by the fault phase rule with ratings
// taken from the record's first cycle, and the distance by the single-ended
// location. One body, so the two always agree.

// A line to locate: its name, channels and constants.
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
    // Ohms: |corrected loop impedance| of a phase loop; of an earth loop its
    // apparent impedance |U / (I + k0 3I0)|.
    double impedance = 0.0;
    // Fault-type code 1..10 and its name.
    int faultCode = 0;
    QString faultType;
    double inceptionMs = 0.0;
    QString cfgName;
};

// The six channels' values over the first segment: sample value on the
// primary side, times 1000 for a file unit kV or kA; the residual current as
// the sum of the phases. The line's channel numbers must lie inside the
// record. False with the reason when the record has no usable rate.
bool ReadLocatorSamples(const CComtradeFile& record, const LocatorLine& line,
                        LocatorSamples& samples, QString& error);

// Fault type and distance. False with the reason when no fault type is
// decided or no distance computed.
bool LocateFault(const LocatorSamples& samples, const LocatorLine& line, LocatorResult& result,
                 QString& error);

// The line's constants checked as the location needs them: finite, and a
// length above 0. False with the reason otherwise.
bool CheckLineConstants(const LocatorLine& line, QString& error);

#endif // LINEENDLOCATION_H
