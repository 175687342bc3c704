/*
 * Sets the starting values of the phasor records and gives them value copying, which the
 * compiler's defaults do everywhere except in AssignByValue.
 */
#include "vectorrecords.h"

// Member-wise copies in declaration order: Qt's containers and strings copy
// whole (implicitly shared, detached on the first change).

CVectorItem::CVectorItem()
    : m_amplitude(1, 0.0), m_angle(1, 0.0), m_real(1, 0.0), m_imag(1, 0.0),
      m_color(0, 12, 160)
{
}

CVectorItem::CVectorItem(const CVectorItem& other) = default;
CVectorItem& CVectorItem::operator=(const CVectorItem& other) = default;
CVectorItem::~CVectorItem() = default;

// The by-value parameter is a copy made before the body runs, so assigning an item to itself
// works: the loops read the copy, not the series being resized.
CVectorItem& CVectorItem::AssignByValue(CVectorItem other)
{
    m_index = other.m_index;
    m_name = other.m_name;
    m_unit = other.m_unit;
    m_phase = other.m_phase;
    m_auxInt1 = other.m_auxInt1;
    m_auxReal = other.m_auxReal;
    m_auxInt2 = other.m_auxInt2;
    // The target takes the source's length first, so an empty source leaves an empty series;
    // writing through to[i] gives the target its own storage instead of sharing the source's.
    const auto copySeries = [](QVector<double>& to, const QVector<double>& from) {
        to.resize(from.size());
        for (int i = 0; i < from.size(); ++i)
            to[i] = from[i];
    };
    copySeries(m_amplitude, other.m_amplitude);
    copySeries(m_angle, other.m_angle);
    copySeries(m_real, other.m_real);
    copySeries(m_imag, other.m_imag);
    m_color = other.m_color;
    return *this;
}

// One unit is entered at once, so entry 0 exists on a fresh axis.
CVectorAxis::CVectorAxis() : m_units(QStringLiteral("A")) {}
CVectorAxis::CVectorAxis(const CVectorAxis& other) = default;
CVectorAxis& CVectorAxis::operator=(const CVectorAxis& other) = default;
CVectorAxis::~CVectorAxis() = default;

CVectorZone::CVectorZone() : m_fillColor(0, 0, 177), m_lineColor(0, 0, 255) {}
CVectorZone::CVectorZone(const CVectorZone& other) = default;
CVectorZone& CVectorZone::operator=(const CVectorZone& other) = default;
CVectorZone::~CVectorZone() = default;

CVectorAttr::CVectorAttr() = default;
CVectorAttr::CVectorAttr(const CVectorAttr& other) = default;
CVectorAttr& CVectorAttr::operator=(const CVectorAttr& other) = default;
CVectorAttr::~CVectorAttr() = default;
