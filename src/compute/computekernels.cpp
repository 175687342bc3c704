#include "computekernels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "safecast.h"
#include "widevectors.h"

namespace ComputeKernels {

namespace {

// A fraction a / (a + b) of two magnitudes; 0 when both are 0.
double Fraction(double a, double b)
{
    const double sum = a + b;
    return sum == 0.0 ? 0.0 : a / sum;
}

// Milliseconds of a date-time on one fixed axis.
double Millis(const QDateTime& t)
{
    return double(t.toMSecsSinceEpoch());
}

} // namespace

// ---- ValueAt ----

double ValueAt(const double* x, qint64 c, double p)
{
    if (c < 1 || !x)
        return 0.0;
    if (!(p > 0.0))
        return x[0]; // before the first sample, and a p that is not a number
    const double last = double(c - 1);
    if (p >= last)
        return x[c - 1];
    const double whole = std::floor(p);
    if (whole == p)
        return x[qint64(whole)];
    if (c < 4) {
        // Through all c samples (a line or a parabola).
        double value = 0.0;
        for (qint64 m = 0; m < c; ++m) {
            double weight = 1.0;
            for (qint64 j = 0; j < c; ++j) {
                if (j != m)
                    weight *= (p - double(j)) / double(m - j);
            }
            value += weight * x[m];
        }
        return value;
    }
    // The four nodes base .. base + 3, centred on p where the segment allows.
    const qint64 base = std::min(std::max<qint64>(qint64(whole) - 1, 0), c - 4);
    const double u = p - double(base);
    const double w0 = -(u - 1.0) * (u - 2.0) * (u - 3.0) / 6.0;
    const double w1 = u * (u - 2.0) * (u - 3.0) / 2.0;
    const double w2 = -u * (u - 1.0) * (u - 3.0) / 2.0;
    const double w3 = u * (u - 1.0) * (u - 2.0) / 6.0;
    const double* n = x + base;
    return w0 * n[0] + w1 * n[1] + w2 * n[2] + w3 * n[3];
}

// ---- FixedDelay ----

FixedDelay::FixedDelay(double delay)
    : m_delay(delay), m_whole(false), m_offset(0), m_w{0.0, 0.0, 0.0, 0.0}
{
    const double whole = std::floor(delay);
    if (!std::isfinite(delay) || std::fabs(whole) > 1e15) {
        // No node to read: every k goes to ValueAt.
        m_offset = -(qint64(1) << 62);
        return;
    }
    m_whole = whole == delay;
    if (m_whole) {
        m_offset = qint64(whole);
        return;
    }
    // The nodes floor(p) - 1 .. floor(p) + 2 of p = k + delay, as ValueAt
    // takes them away from the ends; u = p - first node.
    m_offset = qint64(whole) - 1;
    const double u = delay - whole + 1.0;
    m_w[0] = -(u - 1.0) * (u - 2.0) * (u - 3.0) / 6.0;
    m_w[1] = u * (u - 2.0) * (u - 3.0) / 2.0;
    m_w[2] = -u * (u - 1.0) * (u - 3.0) / 2.0;
    m_w[3] = u * (u - 1.0) * (u - 2.0) / 6.0;
}

void FixedDelay::InsideRange(qint64 c, qint64& from, qint64& to) const
{
    // Nodes base .. base + last with base = k + m_offset.
    const qint64 last = m_whole ? 0 : 3;
    from = 0;
    to = 0;
    if (m_offset <= -(qint64(1) << 62) || c <= last)
        return;
    from = std::max<qint64>(0, -m_offset);
    to = std::max(from, c - last - m_offset);
}

void FixedDelay::ClampInside(const double* x, qint64 c, qint64 from, qint64 to, qint64& inFrom,
                             qint64& inTo) const
{
    InsideRange(c, inFrom, inTo);
    if (!x)
        inFrom = inTo = to;
    inFrom = std::min(to, std::max(from, inFrom));
    inTo = std::max(inFrom, std::min(to, inTo));
}

namespace {

// The loops of a fixed delay over samples whose nodes all lie inside the
// series, built for wide vectors too. The sums are formed in the same order
// either way, so both give the same values bit for bit.

QUILL_WIDE_VECTORS
void CubicRange(const double* n, qint64 count, double w0, double w1, double w2, double w3,
                double* o)
{
    for (qint64 j = 0; j < count; ++j)
        o[j] = w0 * n[j] + w1 * n[j + 1] + w2 * n[j + 2] + w3 * n[j + 3];
}

QUILL_WIDE_VECTORS
void AddWholeChanges(const double* xk, const double* n, qint64 count, double factor, double* o)
{
    for (qint64 j = 0; j < count; ++j)
        o[j] += std::abs(xk[j] - n[j]) * factor;
}

QUILL_WIDE_VECTORS
void AddCubicChanges(const double* xk, const double* n, qint64 count, double w0, double w1,
                     double w2, double w3, double factor, double* o)
{
    for (qint64 j = 0; j < count; ++j)
        o[j] += std::abs(xk[j] - (w0 * n[j] + w1 * n[j + 1] + w2 * n[j + 2] + w3 * n[j + 3]))
                * factor;
}

} // namespace

void FixedDelay::AtRange(const double* x, qint64 c, qint64 from, qint64 to, double* out) const
{
    if (to <= from)
        return;
    qint64 inFrom = to;
    qint64 inTo = to;
    ClampInside(x, c, from, to, inFrom, inTo);
    for (qint64 k = from; k < inFrom; ++k)
        out[k - from] = At(x, c, k);
    double* o = out + (inFrom - from);
    const qint64 count = inTo - inFrom;
    const double* n = count > 0 ? x + (inFrom + m_offset) : x;
    if (m_whole)
        std::copy(n, n + count, o);
    else
        CubicRange(n, count, m_w[0], m_w[1], m_w[2], m_w[3], o);
    for (qint64 k = inTo; k < to; ++k)
        out[k - from] = At(x, c, k);
}

void FixedDelay::AddChangeRange(const double* x, qint64 c, qint64 from, qint64 to,
                                double factor, double* out) const
{
    if (to <= from || !x)
        return;
    qint64 inFrom = to;
    qint64 inTo = to;
    ClampInside(x, c, from, to, inFrom, inTo);
    for (qint64 k = from; k < inFrom; ++k)
        out[k - from] += std::abs(x[k] - At(x, c, k)) * factor;
    double* o = out + (inFrom - from);
    const qint64 count = inTo - inFrom;
    const double* xk = x + inFrom;
    const double* n = count > 0 ? x + (inFrom + m_offset) : x;
    if (m_whole)
        AddWholeChanges(xk, n, count, factor, o);
    else
        AddCubicChanges(xk, n, count, m_w[0], m_w[1], m_w[2], m_w[3], factor, o);
    for (qint64 k = inTo; k < to; ++k)
        out[k - from] += std::abs(x[k] - At(x, c, k)) * factor;
}

// ---- WindowSums ----

void WindowSumsFrom(const double* values, int count, int window, double* sums)
{
    if (window < 1 || count <= window || !values || !sums)
        return;
    // As WindowSums walks: the window before e = i0 + r is the tail of the
    // block before i0 from its sample r on, summed backwards, plus the first
    // r samples from i0, summed forwards.
    for (int i0 = window; i0 < count; i0 += window) {
        const int len = std::min(window, count - i0);
        const double* prev = values + (i0 - window);
        double tail = 0.0;
        for (int q = window - 1; q >= len; --q)
            tail += prev[q];
        for (int q = len - 1; q >= 0; --q) {
            tail += prev[q];
            sums[i0 + q] = tail;
        }
        double head = 0.0;
        for (int r = 0; r < len; ++r) {
            sums[i0 + r] += head;
            head += values[i0 + r];
        }
    }
}

WindowSums::WindowSums(const double* values, int count, int window, bool squared)
    : m_values(values),
      m_count(std::max(0, count)),
      m_window(std::max(1, window)),
      m_squared(squared)
{
}

double WindowSums::Value(int k) const
{
    const double v = m_values[k];
    return m_squared ? v * v : v;
}

void WindowSums::EnterBlock(int block)
{
    m_block = block;
    m_head = 0.0;
    m_headLength = 0;
    if (block < 0)
        return;
    // Tails of the block, summed from its end backwards.
    m_tails.resize(m_window);
    const int first = block * m_window;
    double sum = 0.0;
    for (int h = m_window - 1; h >= 0; --h) {
        sum += Value(first + h);
        m_tails[h] = sum;
    }
}

double WindowSums::Sum(int e)
{
    e = std::max(0, std::min(e, m_count));
    // The window is the tail of block b from sample h on plus the first h
    // samples of block b + 1; before the first full window there is no
    // tail (b = -1) and the head is the first e samples. The next window of
    // a walk is found without a division.
    const int start = e - m_window;
    int block;
    int h;
    if (e == m_lastE + 1 && start > 0) {
        block = m_lastBlock;
        h = m_lastH + 1;
        if (h == m_window) {
            h = 0;
            ++block;
        }
    } else {
        block = start < 0 ? -1 : start / m_window;
        h = start < 0 ? e : start % m_window;
    }
    m_lastE = e;
    m_lastBlock = block;
    m_lastH = h;
    if (block != m_block || h < m_headLength)
        EnterBlock(block);
    const int headStart = (block + 1) * m_window;
    while (m_headLength < h) {
        m_head += Value(headStart + m_headLength);
        ++m_headLength;
    }
    const double tail = block < 0 ? 0.0 : m_tails[h];
    return tail + m_head;
}

// ---- RmsAngle ----

void RmsAngle(const double* x, int c, int R, double* r, double* phi, double hz)
{
    const int w = SystemFrequency::CycleSamples(R, hz);
    if (w <= 0 || c <= 0 || !x || !r || !phi)
        return;
    WindowSums squares(x, c, w, true);
    // The latest sample j >= 1 with x(j) * x(j-1) <= 0, i.e. a crossing
    // between j - 1 and j; remembered as the walk goes instead of searched.
    int crossing = -1;
    for (int j = 1; j < std::min(w, c); ++j) {
        if (x[j] * x[j - 1] <= 0.0)
            crossing = j;
    }
    for (int i = w; i < c; ++i) {
        if (x[i] * x[i - 1] <= 0.0)
            crossing = i;
        r[i] = std::sqrt(std::max(0.0, squares.Sum(i) / w));
        const int k = i - crossing;
        if (crossing < 1 || k > w - 1)
            continue;
        const double later = x[crossing];
        const double earlier = x[crossing - 1];
        const double d = k + Fraction(std::fabs(later), std::fabs(earlier));
        double angle = d / w * 360.0;
        const bool falling = later < 0.0 || (later == 0.0 && earlier > 0.0);
        if (falling)
            angle += 180.0;
        if (angle >= 360.0 && angle < 720.0)
            angle -= 360.0;
        phi[i] = angle;
    }
    for (int i = 0; i < w && i + w < c; ++i) {
        r[i] = r[i + w];
        phi[i] = phi[i + w];
    }
}

// ---- Frequency ----

void Frequency(const double* x, int c, int R, double* f, double hz)
{
    const int w = SystemFrequency::CycleSamples(R, hz);
    if (!x || !f || c < w || c <= 1)
        return;
    if (w < 2) {
        std::fill(f, f + c, hz);
        return;
    }
    QVector<double> y(c);
    QVector<quint32> marks(c);
    FrequencyFromCrossings(x, c, R, f, y.data(), marks.data(), hz);
}

void FrequencyFromCrossings(const double* x, int c, int R, double* f, double* y, quint32* marks,
                            double hz)
{
    const int w = SystemFrequency::CycleSamples(R, hz);
    if (!x || !f || !y || !marks || w < 1 || c < w || c <= 1)
        return;

    // The signal without its moving mean.
    WindowSums sums(x, c, w, false);
    for (int i = w; i < c; ++i)
        y[i] = x[i] - sums.Sum(i) / w;
    for (int i = 0; i < w && i + w < c; ++i)
        y[i] = y[i + w];

    // Crossings marked with the distance to the previous one.
    marks[0] = 0;
    quint32 counter = 0;
    for (int i = 1; i < c; ++i) {
        marks[i] = 0;
        if (y[i - 1] * y[i] < 0.0 || y[i] == 0.0) {
            marks[i] = counter;
            counter = 0;
        }
        ++counter;
    }

    int first = 0;
    for (int i = 1; i < c; ++i) {
        const int m = int(marks[i]);
        if (m == 0)
            continue;
        if (first == 0)
            first = i;
        const int p = i - m;
        const double h = (m - 1) + Fraction(std::fabs(y[p]), std::fabs(y[p - 1]))
                         + Fraction(std::fabs(y[i - 1]), std::fabs(y[i]));
        f[i] = h != 0.0 ? R / (2.0 * h) : 0.0;
    }
    f[0] = hz;
    f[1] = hz;
    if (first != 0)
        f[first] = hz;

    // Linear between neighbouring crossings, from the last one backwards.
    for (int j = c - 1; j >= 1; --j) {
        const int m = int(marks[j]);
        if (m == 0)
            continue;
        const double later = f[j];
        const double earlier = f[j - m];
        for (int k = 1; k < m; ++k)
            f[j - k] = ((m - k) * later + k * earlier) / m;
    }
}

// ---- MovingAverage ----

void MovingAverage(const double* x, int c, int n, double* m)
{
    if (!x || !m || c <= 0)
        return;
    if (n <= 0) {
        std::fill(m, m + c, 0.0);
        return;
    }
    // A window longer than the segment is a running mean from sample 0.
    const int window = std::min(n, c);
    WindowSums sums(x, c, window, false);
    for (int i = 0; i < c; ++i) {
        const int e = i + 1;
        m[i] = sums.Sum(e) / std::min(e, window);
    }
}

// ---- Times and indices ----

int TimeToIndex(const QDateTime& T, const QDateTime& S, int K, const int* counts,
                const int* rates)
{
    if (!T.isValid() || !S.isValid())
        return 0;
    const double t = Millis(T) - Millis(S);
    qint64 a = 0;
    double s = 0.0;
    for (int q = 0; q < K; ++q) {
        if (s >= t)
            return ClampToInt(a);
        const int rate = rates ? rates[q] : 0;
        if (rate <= 0)
            return 0;
        const int count = counts ? std::max(0, counts[q]) : 0;
        const double d = 1000.0 / rate;
        const double k = (t - s) / d + 0.5;
        if (k < count)
            return ClampToInt(a + qint64(k));
        a += count;
        s += count * d;
    }
    return ClampToInt(a - 1);
}

QDateTime IndexToTime(int i, const QDateTime& S, int K, const int* counts, const int* rates)
{
    if (i < 1)
        return S;
    qint64 a = 0;
    double e = 0.0;
    for (int q = 0; q < K; ++q) {
        const int rate = rates ? rates[q] : 0;
        if (rate <= 0)
            return S;
        const int count = counts ? std::max(0, counts[q]) : 0;
        const double d = 1000.0 / rate;
        if (a <= i && i < a + count) {
            e += (i - a) * d;
            break;
        }
        a += count;
        e += count * d;
    }
    return S.addMSecs(Trunc64(e + 0.5));
}

// ---- Channel arithmetic ----

void ChannelArithmetic(Arithmetic kind, const ArithmeticFactors& factors, const double* x, int c,
                       double* y)
{
    if (!x || !y || c <= 0)
        return;
    const double mul = factors.factor;
    const double add = factors.addend;
    switch (kind) {
    case Arithmetic::Multiply:
        for (int i = 0; i < c; ++i)
            y[i] = x[i] * mul + add;
        break;
    case Arithmetic::Divide:
        if (std::fabs(factors.divisor) < 1e-8) {
            std::fill(y, y + c, 0.0);
            break;
        }
        for (int i = 0; i < c; ++i)
            y[i] = x[i] / factors.divisor + add;
        break;
    case Arithmetic::Absolute:
        for (int i = 0; i < c; ++i)
            y[i] = std::fabs(x[i]) * mul + add;
        break;
    case Arithmetic::Power:
        for (int i = 0; i < c; ++i) {
            const double p = factors.exponent == 2 ? x[i] * x[i]
                                                   : std::pow(x[i], double(factors.exponent));
            y[i] = p * mul + add;
        }
        break;
    }
}

} // namespace ComputeKernels
