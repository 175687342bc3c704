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

// The colour an analogue trace is drawn in, on screen and on colour pages
// alike: its phase's colour for phase numbers 1, 2, 3 (A, B, C), otherwise
// the colour given for channels without a phase.
QColor AnalogTraceColor(int phaseNo, const QColor& withoutPhase);

// The colour of status channel i's trace and name, on screen and on colour
// pages alike.
QColor StatusTraceColor(int index);

#endif // TRACECOLORS_H
