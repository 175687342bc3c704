#ifndef TRACECOLORS_H
#define TRACECOLORS_H

#include <QColor>

// Fixed colour tables of the waveform display, built before main runs.

// Phases A, B, C: screen pens of analogue channels by phase number - 1, of
// status traces and names by index % 3, and the default colour of analogue
// channel i by i % 3.
extern const QColor PhaseColors[3];
// Default colours of status channels by index % 3 (the same three colours).
extern const QColor DgtPhaseColors[3];
// Phasor entries of the information docks by channel index % 9.
extern const QColor VectorColors[9];

// The screen colour of an analogue channel's trace, for every view that
// shows the channel beside its trace (the wave pane, the phasor arrows):
// the phase colour for phase numbers 1 to 3, otherwise the display block's
// mark colour.
QColor AnalogueTraceColor(int phaseNo, const QColor& markColor);

#endif // TRACECOLORS_H
