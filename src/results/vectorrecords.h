#ifndef VECTORRECORDS_H
#define VECTORRECORDS_H

#include <QBitArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

// The plain value records of the phasor display. They copy whole (series and
// lists included) and are passed by value from the record window through the
// phasor window to the diagram and its dialogs.

// One phasor of one channel at the shown sample.
class CVectorItem
{
public:
    CVectorItem();
    CVectorItem(const CVectorItem& other);
    CVectorItem& operator=(const CVectorItem& other);
    ~CVectorItem();

    // The second assignment, taking its source by value: the same fields,
    // the four series copied element by element. (C++ cannot overload
    // operator= on a by-value and a by-reference source without making every
    // assignment ambiguous, so it carries a name.)
    CVectorItem& AssignByValue(CVectorItem other);

    int m_index = 0;        // position of the source channel
    QString m_name;         // drawn at the vector's tip
    QString m_unit;         // vectors are scaled per unit; empty counts as "NoUnit"
    QString m_phase;        // phase identification of the channel
    int m_auxInt1 = 0;      // carried only
    double m_auxReal = 0.1; // carried only
    int m_auxInt2 = 1;      // carried only
    QVector<double> m_amplitude; // RMS magnitude per sample; element 0 is drawn
    QVector<double> m_angle;     // degrees, counter-clockwise positive
    QVector<double> m_real;
    QVector<double> m_imag;
    QColor m_color;         // pen and fill of the vector and its label
};

// One unit axis of the diagram.
class CVectorAxis
{
public:
    CVectorAxis();
    CVectorAxis(const CVectorAxis& other);
    CVectorAxis& operator=(const CVectorAxis& other);
    ~CVectorAxis();

    QStringList m_units;          // entry 0 is the unit stored under "Unit"
    double m_maxAmplitude = 1.0;  // stored only
    int m_amplitudeCells = 1;     // circles drawn (of the first axis)
    int m_angleCells = 1;         // stored only
};

// One zone of the diagram: an annular sector between two angles and two
// amplitudes. Stored and edited, not drawn.
class CVectorZone
{
public:
    CVectorZone();
    CVectorZone(const CVectorZone& other);
    CVectorZone& operator=(const CVectorZone& other);
    ~CVectorZone();

    QString m_name;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    double m_lowerBound = 0.0;
    double m_upperBound = 0.0;
    QColor m_fillColor;
    QColor m_lineColor;
};

// The diagram's display attributes and its vector selection. m_selection and
// m_names hold one entry per vector of the diagram, in list order.
class CVectorAttr
{
public:
    CVectorAttr();
    CVectorAttr(const CVectorAttr& other);
    CVectorAttr& operator=(const CVectorAttr& other);
    ~CVectorAttr();

    QString m_title;
    int m_width = 600;
    int m_height = 400;
    QColor m_backColor;   // invalid until the diagram sets it
    QColor m_axisColor;   // invalid until the diagram sets it
    bool m_showAxis = true;
    bool m_showTitle = true;
    bool m_showName = true;
    bool m_showPath = true;
    int m_nameZoneLocation = 2;
    double m_playSpeed = 1.0;
    QBitArray m_selection; // a set bit means the vector is drawn
    QStringList m_names;
    int m_baseIndex = -1;  // reference vector; -1 for none
};

#endif // VECTORRECORDS_H
