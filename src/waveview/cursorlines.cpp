/*
 * Turns a pixel or sample index into a cursor line's stored sample and time. PlaceAtX goes through
 * IndexAtX to PlaceAt, and both PlaceAt and Settle pass the index through LimitStored before
 * deriving the time.
 */
#include "cursorlines.h"

#include <cmath>

#include "ccomtradefile.h"

namespace CursorLines {

namespace {

// A stored sample index limited to the record, fraction kept; the index
// truncated is a sample of the record.
double LimitStored(const CComtradeFile& record, double stored)
{
    const int total = record.TotalSamples();
    if (total < 1 || !std::isfinite(stored) || stored < 0.0)
        return 0.0;
    // With 1000 samples, 999.1 is kept and truncates to 999, while 1000.0 becomes 999.
    if (stored >= double(total))
        return double(total - 1);
    return stored;
}

} // namespace

double IndexAtX(const CComtradeFile& record, int x)
{
    const int total = record.TotalSamples();
    if (total < 1)
        return 0.1;
    double sample = record.XToSample(x);
    if (sample > total - 1)
        sample = record.XToSample(record.SampleToX(total - 1));
    // The tenth carries a position just under a whole sample over it: 41.95 becomes 42.05 and
    // truncates to 42.
    return sample + 0.1;
}

void PlaceAt(CComtradeFile& record, int line, double index)
{
    if (line != LineB && line != LineC)
        return;
    const double stored = LimitStored(record, index);
    const double time = record.SampleToTime(int(stored));
    CWaveShowAttr& attr = record.m_showAttr;
    // Sample and time are both stored before the signal, so its receivers read a matching pair.
    if (line == LineB) {
        attr.m_lineBSample = stored;
        attr.m_lineBTime = time;
        record.EmitLineBChanged();
    } else {
        attr.m_lineCSample = stored;
        attr.m_lineCTime = time;
        record.EmitLineCChanged();
    }
}

void PlaceAtX(CComtradeFile& record, int line, int x)
{
    PlaceAt(record, line, IndexAtX(record, x));
}

// Emits no signal, unlike PlaceAt; a caller that needs a refresh has to start it.
void Settle(CComtradeFile& record)
{
    CWaveShowAttr& attr = record.m_showAttr;
    attr.m_lineBSample = LimitStored(record, attr.m_lineBSample);
    attr.m_lineBTime = record.SampleToTime(int(attr.m_lineBSample));
    attr.m_lineCSample = LimitStored(record, attr.m_lineCSample);
    attr.m_lineCTime = record.SampleToTime(int(attr.m_lineCSample));
}

} // namespace CursorLines
