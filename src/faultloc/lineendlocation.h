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
    // Each channel's raw step (its a) in V or A: the size of the recorder
    // noise that a fault must stand clear of. 0: not known (no noise floor).
    double steps[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
};

// What a location run found. The texts that say it are fixed keys (the
// result file holds the key; LocationVerdictText translates it).
enum class LocationVerdict {
    Located,        // a distance on the line
    OutsideLine,    // a distance below -10 % or above 200 % of the line's length
    NoFaultCurrent, // no current that rises clearly above load and noise
    NoFaultVoltage, // the fault's voltage is not measurable
    Refused         // any other reason: no distance
};

// The key of a verdict that has one ("no fault current found", "no voltage
// during the fault", "outside the line"); empty for Located and Refused.
QString LocationVerdictKey(LocationVerdict verdict);
// A key as the user reads it, translated; any other text as it stands.
QString LocationVerdictText(const QString& key);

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
    LocationVerdict verdict = LocationVerdict::Refused;
};

// The six channels' values over the first segment: sample value on the
// primary side, times 1000 for a file unit kV or kA; the residual current as
// the sum of the phases. The line's channel numbers must lie inside the
// record. False with the reason when the record has no usable rate.
bool ReadLocatorSamples(const CComtradeFile& record, const LocatorLine& line,
                        LocatorSamples& samples, QString& error);

// Fault type and distance. False with the reason when no fault type is
// decided or no distance computed; result.verdict then says whether the
// record held no fault (its current or its voltage not clear of load and
// noise) or was refused otherwise. True with the verdict OutsideLine for a
// finite distance beyond the line; a distance that is not finite is never
// given.
bool LocateFault(const LocatorSamples& samples, const LocatorLine& line, LocatorResult& result,
                 QString& error);

// The line's constants checked as the location needs them: finite, and a
// length above 0. False with the reason otherwise.
bool CheckLineConstants(const LocatorLine& line, QString& error);

#endif // LINEENDLOCATION_H
