#ifndef CWAVESHOW_H
#define CWAVESHOW_H

#include <QCursor>
#include <QFrame>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include "pageplan.h"
#include "printparam.h"

class CAnaAxisShow;
class CAnalogueShow;
class CComtradeFile;
class CDgtNameShow;
class CDigitalShow;
class CLineStatusShow;
class CPrintsetupDlg;
class CTimeAxisShow;
class QAction;
class QContextMenuEvent;
class QMenu;
class QMouseEvent;
class QPainter;
class QPrinter;
class QRubberBand;

// The wave view: the central widget of a record window. It owns six panes
// and places them: on the left the analogue axis column over the status
// names over the cursor-line strip, on the right the analogue waveforms over
// the status waveforms over the time ruler, with a 3-pixel bar between the
// columns and another between the analogue and status areas. It binds the
// record to every pane, keeps their scroll offsets in step, answers the name
// hit tests and repaints single panes by part code.
class CWaveShow : public QFrame
{
    Q_OBJECT
public:
    // Part codes of UpdateShow.
    enum Part {
        PartWholeView = 0,
        PartAnaAxis = 1,
        PartAnalogue = 2,
        PartDgtNames = 3,
        PartDigital = 4,
        PartTimeAxis = 5,
        PartNothing = 6,
        PartLineStatus = 7
    };

    explicit CWaveShow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CWaveShow() override;

    // Binds the record (not owned; null unbinds) to the view and every pane,
    // lays the view out and repaints it. Always true.
    bool SetComtradeFile(CComtradeFile* file);
    CComtradeFile* ComtradeFile() const { return m_pComtradeFile; }

    // Schedules a repaint of the part named by the code (see Part); any
    // other code repaints nothing. Then keeps the environment's zoom factors
    // and name width equal to the view's. The flag has no effect.
    void UpdateShow(int part, bool flag = false);

    // The layout from the view size: name width from the environment,
    // heights from the ratio and the status-area mode; then ApplyLayout.
    void CalcLayout();
    // Places and repaints the panes from the layout members, repaints the
    // view and stores the layout in the environment.
    void ApplyLayout();
    // Resizes to the size, at least the minimum size hint, and lays out.
    void ResizeToFit(const QSize& size);

    // Scroll synchronisation; each passes the one offset to the panes.
    void SetAnaVScroll(int offset); // analogue waveforms and axis column
    void SetDgtVScroll(int offset); // status waveforms and status names
    void SetScrollPos(int offset);  // time ruler and both waveform panes
    // Offsets and scroll bars back to 0, scroll ranges renewed, parts 1 to 5
    // repainted.
    void ResetScroll();

    // Selects the analogue channel whose name row holds the content point
    // (5, offset + y); a miss keeps the analogue selection. A hit clears
    // the status selection and repaints parts 1 and 3. Returns the analogue
    // selection; -1 without a record.
    int HitTestAnaName(int offset, int y);
    // Selects the status channel whose row holds (5, offset + y), -1 when
    // none does; a hit clears the analogue selection and repaints parts 1
    // and 3. Returns the status selection; -1 without a record.
    int HitTestDgtName(int offset, int y);

    // The selections of the display block; -1 without a record.
    int GetSelAnaChannel() const;
    int GetSelDgtChannel() const;
    // Line C's sample truncated; 0 without a record.
    int GetCurPos() const;

    void EmitStatusEmited() { emit StatusEmited(); }
    // The one answer to a change of Line B or C: every pane that shows the
    // lines repaints (traces, ruler, axis values, cursor strip), then
    // StatusEmited tells the record window, whose status labels and docks
    // follow.
    void CursorsChanged();

    // Mouse mode: 0 band zoom in, 1 band zoom out, 2 rectangle zoom,
    // 3 normal (any other value behaves as 3). Setting it sets the cursors
    // of the view and of the analogue waveforms.
    int MouseMode() const { return m_mouseMode; }
    void SetMouseMode(int mode);

    // Arms the selection rubber band: the next left drag in the view draws
    // it and its release copies it (CopySelection). Nothing without a record.
    void BeginSelectionCopy();

    // ---- Pictures (composed from the panes' print pieces, never grabbed
    // from the screen) ----

    // The last selection cut out of the analogue and status traces, stacked,
    // onto the clipboard. Nothing for corners that share an x or a y.
    void CopySelection();
    // After the copy options dialog: the whole record, or the zone between
    // Line B and Line C, onto the clipboard.
    void CopyWave();
    void CopyZone();
    // The whole record with every piece saved as a BMP file the user names.
    void SaveAsBitmap();
    bool IsSelectionArmed() const { return m_selectArmed; }
    // Corners of the last selection (view coordinates, x at least N and y
    // above the time strip).
    QPoint SelectionStart() const { return m_selStart; }
    QPoint SelectionEnd() const { return m_selEnd; }
    // Feedback of the gestures; null until first used.
    QRubberBand* RubberBand() const { return m_rubberBand; }
    QRubberBand* HSplitBand() const { return m_hSplitBand; }
    QRubberBand* VSplitBand() const { return m_vSplitBand; }

    // ---- Printing (pages composed from the same print pieces) ----

    // The printer, created on first use in printer resolution; owned by
    // the view. A print that fails discards it, so the next print starts
    // from a fresh printer.
    QPrinter* EnsurePrinter();
    // The page set-up dialog on the bound record; on OK the set-up and the
    // printed flags are taken from it, then it previews or prints when it
    // was left that way. Nothing without a record.
    void PrintSetup();
    // Every page onto the printer (A4, the set-up's orientation). More than
    // kMaxPreviewPages pages are printed only when the user confirms; a
    // PDF printer without a file asks for one; a printer that cannot be
    // opened is reported. Nothing without a record.
    void Print();
    // The print preview over the parent (the view when null): each page
    // rendered as an image when the preview shows it, at the size shown;
    // its print button prints. More than kMaxPreviewPages pages are refused
    // with a warning. Nothing without a record.
    void PrintPreviewPage(QWidget* parent = nullptr);
    // The preview asked for by an open page set-up dialog: previews with
    // the dialog's settings, then puts back the view's set-up, the printed
    // flags and the printer's orientation.
    void RenderPreview(CPrintsetupDlg* dialog);

    // The page units: the record window's size (the view's own without a
    // parent), at least 1 x 1.
    QSize PageUnits() const;
    // The page layout of the bound record with the current set-up.
    PagePlan::Plan PrintPlan() const;
    // Paints one page in page units onto any painter (the caller sets the
    // scale from page units to the device).
    void PaintPage(QPainter* painter, const PagePlan::Plan& plan, const PagePlan::Page& page) const;
    // The page texts, "Page %1".
    static QString PageText();
    // The record's path as the title line prints it: folder and base name,
    // cleaned, with the system's separators. Empty without a record.
    QString PagePathText() const;
    // The timestamp line: station, record, and the record's start and
    // trigger times. Empty without a record.
    QString PageTimestampText() const;
    // Height in page units of one text line of the page's foot.
    static constexpr int kFootLineHeight = 16;
    // Most pages the preview holds as images.
    static constexpr qint64 kMaxPreviewPages = 100;

    // The page set-up; replaced by an accepted set-up dialog.
    PRINTPARAM m_printParam;

    // Time zoom doubled (at most 16) or halved down to fit-to-window (1/16
    // when no fit can be worked out), or fitted to the analogue waveforms; each recentres on Line C, as far as the scroll
    // range allows.
    void ZoomInTime();
    void ZoomOutTime();
    void ZoomFit();
    // Fits the time zoom once the view is shown at its real size: at once
    // when it is shown, and again at each resize until it is first painted.
    // A newly opened record starts fitted this way instead of at the zoom
    // last used.
    void FitWhenShown();
    // One wheel turn of time zoom over any pane: doubled, at most 16, or
    // halved down to fit-to-window (1/32 when no fit can be worked out).
    // Line C keeps its place on screen when it was in view, else the sample
    // at the left edge does; the offset stays inside the new scroll range,
    // so the view never runs past the record's end.
    void WheelTimeZoom(int delta);
    // Scrolls the time panes to the offset, limited to the time ruler's
    // scroll range; the scroll bar shows it.
    void ScrollTimeTo(int offset);
    // Analogue height factor +/- 0.1 (0.5 to 20), status height factor
    // +/- 0.1 (0.5 to 100).
    void ZoomInAna();
    void ZoomOutAna();
    void ZoomInDgt();
    void ZoomOutDgt();
    // Name column width +/- 10 (0 to the view width - 20).
    void WidenNameArea();
    void NarrowNameArea();

    // Status-area modes: toggle between all (0) and none (2); all channels
    // that operated (1) or none when no channel operated; none.
    void ToggleDigitalArea();
    void AutoDigitalArea();
    void HideDigitalArea();
    // Value mode 0 raw, 1 primary, 2 secondary; nothing when unchanged.
    void SetValueType(int mode);
    // Display code of every analogue channel outside the harmonic codes
    // 200..299.
    void SetAnaShowKind(int kind);

    // Colour chooser or line style dialog of the selected analogue channel,
    // else of the selected status channel; false when none is selected.
    bool ColorSet();
    bool LineSet();
    // Lines B and C through their absolute date-times.
    void TimeZoneSet();

    // Settings dialogs on the bound record, run modally with the view as
    // parent; the dialog writes into the record's display block on OK and
    // the view then repaints what changed. False without a record.
    bool AnaGroupSet(); // analogue grouping; parts 1, 2
    bool DgtGroupSet(); // status grouping; parts 3, 4
    bool AnaTableSet(); // analogue channel table; parts 1, 2
    bool DgtTableSet(); // status channel table; parts 3, 4
    bool GridSet();     // grid spacing; scroll ranges renewed, parts 1 to 5

    // ---- Settings commands: the program's Settings menu and the wave
    // area's context menu run them the same way (cwaveshow_menu.cpp) ----
    enum SettingsCommand {
        SettingsGrid,
        SettingsLineStyle,
        SettingsColour,
        SettingsAnaTable,
        SettingsDgtTable,
        SettingsAnaGroups,
        SettingsDgtGroups
    };
    // The command's text: the title of the dialog it opens, in that
    // dialog's translation context; empty for another code.
    static QString SettingsText(int command);
    // True when the command can run now: a record is bound and, for the
    // line style and the colour, a channel is selected.
    bool SettingsAvailable(int command) const;
    // Runs the command. Line style and colour work on the selected channel;
    // without one the user is told how to select one. False when nothing ran.
    bool RunSettings(int command);
    // The wave area's context menu, owned by parent: the settings commands
    // (those that cannot run now disabled), then the program's own entries.
    QMenu* CreateContextMenu(QWidget* parent);
    // Pops the context menu up at the global position; it deletes itself
    // when closed.
    void ShowContextMenu(const QPoint& globalPos);
    // A plain right click in the waveforms places Line B: the menu comes
    // from the keyboard, or from a right click with Control held.
    static bool OpensContextMenu(const QContextMenuEvent* event);
    // Entries the program appends to the context menu (not owned).
    void SetMenuExtras(const QList<QAction*>& actions);
    QList<QAction*> MenuExtras() const;

    // Marks. A new mark at Line C's whole milliseconds through the mark
    // editor, appended on OK; the mark list dialog on a copy of the
    // record's marks, which replaces them on OK. Nothing without a record.
    void AddLabel();
    void LabelList();
    // The record's mark list changed: both waveform panes drop their picked
    // mark and repaint.
    void MarksChanged();

    CAnalogueShow* AnalogueShow() const { return m_pAnalogueShow; }
    CDigitalShow* DigitalShow() const { return m_pDigitalShow; }
    CAnaAxisShow* AnaAxisShow() const { return m_pAnaAxisShow; }
    CDgtNameShow* DgtNameShow() const { return m_pDgtNameShow; }
    CTimeAxisShow* TimeAxisShow() const { return m_pTimeAxisShow; }
    CLineStatusShow* LineStatusShow() const { return m_pLineStatusShow; }
    QAction* MoveLeftAction() const { return m_moveLeftAction; }
    QAction* MoveRightAction() const { return m_moveRightAction; }

    // Layout members (pixels).
    int m_nameWidth;     // N: width of the name column
    int m_timeTop;       // T: top of the time strip
    int m_timeHeight;    // height of the time strip
    int m_tagsTop;       // top of the status area
    int m_tagsHeight;    // height of the status area
    int m_waveTop;       // top of the analogue area
    int m_waveHeight;    // height of the analogue area
    int m_minAreaHeight; // least height of either area when the bar is dragged
    float m_waveRatio;   // share of the analogue area in T

signals:
    void ZoomSelected();
    void StatusEmited();

public slots:
    // Zone: Line B to the pointer and the zone flag set; the zone flag set;
    // Line B back to the first sample and the zone flag cleared.
    virtual void OnSetZoneStart();
    virtual void OnSetZoneEnd();
    virtual void OnCacelZone();
    // Selected analogue channel: band height +/- 5 pixels (never below 5),
    // axis range halved or doubled; the scale follows.
    virtual void OnAnaAmpSingleIn();
    virtual void OnAnaAmpSingleOut();
    virtual void OnAnaAmpIn();
    virtual void OnAnaAmpOut();
    // Does nothing.
    virtual void OnAnaAmpSet();
    // Every channel of the selected channel's group: band height +/- 5
    // pixels (at least 5).
    virtual void OnAnaAreaIn();
    virtual void OnAnaAreaOut();
    virtual void OnAnaColorSet();
    virtual void OnAnaLineSet();
    virtual void OnDgtColorSet();
    virtual void OnDgtLineSet();
    // Line C one sample to the left (not before sample 0) or right (not
    // beyond the last sample); with a record only.
    virtual void OnMoveStepLeft();
    virtual void OnMoveStepRight();
    // Hides the selected analogue channel's group or the selected status
    // channel.
    virtual void OnHideWaveChannel();
    virtual void OnHideTagChannel();
    // Zooms to the rectangle of the last rectangle-zoom drag.
    virtual void OnZoomSelected();
    // Comparison line of the analogue waveforms to y = pos, when the
    // environment shows it.
    virtual void OnLineSliderMove(int pos);
    // Every channel back to its default attributes.
    virtual void OnResumeGroup();
    // AddLabel and LabelList.
    virtual void OnAddLabel();
    virtual void OnLabelList();

protected:
    // Routes the mouse events of the view and of the analogue waveforms, the
    // status waveforms and the time ruler; never consumes them.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The zoom that fits the record into the analogue waveforms, or current
    // when no fit can be worked out (no samples, a pane too narrow).
    double FitTimeZoom(double current) const;
    // Runs a fit asked for by FitWhenShown once the panes have their size.
    void FitIfPending();
    void MoveLineC(int step);
    // The view's own handlers: the bars, the zoom and selection rectangles.
    void ViewMousePress(QMouseEvent* e);
    void ViewMouseMove(QMouseEvent* e);
    void ViewMouseRelease(QMouseEvent* e);
    // Hands the event to the pane's own handler.
    void RoutePaneEvent(QObject* pane, QMouseEvent* e);
    QRubberBand* EnsureRubberBand();
    QRubberBand* EnsureHSplitBand();
    QRubberBand* EnsureVSplitBand();
    // A selection corner: x at least N, y above the time strip.
    QPoint SelectionCorner(const QPoint& p) const;
    // Time ruler range renewed, then all three panes scrolled so that Line C
    // is in the middle of a pane of the given width.
    void RecentreOnLineC(int paneWidth);
    // Applies a zoom rule to the analogue or status height factor, then
    // renews that area's scroll range and repaints it with its names.
    void ApplyAnaZoom(double (*rule)(double));
    // The selected channel's scale renewed from its band height and axis
    // range, then the axis column and the analogue pane repainted.
    void RescaleAnalog(int channel);
    // Band height of the selected channel changed by delta (not below 5
    // when shrinking), or its axis range multiplied by factor.
    void ChangeAnalogHeight(double delta);
    void ScaleAnalogMax(double factor);
    void ApplyDgtZoom(double (*rule)(double));
    // The selected analogue or status channel; -1 when none in 0..2047.
    int SelectedAnalog() const;
    int SelectedDigital() const;
    int SelectedOnSide(bool analogue) const;
    // The analogue side (axis column and analogue pane) or the status side
    // (name column and status pane) repainted.
    void RepaintSide(bool analogue);
    void ApplyZoom(bool analogue, double (*rule)(double));
    // Band height of every channel in the selected channel's group changed
    // by delta (not below 5 when shrinking), each rescaled.
    void ChangeGroupHeight(double delta);
    // The colour, or the line style and width, of the channel selected on
    // the side, asked for and applied.
    void ChooseChannelColour(bool analogue);
    void ChooseChannelLine(bool analogue);
    // The analogue command when an analogue channel is selected, else the
    // status command when a status channel is; false when neither ran.
    bool RunOnSelectedSide(void (CWaveShow::*analogue)(), void (CWaveShow::*status)());
    // scale = height x 45 / axis range, when the channel has a range.
    void UpdateAnaScale(int channel, double height);
    void SetDigitalAreaMode(int mode);
    void ZoneChanged();
    // True when the user confirmed a different style or width.
    bool RunLineDialog(int& style, int& width);
    // The printed flags of the record from the set-up's name lists.
    void ApplyPrintedFlags();
    // Deletes the printer; EnsurePrinter makes a new one.
    void DiscardPrinter();
    // A PDF printer without a file name (or with a folder) gets one from
    // the user; false when the user cancels.
    bool ChoosePrintFile(QPrinter* printer);

    CComtradeFile* m_pComtradeFile;
    QPrinter* m_printer;
    bool m_selectArmed;
    bool m_selecting;
    QPoint m_selStart;
    QPoint m_selEnd;
    QPoint m_selCurrent;
    QRubberBand* m_rubberBand;
    QRubberBand* m_hSplitBand;
    QRubberBand* m_vSplitBand;
    int m_mouseMode;
    bool m_zooming;
    QPoint m_zoomStart;
    QPoint m_zoomEnd;
    bool m_hSplitDrag;
    int m_hSplitY;
    bool m_vSplitDrag;
    int m_vSplitX;

    QCursor m_arrowCursor;
    QCursor m_vSplitCursor;
    QCursor m_hSplitCursor;
    QCursor m_crossCursor;
    QCursor m_handCursor;
    QCursor m_zoomInCursor;
    QCursor m_zoomOutCursor;
    QCursor m_zoomRectCursor;

    CAnalogueShow* m_pAnalogueShow;
    CDigitalShow* m_pDigitalShow;
    CAnaAxisShow* m_pAnaAxisShow;
    CDgtNameShow* m_pDgtNameShow;
    CTimeAxisShow* m_pTimeAxisShow;
    CLineStatusShow* m_pLineStatusShow;

    QAction* m_moveLeftAction;
    QAction* m_moveRightAction;
    QList<QPointer<QAction>> m_menuExtras;
    bool m_fitPending = false;
};

#endif // CWAVESHOW_H
