#ifndef CWAVESHOW_H
#define CWAVESHOW_H

#include <QCursor>
#include <QFrame>
#include <QPoint>
#include <QSize>

class CAnaAxisShow;
class CAnalogueShow;
class CComtradeFile;
class CDgtNameShow;
class CDigitalShow;
class CLineStatusShow;
class CTimeAxisShow;
class QAction;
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

    // Mouse mode: 0 band zoom in, 1 band zoom out, 2 rectangle zoom,
    // 3 normal (any other value behaves as 3).
    int MouseMode() const { return m_mouseMode; }
    void SetMouseMode(int mode) { m_mouseMode = mode; }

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
    // Line C one sample to the left (not before sample 0) or right (not
    // beyond the last sample); with a record only.
    virtual void OnMoveStepLeft();
    virtual void OnMoveStepRight();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void MoveLineC(int step);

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
};

#endif // CWAVESHOW_H
