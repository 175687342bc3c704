#ifndef PRINTPARAM_H
#define PRINTPARAM_H

#include <QStringList>

// The page set-up of one wave view: margins, colour, range, which parts of
// the view go onto the pages, the orientation and the channels to print (by
// name). Plain data, copied member by member. Every field starts with the
// value a new wave view gives it, so no copy ever carries an unset flag.
struct PRINTPARAM
{
    double m_leftMargin = 20.0; // page margins, in the wave view's page units
    double m_topMargin = 20.0;
    double m_rightMargin = 20.0;
    double m_bottomMargin = 20.0;
    bool m_fullColour = true;  // false: black and white
    bool m_zonePrint = false;  // only the zone between Line B and Line C
    bool m_printAna = true;    // the analogue channel area
    bool m_printDgt = true;    // the status channel area
    bool m_timeScale = true;   // the time rulers
    bool m_nameZone = true;    // the name columns
    bool m_title = true;       // the footer with the record path and page number
    bool m_timestamp = false;  // kept with the set-up; no page shows it
    bool m_landscape = true;   // false: portrait
    QStringList m_anaNames;    // names of the analogue channels to print
    QStringList m_dgtNames;    // names of the status channels to print
};

#endif // PRINTPARAM_H
