#ifndef CANALOGUESHOW_H
#define CANALOGUESHOW_H

#include <QFont>
#include <QLine>
#include <QPen>
#include <QPoint>
#include <QVector>
#include <QWidget>

#include <memory>

#include "traceraster.h"
#include "wavelabel.h"

class CAnaChannel;
class CComtradeFile;
class CWaveShow;
class ParallelItems;
class QMouseEvent;
class QScrollBar;

namespace TraceGeometry {
class SampleSpacing;
struct Segment;
struct SampleRange;
}

// The analogue waveforms of the wave view: one band per analogue group,
// stacked in increasing group number, with its own vertical scroll bar at the
// right edge. Its horizontal offset is set by the view together with the time
// ruler and the status pane. On top of the traces it draws the record's marks,
// the cursor lines and the comparison line; a left click sets Line C, a right
// click Line B, a mark can be picked up and carried, and the wheel zooms and
// scrolls. It also paints the analogue part of pages and pictures.
class CAnalogueShow : public QWidget
{
    Q_OBJECT
public:
    explicit CAnalogueShow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CAnalogueShow() override;

    // Binds the record (not owned), renews the scroll range and repaints.
    // Any picked mark is dropped.
    bool SetWaveFile(CComtradeFile* file);
    CComtradeFile* WaveFile() const { return m_pWaveFile; }

    void SetVScrollPos(int offset);
    void SetHScrollPos(int offset);
    int VScrollPos() const { return m_nVScroll; }
    int HScrollPos() const { return m_nHScroll; }
    QScrollBar* ScrollBar() const { return m_pScrollBar; }

    // Range of the scroll bar: 0 to the content height (all bands) minus the
    // pane height, at least 0. Nothing without a record.
    void UpdateScrollRange();

    // ---- Page piece (record coordinates, no scroll offsets) ----

    // Draws the analogue traces and marks inside the clip, every point moved
    // by the offset; black and white when colour is off.
    void Print(QPainter* painter, const QRect& clip, const QPoint& offset, bool colour);
    // The piece's extent: the record's width by the bands that hold a
    // printed channel; (0, 0, 0, 0) without rate segments, null without a
    // record.
    QRect GetPrintRect() const;

    // ---- Marks ----

    // Index in the record's mark list of the picked mark, or -1. A pick whose
    // mark is no longer where it was (the list was emptied, shortened or
    // replaced) is dropped here.
    int PickedLabel();
    // Forgets the picked mark; the view calls it whenever it changes the
    // record's mark list.
    void DropLabelPick();

    // Solid traces one pixel wide draw one vertical line per pixel column,
    // from the highest to the lowest of its samples, and the join from the
    // column before (the same pixels as joining every sample, far fewer
    // lines). On by default; off draws every sample.
    void SetColumnThinning(bool on) { m_thinColumns = on; }
    bool ColumnThinning() const { return m_thinColumns; }

    // y of the comparison line in the pane; -1 for none.
    int m_nCompareY;

public slots:
    // The scroll bar moved: the view scrolls this pane and the axis column.
    void VerticalScrollBarMove(int value);
    // Line C (left button) or Line B (right button) to the pointer.
    void doMousePress(QMouseEvent* e);
    // The pointer position into the display block.
    void doMouseMove(QMouseEvent* e);
    // With a picked mark: removes the first mark of the record equal to it
    // in channel, text and time; both panes drop their picks.
    void OnDelLabel();
    // With a picked mark: the mark editor on it; OK writes the edit into
    // the record's mark.
    void OnModLabel();
    // The view's mouse routing hands the pane's press, release and move
    // events to these.
    void OnMousePressEvent(QMouseEvent* e);
    void OnMouseReleaseEvent(QMouseEvent* e);
    void OnMouseMoveEvent(QMouseEvent* e);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The wave view's settings menu, from the keyboard or a right click
    // with Control held (a plain right click places Line B).
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // How one channel's trace is laid out and joined.
    struct TraceStyle
    {
        double scale = 0.0;   // the channel's scale
        double zoom = 1.0;    // analogue height factor
        double divisor = 90;  // 90 on screen, 100 on pages
        int baseline = 0;     // y of the band's baseline where drawn
        qint64 left = 0;      // record x range drawn, both ends included
        qint64 right = -1;
        int shiftX = 0;       // added to a record x to give the drawn x
        bool screen = true;   // screen joins; pages join within segments only
        bool thin = false;    // column thinning allowed (solid pen)
    };

    CWaveShow* View() const;

    void DrawAll(QPainter* painter);
    // The outline the wave background is drawn in (filled one pixel beyond
    // it to the right and below); empty when the pane is too narrow.
    QRect WaveBackgroundRect() const;
    void DrawBackground(QPainter* painter);
    // What a screen paint's traces need, worked out before anything is
    // drawn.
    struct WavePlan;
    // Lays out the traces of a screen paint and starts their column offsets
    // on the paint helpers' threads; false when no trace is visible.
    bool PlanWave(QPainter* painter, WavePlan& plan);
    void DrawWave(QPainter* painter, WavePlan& plan);
    void DrawMark(QPainter* painter, const WAVELABEL& label, const QPoint& anchor);
    void DrawCursor(QPainter* painter, double sample, const QColor& colour);
    void DrawCompareLine(QPainter* painter);

    void PrintGrid(QPainter* painter, const QRect& clip, const QPoint& offset, bool colour);
    void PrintWaves(QPainter* painter, const QRect& clip, const QPoint& offset, bool colour);
    void PrintMark(QPainter* painter, const QRect& clip, const QPoint& offset, bool colour,
                   const WAVELABEL& label, const QPoint& anchor);

    // Draws one channel's trace over the visible samples of every segment.
    void DrawTrace(QPainter* painter, const CAnaChannel& channel,
                   const QVector<TraceGeometry::Segment>& segments,
                   const TraceGeometry::SampleSpacing& spacing, const TraceStyle& style);
    void FlushLines(QPainter* painter);
    // The pixel columns of a segment's visible samples: the first local
    // sample of each column, then the range's end, and each column's drawn
    // x. Every trace of one paint shares them; DrawWave and PrintWaves
    // forget them when they start.
    struct ColumnPlan
    {
        int segment = 0;
        qint64 first = 0;
        qint64 end = 0;
        int shiftX = 0;
        QVector<qint64> starts;
        QVector<int> xs;
    };
    const ColumnPlan& PlanColumns(const TraceGeometry::SampleSpacing& spacing,
                                  const TraceGeometry::Segment& segment,
                                  const TraceGeometry::SampleRange& range, int shiftX);
    // Forgets the column plans and the offsets worked out on them.
    void ForgetPlans();

    // The offsets from the baseline of a thinned column: those of its first
    // and last samples, and its lowest and highest.
    struct ColumnOffsets
    {
        int first;
        int last;
        int low;
        int high;
    };
    // Works out every column's offsets of a plan for a channel's segment
    // starting at firstSample. Reads the channel only, so traces may be
    // worked out side by side.
    static void ComputeColumnOffsets(const CAnaChannel& channel, qint64 firstSample,
                                     const ColumnPlan& plan, const TraceStyle& style,
                                     ColumnOffsets* out);
    // One trace a screen paint draws: the channel, its band's baseline and
    // its pen, in drawing order.
    struct ScreenTrace
    {
        int channel = 0;
        int baseline = 0;
        QPen pen;
    };
    // Starts the column offsets of every thinned trace of a paint on the
    // paint helpers' threads, which work them out while the background and
    // the first traces are drawn.
    void PrepareColumnOffsets(const QVector<ScreenTrace>& traces,
                              const QVector<TraceGeometry::Segment>& segments,
                              const TraceGeometry::SampleSpacing& spacing, TraceStyle style);
    // The offsets prepared for this channel, plan and scale (waiting for
    // them, or working them out here when no helper has started on them),
    // or worked out now.
    const ColumnOffsets* ColumnOffsetsOf(const CAnaChannel& channel, qint64 firstSample,
                                         const ColumnPlan& plan, const TraceStyle& style);
    // Anchor of a mark on channel j: x of its time and the baseline plus the
    // channel's value at the mark's sample (mirrored), before any shift.
    // False when the mark's time maps to no sample of the record.
    bool MarkAnchor(const WAVELABEL& label, const CAnaChannel& channel, int j, int baseline,
                    QPoint& anchor) const;
    // Pointer x in record pixels, limited to the record's width.
    int RecordX(int paneX) const;
    // The trace pen of channel j on screen or on a colour page.
    QPen TracePen(int j, const QColor& colour) const;
    // Channel j's trace colour, on screen and on colour pages.
    QColor ScreenColour(int j) const;

    QScrollBar* m_pScrollBar;
    CComtradeFile* m_pWaveFile;
    // The picked mark: its index in the record's mark list, -1 for none, and
    // what it was when picked, to notice a list changed behind the pane.
    int m_nSelLabel;
    WAVELABEL m_selLabel;
    QPen m_pen[8];
    QFont m_font;
    int m_nPointerX;
    int m_nVScroll;
    int m_nHScroll;
    bool m_thinColumns;
    // Reused between paints so a paint allocates nothing per sample.
    QVector<QLine> m_lines;
    // The column lines of a thinned screen trace, filled as rectangles.
    QVector<QLine> m_columns;
    QVector<QRect> m_rects;
    // The column lines of a thinned page trace in a wide pen, as the
    // rectangles the pen covers.
    QVector<QRectF> m_pageColumns;
    // Stamps of the painter's lines for thinned screen traces.
    TraceRaster m_raster;
    QVector<ColumnPlan> m_columnPlans;
    // Offsets prepared for the paint: channel, plan (index), scale, and
    // where its values start in m_offsetValues.
    struct OffsetJob
    {
        const CAnaChannel* channel = nullptr;
        int plan = 0;
        qint64 firstSample = 0;
        double scale = 0.0;
        qsizetype begin = 0;
    };
    QVector<OffsetJob> m_offsetJobs;
    // The prepared offsets, m_offsetRoom of them: every job's one after
    // another, or, when the helpers work them out, a few places the jobs
    // take in turn. Kept between paints, so a paint of the same size
    // allocates nothing. Left unset when allocated: each job writes all of
    // its own.
    std::unique_ptr<ColumnOffsets[]> m_offsetValues;
    qsizetype m_offsetRoom = 0;
    // The jobs being worked out on the helpers' threads, if any, and the
    // first job the drawing has not asked for yet.
    std::unique_ptr<ParallelItems> m_offsetItems;
    int m_nextOffsetJob = 0;
    QVector<ColumnOffsets> m_offsetScratch;
};

#endif // CANALOGUESHOW_H
