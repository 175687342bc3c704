#ifndef WAVELABEL_H
#define WAVELABEL_H

#include <QSize>
#include <QString>

// One mark: a text box tied to a channel, drawn at a sample position.
struct WAVELABEL
{
    WAVELABEL();

    QString m_channel;    // name of the channel the mark belongs to
    QString m_text;
    int m_time;           // ms relative to the trigger
    QString m_extra;      // stored and written only
    QString m_fontFamily;
    bool m_bold;
    bool m_italic;
    int m_pointSize;
    int m_sample;         // the box's left edge stands at this sample
    double m_offsetY;     // box top, before the analogue height factor
    QSize m_boxSize;
};

#endif // WAVELABEL_H
