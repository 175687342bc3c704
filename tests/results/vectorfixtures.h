#ifndef VECTORFIXTURES_H
#define VECTORFIXTURES_H

// Phasor records built in code for the tests of the phasor views.

#include <QColor>
#include <QString>
#include <QVector>

#include "vectorrecords.h"

// A phasor with the given unit, magnitude series, angle (element 0) and colour.
inline CVectorItem Vector(const QString& unit, QVector<double> amplitude, double angle,
                          const QColor& color, const QString& name = QString())
{
    CVectorItem item;
    item.m_name = name;
    item.m_unit = unit;
    item.m_amplitude = amplitude;
    item.m_angle = {angle};
    item.m_color = color;
    return item;
}

#endif // VECTORFIXTURES_H
