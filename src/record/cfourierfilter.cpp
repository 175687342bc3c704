#include "cfourierfilter.h"

#include "cuiseam.h"

#include <QObject>
#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kDegPerRad = 57.29577951308232;
// The 120 degree rotation operator is taken as (-0.5, 0.866); the sequence
// results of existing reports were computed with this rounded value.
constexpr double kRotIm = 0.866;

// Every failure of the filter is reported in one information box.
void ShowInfo(const QString& text)
{
    ShowMessage(nullptr, CUiSeam::Information, QStringLiteral("Info"), text);
}

// Turns the sine and cosine correlation sums of one window into the four
// outputs at index i. The real part comes from the sine sum, the imaginary
// part from the cosine sum; both are scaled to RMS.
inline void WritePhasor(double sSin, double sCos, unsigned int n, std::size_t i, double* re,
                        double* im, double* rms, double* angle)
{
    const double r = ((2.0 * sSin) / n) / kSqrt2;
    const double m = ((2.0 * sCos) / n) / kSqrt2;
    re[i] = r;
    im[i] = m;
    rms[i] = std::sqrt(r * r + m * m);
    angle[i] = std::atan2(m, r) * kDegPerRad;
}

// Outputs 0 .. min(n, count) - 1 start at zero; the ones that have a full
// window one cycle later take its values afterwards (CopyFirstCycle).
void ZeroFirstCycle(unsigned int n, unsigned int count, double* re, double* im, double* rms,
                    double* angle)
{
    const unsigned int end = std::min(n, count);
    std::fill(re, re + end, 0.0);
    std::fill(im, im + end, 0.0);
    std::fill(rms, rms + end, 0.0);
    std::fill(angle, angle + end, 0.0);
}

void CopyFirstCycle(unsigned int n, unsigned int count, double* re, double* im, double* rms,
                    double* angle)
{
    for (std::size_t i = 0; i < n && std::size_t(n) + i < count; ++i) {
        re[i] = re[n + i];
        im[i] = im[n + i];
        rms[i] = rms[n + i];
        angle[i] = angle[n + i];
    }
}

} // namespace

void FreeWaveResults(WaveData& data)
{
    const unsigned int count = std::min<unsigned int>(data.resultCount, WaveData::kMaxResults);
    for (unsigned int k = 0; k < count; ++k) {
        delete[] data.result[k];
        data.result[k] = nullptr;
    }
    data.resultCount = 0;
    data.resultLength = 0;
}

CFourierFilter::CFourierFilter() = default;

CFourierFilter::~CFourierFilter()
{
    delete[] m_cos;
    delete[] m_sin;
}

bool CFourierFilter::InitTable(const WaveData& data, unsigned int order)
{
    if (order == 0) {
        ShowInfo(QObject::tr("The Order Of Harmonic Sholud Be Greater Than 0"));
        return false;
    }
    m_cycleLen = CycleLengthOf(data.rate, data.systemHz);
    if (m_cycleLen == 0) {
        ShowInfo(QObject::tr("Smapling Data Reading Error"));
        return false;
    }
    if (m_cycleLen > 2 && order > m_cycleLen / 3) {
        ShowInfo(QObject::tr("The Order Of Harmonic Sholud Be Less Than nn"));
        return false;
    }
    m_step = kTwoPi / m_cycleLen;

    delete[] m_cos;
    delete[] m_sin;
    m_tableLen = 0;
    m_cos = new (std::nothrow) double[m_cycleLen];
    m_sin = new (std::nothrow) double[m_cycleLen];
    if (!m_cos || !m_sin) {
        ShowInfo(QObject::tr("Out of Memory"));
        return false;
    }
    const double perSample = m_step * order;
    for (unsigned int i = 0; i < m_cycleLen; ++i) {
        const double a = perSample * i;
        m_cos[i] = std::cos(a);
        m_sin[i] = std::sin(a);
    }
    m_tableLen = m_cycleLen;
    return true;
}

// A failed set-up stores the new cycle length but keeps the old tables; they
// must not be read with the new length.
bool CFourierFilter::tablesReady() const
{
    return m_cos && m_sin && m_cycleLen > 0 && m_tableLen == m_cycleLen;
}

bool CFourierFilter::Dft(unsigned int count, const double* input, double* re, double* im,
                         double* rms, double* angle)
{
    if (!input || !tablesReady() || !re || !im || !rms || !angle) {
        ShowInfo(QObject::tr("input error"));
        return false;
    }
    const unsigned int n = m_cycleLen;
    ZeroFirstCycle(n, count, re, im, rms, angle);
    for (std::size_t i = n; i < count; ++i) {
        const double* window = input + (i - n);
        double sSin = 0.0;
        double sCos = 0.0;
        for (unsigned int j = 0; j < n; ++j) {
            sSin += window[j] * m_sin[j];
            sCos += window[j] * m_cos[j];
        }
        WritePhasor(sSin, sCos, n, i, re, im, rms, angle);
    }
    CopyFirstCycle(n, count, re, im, rms, angle);
    return true;
}

// With T[q] = cos(q a) + j sin(q a) the window sum of output i is
// C(i) = sum over q of x[i - N + q] T[q], whose real part is the cosine sum
// and imaginary part the sine sum. Since T is periodic in N, indexing every
// sample by its place in the cycle grid (i0 = N, 2N, ...) gives
//   C(i0 + r) = (S(r) + P(r)) * conj(T[r]),
// S(r) = sum over q = r .. N-1 of x[i0 - N + q] T[q]   (tail of the last cycle)
// P(r) = sum over q = 0 .. r-1 of x[i0 + q] T[q]       (head of this cycle).
// S is built backwards once per cycle, P grows by one term per sample, so a
// sample costs a fixed number of operations whatever N is, and both partial
// sums hold only samples of the current window: no rounding is carried from
// samples that have left it, which a plain recursive update would do.
bool CFourierFilter::SlidingDft(unsigned int count, const double* input, double* re, double* im,
                                double* rms, double* angle)
{
    if (!input || !tablesReady() || !re || !im || !rms || !angle) {
        ShowInfo(QObject::tr("input error"));
        return false;
    }
    const unsigned int n = m_cycleLen;
    const double* cs = m_cos;
    const double* sn = m_sin;
    ZeroFirstCycle(n, count, re, im, rms, angle);
    for (std::size_t i0 = n; i0 < count; i0 += n) {
        const std::size_t len = std::min<std::size_t>(n, count - i0);
        const double* prev = input + (i0 - n);
        const double* cur = input + i0;

        // Tail sums of the previous cycle, parked in this block's real and
        // imaginary outputs until each output is written.
        double tailCos = 0.0;
        double tailSin = 0.0;
        std::size_t q = n;
        while (q > len) {
            --q;
            tailCos += prev[q] * cs[q];
            tailSin += prev[q] * sn[q];
        }
        while (q > 0) {
            --q;
            tailCos += prev[q] * cs[q];
            tailSin += prev[q] * sn[q];
            re[i0 + q] = tailCos;
            im[i0 + q] = tailSin;
        }

        double headCos = 0.0;
        double headSin = 0.0;
        for (std::size_t r = 0; r < len; ++r) {
            const double c = re[i0 + r] + headCos;
            const double s = im[i0 + r] + headSin;
            // Rotate back to the window's own start: (c + js)(cos - j sin).
            const double sCos = c * cs[r] + s * sn[r];
            const double sSin = s * cs[r] - c * sn[r];
            WritePhasor(sSin, sCos, n, i0 + r, re, im, rms, angle);
            headCos += cur[r] * cs[r];
            headSin += cur[r] * sn[r];
        }
    }
    CopyFirstCycle(n, count, re, im, rms, angle);
    return true;
}

bool CFourierFilter::ChannelCompute(WaveData& data, unsigned int order)
{
    if (!InitTable(data, order)) {
        data.resultCount = 0;
        data.resultLength = 0;
        return false;
    }
    data.resultCount = 4;
    data.resultLength = data.samples;
    for (int k = 0; k < 4; ++k) {
        data.result[k] = new (std::nothrow) double[data.samples]();
        if (!data.result[k]) {
            ShowInfo(QObject::tr("Out of Memory"));
            return false;
        }
    }
    return SlidingDft(data.samples, data.input[0], data.result[0], data.result[1],
                      data.result[2], data.result[3]);
}

bool CFourierFilter::SequenceCompute(WaveData& data)
{
    if (!InitTable(data, 1)) {
        data.resultCount = 0;
        data.resultLength = 0;
        return false;
    }
    if (data.numic == 3) {
        data.resultCount = 24;
    } else if (data.numic == 4) {
        data.resultCount = 28;
    } else {
        ShowInfo(QObject::tr("Error") + QStringLiteral(":wave_data.numic"));
        data.resultCount = 0;
        data.resultLength = 0;
        return false;
    }
    data.resultLength = data.samples;
    for (unsigned int k = 0; k < data.resultCount; ++k) {
        data.result[k] = new (std::nothrow) double[data.samples]();
        if (!data.result[k]) {
            ShowInfo(QObject::tr("Out of Memory"));
            return false;
        }
    }

    double** out = data.result;
    for (int p = 0; p < 3; ++p) {
        if (!SlidingDft(data.samples, data.input[p], out[4 * p], out[4 * p + 1],
                        out[4 * p + 2], out[4 * p + 3]))
            return false;
    }

    for (std::size_t i = 0; i < data.samples; ++i) {
        const double aRe = out[0][i], aIm = out[1][i];
        const double bRe = out[4][i], bIm = out[5][i];
        const double cRe = out[8][i], cIm = out[9][i];
        const double sumRe = bRe + cRe;
        const double sumIm = bIm + cIm;
        const double diffRe = bRe - cRe;
        const double diffIm = bIm - cIm;

        const double posRe = (aRe - 0.5 * sumRe - kRotIm * diffIm) / 3;
        const double posIm = (aIm - 0.5 * sumIm + kRotIm * diffRe) / 3;
        const double negRe = (aRe - 0.5 * sumRe + kRotIm * diffIm) / 3;
        const double negIm = (aIm - 0.5 * sumIm - kRotIm * diffRe) / 3;
        const double zeroRe = aRe + bRe + cRe;
        const double zeroIm = aIm + bIm + cIm;

        const double parts[3][2] = {{posRe, posIm}, {negRe, negIm}, {zeroRe, zeroIm}};
        for (int s = 0; s < 3; ++s) {
            double** series = out + 12 + 4 * s;
            const double r = parts[s][0];
            const double m = parts[s][1];
            series[0][i] = r;
            series[1][i] = m;
            series[2][i] = std::sqrt(r * r + m * m);
            series[3][i] = std::atan2(m, r) * kDegPerRad;
        }
    }

    if (data.numic == 4)
        return SlidingDft(data.samples, data.input[3], out[24], out[25], out[26], out[27]);
    return true;
}

unsigned int CFourierFilter::CycleLengthOf(int rate, double systemHz)
{
    // A negative rate cannot come from a record; it is refused like a rate
    // too low for one sample per cycle instead of being read as a huge one.
    const unsigned int r = rate < 0 ? 0u : unsigned(rate);
    return unsigned(SystemFrequency::FilterCycleSamples(r, systemHz));
}

bool CFourierFilter::AcceptsRate(int rate, unsigned int order, double systemHz)
{
    const unsigned int n = CycleLengthOf(rate, systemHz);
    return order > 0 && n > 0 && !(n > 2 && order > n / 3);
}

double CFourierFilter::GetAngle(const double& y, const double& x)
{
    double a = std::atan2(y, x) * kDegPerRad;
    if (a < 0.0)
        a += 360.0;
    // A tiny negative angle would round up to a full turn.
    if (a >= 360.0)
        a -= 360.0;
    return a;
}

bool CFourierFilter::PhasorSeries(const double* input, unsigned int count, int rate,
                                  unsigned int order, double* re, double* im, double* rms,
                                  double* angle, double systemHz)
{
    CFourierFilter filter;
    WaveData data;
    data.rate = rate;
    data.systemHz = systemHz;
    if (!filter.InitTable(data, order))
        return false;
    return filter.SlidingDft(count, input, re, im, rms, angle);
}
