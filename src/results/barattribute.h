#ifndef BARATTRIBUTE_H
#define BARATTRIBUTE_H

#include <QColor>
#include <QFont>
#include <QString>

// The display attributes of a bar chart, copied whole between the chart and
// its attribute dialog. The record's own defaults are empty texts, invalid
// colours, default fonts and zero numbers; the chart sets its real defaults.
struct BARATTRIBUTE
{
    QString m_windowTitle;   // carried, not drawn
    QString m_graphName;     // carried under the key "Pie Title", not drawn
    QString m_numericName;   // first part of the value-axis title
    QString m_xAxisName;     // carried, not drawn
    QString m_yAxisName;     // last part of the value-axis title
    int m_windowWidth = 0;   // carried, not used
    int m_windowHeight = 0;  // carried, not used
    QColor m_backColor;      // plot area and table fill
    QColor m_barColor;       // bars
    int m_xGranularity = 0;  // bar slot width, drawn at least 15 px
    int m_yGranularity = 0;  // value step height, drawn at least 15 px
    bool m_showXBig = false;
    bool m_showXSmall = false;
    bool m_showYBig = false;
    bool m_showYSmall = false;
    bool m_showNumerics = false; // value labels above the bars
    bool m_fixMax = false;       // the axis reaches m_max instead of the data
    double m_max = 0.0;
    QFont m_yAxisFont;       // tick labels
    QFont m_xAxisFont;       // category label, names and value labels
    QFont m_numericFont;     // value-axis title
};

#endif // BARATTRIBUTE_H
