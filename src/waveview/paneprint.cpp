/*
 * Maps each pane kind to the pane object of the wave view that knows its print rectangle and can
 * print itself. Callers can thus compose a picture by looping over kinds: ask for a rectangle,
 * choose a source part and offset, then paint. Nothing is kept between calls.
 */
#include "paneprint.h"

#include "canaaxisshow.h"
#include "canalogueshow.h"
#include "cdgtnameshow.h"
#include "cdigitalshow.h"
#include "ctimeaxisshow.h"
#include "cwaveshow.h"

namespace PanePrint {

QRect PaneRect(const CWaveShow& view, Pane pane)
{
    switch (pane) {
    case Pane::Axis:
        return view.AnaAxisShow()->GetPrintRect();
    case Pane::Analog:
        return view.AnalogueShow()->GetPrintRect();
    case Pane::Names:
        return view.DgtNameShow()->GetPrintRect();
    case Pane::Status:
        return view.DigitalShow()->GetPrintRect();
    case Pane::Ruler: {
        // The ruler hands its rectangle back through the argument, so it starts out empty.
        QRect rect(0, 0, 0, 0);
        view.TimeAxisShow()->PrintRect(rect);
        return rect;
    }
    }
    // Reached only by a value outside the enumerators; the null rectangle has no area.
    return QRect();
}

void PaintPane(const CWaveShow& view, Pane pane, QPainter* painter, const QRect& source,
               const QPoint& offset, bool colour, bool rulerAbove)
{
    switch (pane) {
    case Pane::Axis:
        view.AnaAxisShow()->Print(painter, source, offset, colour);
        break;
    case Pane::Analog:
        view.AnalogueShow()->Print(painter, source, offset, colour);
        break;
    case Pane::Names:
        view.DgtNameShow()->Print(painter, source, offset, colour);
        break;
    case Pane::Status:
        view.DigitalShow()->Print(painter, source, offset, colour);
        break;
    // Only the ruler uses rulerAbove.
    case Pane::Ruler:
        view.TimeAxisShow()->PrintTimeRuler(painter, source, offset, colour, rulerAbove);
        break;
    }
}

} // namespace PanePrint
