/*
 * Holds the display's fixed colour tables and picks an analogue trace's colour: phase 2 takes
 * PhaseColors[1], since phases count from 1, while 0 or 4 falls back to the mark colour.
 */
#include "tracecolors.h"

const QColor PhaseColors[3] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(200, 200, 0)};

const QColor DgtPhaseColors[3] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(200, 200, 0)};

const QColor VectorColors[9] = {QColor(0, 170, 0),   QColor(170, 0, 0),   QColor(0, 0, 170),
                                QColor(128, 128, 128), QColor(128, 0, 128), QColor(0, 64, 128),
                                QColor(0, 0, 64),    QColor(0, 64, 64),   QColor(0, 0, 128)};

QColor AnalogueTraceColor(int phaseNo, const QColor& markColor)
{
    return phaseNo >= 1 && phaseNo <= 3 ? PhaseColors[phaseNo - 1] : markColor;
}
