#ifndef IMPEDATTRIBUTE_H
#define IMPEDATTRIBUTE_H

#include <QColor>
#include <QString>

// The display attributes of the impedance chart, copied whole between the
// chart and its attribute dialog. The record's own defaults are empty texts,
// invalid colours and zero numbers; the chart sets its real defaults.
struct IMPEDATTRIBUTE
{
    QString m_windowTitle;      // carried, not drawn
    QString m_title;            // drawn at the top of the diagram
    int m_windowWidth = 0;      // carried, not used
    int m_windowHeight = 0;     // carried, not used
    QColor m_backColor;         // panel of the diagram, fill of the table
    QColor m_axisColor;         // axes, their ticks and heads, relay circle and diameter
    QColor m_valueColor;        // trajectory and its arrow
    QColor m_textColor;         // range labels and axis letters
    double m_max = 0.0;         // half-range of both axes in ohm, unless m_autoMax
    double m_setting = 0.0;     // relay reach in ohm
    double m_angle = 0.0;       // impedance angle of the setting in degrees
    double m_rate = 0.0;        // reverse reach as a fraction of the setting
    bool m_showNumerics = false; // edited and carried, not consulted
    bool m_autoMax = false;      // the range follows the data and the setting
};

#endif // IMPEDATTRIBUTE_H
