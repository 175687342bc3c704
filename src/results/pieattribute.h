#ifndef PIEATTRIBUTE_H
#define PIEATTRIBUTE_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

// The display attributes of a pie chart, copied whole between the chart and
// its attribute dialog. The record's own defaults are empty; the chart sets
// its real defaults.
struct PIEATTRIBUTE
{
    QString m_windowTitle;     // carried, not applied
    QString m_title;           // drawn above the pie
    int m_windowWidth = 0;     // carried, not used
    int m_windowHeight = 0;    // carried, not used
    QColor m_backColor;        // background of pie and table form
    QColor m_nameZoneColor;    // legend box fill
    QList<QColor> m_pieColors; // slice i uses entry i modulo the table's size
    int m_nameZoneWidth = 0;   // edited and carried, not used for drawing
    int m_pieRadius = 0;       // edited and carried, not used for drawing
    bool m_showPieName = false;  // legend rows show the name
    bool m_showNumerics = false; // legend rows show the percentage
    bool m_showPieTitle = false; // edited and carried, not consulted
    QFont m_captionFont;       // title
    QFont m_numericFont;       // legend rows
    QFont m_pieNameFont;       // edited and carried, not used for drawing
};

#endif // PIEATTRIBUTE_H
