#ifndef CURSORLINES_H
#define CURSORLINES_H

class CComtradeFile;

// Where the cursor lines B and C stand. Every command, click and dialog that
// moves a line goes through these, so a line's stored time is always the
// time of the sample it stands on: the cursor strip, the status bar and the
// axis column's values then read the same place.
namespace CursorLines {

enum Line { LineB = 1, LineC = 2 };

// The stored index of a line put at record pixel x: the fractional sample
// there plus a tenth, as a click places a line; a pixel past the last
// sample (the record's last pixels) gives the last sample plus a tenth.
double IndexAtX(const CComtradeFile& record, int x);

// Puts the line at the stored index (limited to the record's samples); its
// time is that of the sample the index truncates to, the sample the line is
// drawn on and read at. Emits the record's LineBChanged or LineCChanged.
// Other line numbers change nothing.
void PlaceAt(CComtradeFile& record, int line, double index);
// The same at the index a press at record pixel x gives.
void PlaceAtX(CComtradeFile& record, int line, int x);

// Both lines limited to the record's samples and their times taken from the
// samples they stand on, for a record just bound to a view.
void Settle(CComtradeFile& record);

} // namespace CursorLines

#endif // CURSORLINES_H
