#ifndef CPAGESHOW_H
#define CPAGESHOW_H

#include <QList>
#include <QPixmap>
#include <QWidget>

class QGridLayout;
class QScrollBar;

// The page view of the print preview: one page, or two side by side, fitted
// into the view with a 30-pixel margin, magnified by a zoom factor and
// scrolled by two bars. The vertical bar's arrows turn the pages. The view
// keeps copies of the pages (implicitly shared) and never renders them.
class CPageShow : public QWidget
{
    Q_OBJECT
public:
    explicit CPageShow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Appends the pages to those held, sets the vertical bar to 0 .. the
    // number of pages held, and repaints.
    void SetPages(const QList<QPixmap>& pages);

    // Next and Prev stop at the last page that can be shown and at the
    // first, and show the new page from its top. The zoom runs from 1.0 to
    // 3.0 in steps of 0.5. Each repaints.
    void NextPage();
    void PrevPage();
    void ToggleTwoPages();
    void ZoomIn();
    void ZoomOut();

    // Draws the current page or pair and sets the bars' ranges; nothing when
    // there is nothing to draw.
    void DrawPages(QPainter* painter);

    QScrollBar* HScrollBar() const { return m_hScrollBar; }
    QScrollBar* VScrollBar() const { return m_vScrollBar; }
    int CurrentPage() const { return m_currentPage; }
    bool TwoPages() const { return m_twoPages; }
    float Zoom() const { return m_zoom; }
    int OffsetX() const { return m_offsetX; }
    int OffsetY() const { return m_offsetY; }
    int PageCount() const { return m_pages.size(); }

public slots:
    void HoriztalScrollBarMove(int value);
    void VerticalSliderMove(int value);
    void VerticalNextPage();
    void VerticalPrevPage();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The last index that Next may reach: the last page alone, or the
    // last but one in dual mode.
    int LastShownIndex() const;
    void ToTop();

    QGridLayout* m_layout;
    QScrollBar* m_vScrollBar;
    QScrollBar* m_hScrollBar;
    int m_currentPage;
    bool m_twoPages;
    float m_zoom;
    int m_offsetX;
    int m_offsetY;
    QList<QPixmap> m_pages;
};

#endif // CPAGESHOW_H
