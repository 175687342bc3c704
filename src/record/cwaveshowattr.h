#ifndef CWAVESHOWATTR_H
#define CWAVESHOWATTR_H

#include <QColor>
#include <QString>

// The display block of one record: zoom, per-channel colours, styles,
// heights, scales and groups, cursor positions and selection. Plain data
// held by value; copied by assignment.
class CWaveShowAttr
{
public:
    enum { MaxChannels = 2048 };

    CWaveShowAttr();

    // Back to the default per-channel attributes of both kinds; names,
    // zoom factors, cursors and selection stay.
    void ResetChannelAttr();
    // Back to the default sizes and zoom factors.
    void ResetZoom();

    double m_sampleWidth;      // pixels per sample at time zoom 1
    double m_gridHeight;       // step of the status pane's dotted grid
    double m_spareHeight;      // stored and copied only
    double m_dgtHeight;        // status row height at status zoom 1
    double m_zoomX;            // time zoom
    double m_anaZoom;          // analogue height factor
    double m_dgtZoom;          // status height factor
    double m_spareWidth;       // stored and copied only
    unsigned char m_valueMode; // 0 raw, 1 primary, 2 secondary
    int m_minBandHeight;

    QString m_anaName[MaxChannels];
    QString m_anaPhase[MaxChannels];
    QString m_anaCircuit[MaxChannels];
    QString m_anaUnit[MaxChannels];
    QColor m_anaColor[MaxChannels];
    int m_anaLineStyle[MaxChannels];
    int m_anaLineWidth[MaxChannels];
    double m_anaHeight[MaxChannels];
    double m_anaScale[MaxChannels];
    double m_anaDefaultScale[MaxChannels];
    int m_anaGroup[MaxChannels];
    char m_groupHidden[MaxChannels]; // by group number
    char m_anaPrinted[MaxChannels];

    QString m_dgtName[MaxChannels];
    QColor m_dgtColor[MaxChannels];
    int m_dgtLineStyle[MaxChannels];
    int m_dgtLineWidth[MaxChannels];
    int m_dgtOrder[MaxChannels]; // display position, -1 hidden
    char m_dgtHidden[MaxChannels];
    char m_dgtPrinted[MaxChannels];

    int m_leftMargin; // width of the name column
    int m_spareInt;   // stored and copied only
    bool m_zoneActive;
    double m_lineBTime;
    double m_lineBSample;
    double m_triggerLineTime;
    double m_triggerLineSample;
    double m_lineCTime;
    double m_lineCSample;
    double m_pointerTime;
    double m_pointerSample;
    int m_selAnalog;
    int m_selDigital;
    unsigned char m_dgtAreaMode; // 0 all, 1 operated only, 2 none
    QColor m_markColor;          // screen pen of channels without a phase

private:
    void ResetAnalogue(int i);
    void ResetDigital(int i);
};

#endif // CWAVESHOWATTR_H
