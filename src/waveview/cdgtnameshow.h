#ifndef CDGTNAMESHOW_H
#define CDGTNAMESHOW_H

#include <QRect>
#include <QWidget>

class CComtradeFile;
class CWaveShow;
class QMenu;

// The column left of the status waveforms: one name row beside each status
// trace row, scrolled together with the status pane. A release on a row
// selects that status channel; the context menu hides the selected channel
// or restores the default channel attributes; the wheel zooms and scrolls
// as over the status pane.
class CDgtNameShow : public QWidget
{
    Q_OBJECT
public:
    explicit CDgtNameShow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Binds the record (not owned) and repaints.
    bool SetData(CComtradeFile* file);
    CComtradeFile* Data() const { return m_record; }

    // Vertical offset, kept equal to the status pane's by the view.
    void SetScrollPos(int offset);
    int ScrollPos() const { return m_vScroll; }

    // Prints the names of the printed status channels for the source
    // rectangle (content coordinates) shifted by the offset, then a line
    // down the source's right edge. Nothing without a record.
    void Print(QPainter* painter, const QRect& source, const QPoint& offset, bool colour);
    // Content rectangle of the printed column: as wide as the view's name
    // column, one row per printed status channel.
    QRect GetPrintRect() const;

    // The rectangle of channel i's row as last painted (null before).
    QRect RowRect(int i) const;

    // The context menu for the current status selection, a child of the
    // column: "Hide This Channel" and "Restore to Default Group", wired to
    // the view. Null when no status channel is selected.
    QMenu* CreateContextMenu();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CWaveShow* View() const;
    void DrawBackground(QPainter* painter);
    void DrawNames(QPainter* painter);
    void DrawNameList(QPainter* painter);
    void PrintNameList(QPainter* painter, const QRect& source, const QPoint& offset, bool colour);

    CComtradeFile* m_record;
    int m_vScroll;
    QRect m_rowRects[2048];
};

#endif // CDGTNAMESHOW_H
