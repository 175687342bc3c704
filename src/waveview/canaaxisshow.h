#ifndef CANAAXISSHOW_H
#define CANAAXISSHOW_H

#include <QCursor>
#include <QFont>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include "cwaveshowattr.h"

class CAnaChannel;
class CComtradeFile;
class CVerticalSlider;
class CWaveShow;
class QMenu;
class QRubberBand;

// The column left of the analogue waveforms: the same bands at the same
// vertical offset, with one row per channel giving its name and unit and its
// values at Line B and Line C. A press selects a channel; dragging its row
// onto another band moves the channel into that group, dropping it elsewhere
// in the column gives it a group of its own. The context menu carries the
// channel commands; the wheel zooms and scrolls like the wave pane's.
class CAnaAxisShow : public QWidget
{
    Q_OBJECT
public:
    explicit CAnaAxisShow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Binds the record (not owned) and repaints.
    bool SetWaveFile(CComtradeFile* file);
    CComtradeFile* WaveFile() const { return m_pWaveFile; }

    // Vertical offset, kept equal to the analogue waveforms' by the view.
    void SetScrollPos(int offset);
    int ScrollPos() const { return m_nVScroll; }

    // Page piece: the names of the printed channels band by band, in the
    // rectangle's width, shifted by the offset; colour pages write them in
    // the environment's foreground colour.
    void Print(QPainter* painter, const QRect& rect, QPoint offset, bool colour);
    // Area of the page piece: the view's name column wide, as high as the
    // bands that hold a printed channel. Null without a record, empty
    // without a rate segment.
    QRect GetPrintRect();

    // The context menu for the current selection, a child of the column
    // that the caller runs and deletes; null while no analogue channel is
    // selected.
    QMenu* CreateContextMenu();

    // The "+" and "-" buttons of a group at the rectangle's right edge; their
    // squares are kept for the press handler.
    void DrawGroupButtons(QPainter* painter, int group, const QRect& rect);

    // Channel picked by the last press that hit a row, -1 for none.
    int DragChannel() const { return m_nDragChannel; }
    bool IsPressed() const { return m_bPressed; }
    // Band rectangle of a group at the last paint; null when not painted.
    QRect GroupRect(int group) const;
    // The comparison-line handle along the right edge, shown while the
    // environment shows the comparison line.
    CVerticalSlider* Slider() const { return m_pSlider; }

public slots:
    // Runs the coordinate dialog for the selected channel and applies the
    // accepted upper limit as its axis range.
    void OnWaveAxisSet();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    // The channel commands of the menu while the view offers none of its
    // own: the minimal change of the display block each stands for.
    void HideSelectedChannel();
    void ResumeDefaultGroup();
    void AmpSingleIn();
    void AmpSingleOut();

private:
    void DrawBackground(QPainter* painter);
    void DrawContent(QPainter* painter);
    void DrawAxis(QPainter* painter, bool viewport);
    void PrintAxis(QPainter* painter, const QRect& rect, QPoint offset, bool colour);
    // The width of the name column: the widest "name[unit] " of the first
    // `count` channels in the painter's font.
    int NameColumnWidth(const QPainter& painter, const QList<CAnaChannel>& channels, int count);

    CWaveShow* View() const;
    // Asks the view to repaint the parts; without a view only the column.
    void Repaint(std::initializer_list<int> parts);
    // The analogue channel both the menu and its commands work on, -1 when
    // none (no record, no selection, or beyond the channels).
    int SelectedForCommand() const;
    void AddMenuEntry(QMenu* menu, const QString& text, const char* viewSlot,
                      void (CAnaAxisShow::*ownSlot)());
    void ChangeSelectedHeight(double step);

    CComtradeFile* m_pWaveFile;
    QRubberBand* m_pRubberBand;
    bool m_bMoved;
    bool m_bPressed;
    int m_nPressY;
    int m_nPressX;
    QCursor m_arrowCursor;
    QCursor m_dragCursor;
    int m_nVScroll;
    QFont m_buttonFont;
    QRect m_plusRect[CWaveShowAttr::MaxChannels];
    QRect m_minusRect[CWaveShowAttr::MaxChannels];
    QRect m_groupRect[CWaveShowAttr::MaxChannels];
    int m_nDragChannel;
    CVerticalSlider* m_pSlider;
    QRect m_sliderRect;
    // The name column's width and what it was measured for: measuring
    // thousands of names costs more than the rest of a paint, and every
    // cursor step repaints the column while the names stay.
    int m_nameColumnWidth = 0;
    QFont m_nameColumnFont;
    int m_nameColumnDpi = 0;
    QStringList m_nameColumnTexts; // name and unit of each channel measured
};

#endif // CANAAXISSHOW_H
