/*
 * Copies, cuts and scans a status channel; when building a cut, CopyHeaderTo comes before
 * GetSubRange, because it empties the values.
 */
#include "cdgtchannel.h"

CDgtChannel::CDgtChannel()
    : m_index(0),
      m_normalState(0),
      m_operated(false)
{
}

void CDgtChannel::CopyHeaderTo(CDgtChannel& out) const
{
    out.m_index = m_index;
    out.m_name = m_name;
    out.m_phase = m_phase;
    out.m_circuit = m_circuit;
    out.m_normalState = m_normalState;
    out.m_values.clear();
}

void CDgtChannel::GetSubRange(CDgtChannel& out, int a, int b) const
{
    if (a < 0 || a >= b || b >= m_values.size())
        return;
    out.m_values = m_values.mid(a, b - a + 1);
}

void CDgtChannel::Detach()
{
    m_values.detach();
}

void CDgtChannel::UpdateOperated()
{
    // Call again whenever the values change; an empty array gives false.
    m_operated = m_values.indexOf('\x01') >= 0;
}
