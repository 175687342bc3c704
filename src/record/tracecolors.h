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

#endif // TRACECOLORS_H
