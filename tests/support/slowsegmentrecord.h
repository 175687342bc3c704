#ifndef SLOWSEGMENTRECORD_H
#define SLOWSEGMENTRECORD_H

// A record set stored as fault recorders store one: BINARY, fast segments
// at 3200 Hz with slow ones at 50 Hz (one sample a cycle) between and after
// them, end samples as running sums, a voltage in kV and a current in A,
// each channel with its own a and b, two status channels. Header only.
//
// Segments (samples, time each lasts = samples / rate):
//   0: 3200 Hz, 640 samples   200 ms
//   1:   50 Hz,  10 samples   200 ms
//   2: 3200 Hz, 640 samples   200 ms
//   3:   50 Hz,  10 samples   the last: 9 x 20 = 180 ms to its last sample
// The first sample is 100 ms before the trigger. "Trip" switches to 1 at
// sample kTripSample, 320 samples (100 ms) into segment 2: 200 + 200 + 100
// - 100 = 400 ms after the trigger. "Reclose" switches to 1 at sample
// kRecloseSample, the sixth sample of segment 3: 600 + 5 x 20 - 100 = 600 ms.

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QString>
#include <QVector>
#include <cmath>

#include "ccomtradefile.h"
#include "cwavetoolenv.h"

namespace SlowSegments {

constexpr int kSegments = 4;
constexpr double kRates[kSegments] = {3200.0, 50.0, 3200.0, 50.0};
constexpr int kCounts[kSegments] = {640, 10, 640, 10};
constexpr int kTotal = 1300;
constexpr int kTripSample = 640 + 10 + 320;
constexpr int kRecloseSample = 640 + 10 + 640 + 5;
constexpr int kTripMs = 400;
constexpr int kRecloseMs = 600;

// Raw values: a 50 Hz sine in the fast segments, the cycle's amplitude
// (stepping by 10 a sample) in the slow ones.
inline int RawAt(int channel, int s)
{
    const double peak = channel == 0 ? 8000.0 : 3000.0;
    int start = 0;
    for (int k = 0; k < kSegments; ++k) {
        if (s < start + kCounts[k]) {
            const int i = s - start;
            if (kRates[k] <= 50.0)
                return int(peak) + 10 * i + 100 * channel;
            return int(std::lround(peak * std::sin(2.0 * M_PI * 50.0 * i / kRates[k])));
        }
        start += kCounts[k];
    }
    return 0;
}

inline int StateAt(int channel, int s)
{
    return s >= (channel == 0 ? kTripSample : kRecloseSample) ? 1 : 0;
}

// The .CFG text.
inline QByteArray CfgText()
{
    QByteArray cfg = "Sub A,7,1999\r\n4,2A,2D\r\n"
                     "1,Ua,A,Line 1,kV,0.0125,0.05,0,-32767,32767,110,0.1,P\r\n"
                     "2,Ia,A,Line 1,A,0.002,-0.01,0,-32767,32767,600,5,P\r\n"
                     "1,Trip,,Line 1,0\r\n2,Reclose,,Line 1,0\r\n"
                     "50\r\n4\r\n";
    int end = 0;
    for (int k = 0; k < kSegments; ++k) {
        end += kCounts[k];
        cfg += QByteArray::number(int(kRates[k])) + "," + QByteArray::number(end) + "\r\n";
    }
    cfg += "12/03/2021,10:00:00.000000\r\n12/03/2021,10:00:00.100000\r\nBINARY\r\n1\r\n";
    return cfg;
}

// The .DAT bytes; each sample stamped with its time in microseconds.
inline QByteArray DatBytes()
{
    QByteArray dat;
    QDataStream out(&dat, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    int s = 0;
    double t = 0.0;
    for (int k = 0; k < kSegments; ++k) {
        for (int i = 0; i < kCounts[k]; ++i, ++s) {
            out << qint32(s + 1) << qint32(t + i * 1.0e6 / kRates[k]) << qint16(RawAt(0, s))
                << qint16(RawAt(1, s)) << quint16(StateAt(0, s) | (StateAt(1, s) << 1));
        }
        t += kCounts[k] * 1.0e6 / kRates[k];
    }
    return dat;
}

// Writes base.CFG and base.DAT into the folder; false when a file could
// not be written.
inline bool Write(const QString& folder, const QString& base)
{
    const QString stem = folder + QLatin1Char('/') + base;
    QFile cfg(stem + QStringLiteral(".CFG"));
    QFile dat(stem + QStringLiteral(".DAT"));
    const QByteArray cfgText = CfgText();
    const QByteArray datBytes = DatBytes();
    return cfg.open(QIODevice::WriteOnly) && cfg.write(cfgText) == cfgText.size()
        && dat.open(QIODevice::WriteOnly) && dat.write(datBytes) == datBytes.size();
}

// Writes the set as base "rec" into the folder and opens it, its slow
// segments unfolded or not (the environment's flag is put back after).
// False, with the reason in the record's last error, when it fails.
inline bool Open(CComtradeFile& rec, const QString& folder, bool unfold)
{
    if (!Write(folder, QStringLiteral("rec"))) {
        rec.m_lastError = QStringLiteral("cannot write the record into ") + folder;
        return false;
    }
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const bool saved = env->m_extensive;
    env->m_extensive = unfold;
    const bool opened = rec.OpenFile(folder + QLatin1Char('/'), QStringLiteral("rec.DAT"));
    env->m_extensive = saved;
    return opened;
}

} // namespace SlowSegments

#endif // SLOWSEGMENTRECORD_H
