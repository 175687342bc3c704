#ifndef CPAGESHOW_H
#define CPAGESHOW_H

#include <QList>
#include <QPixmap>
#include <QVector>
#include <QWidget>
#include <functional>

class QGridLayout;
class QScrollBar;

// The page view of the print preview: one page, or two side by side, fitted
// into the view with a 30-pixel margin, magnified by a zoom factor and
// scrolled by two bars. The vertical bar's arrows turn the pages. The view
// keeps copies of the pages it is given (implicitly shared); pages from a
// page source are rendered when they are first shown, and only the last few
// rendered are kept, so a long print-out neither waits for every page nor
// holds them all in memory.
class CPageShow : public QWidget
{
    Q_OBJECT
public:
    // Renders page i (from 0) of a print-out as a picture of the given size
    // (in the page's proportions); a null picture when it cannot.
    using PageRenderer = std::function<QPixmap(int, const QSize&)>;
    // Rendered pages kept at most; the pages on show are always kept.
    static constexpr int kKeptPages = 6;

    explicit CPageShow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Appends the pages to those held, sets the vertical bar to 0 .. the
    // number of pages held, and repaints.
    void SetPages(const QList<QPixmap>& pages);
    // Replaces the pages by a print-out of count pages of pageSize pixels
    // that the renderer draws when each is shown, at the size it is shown,
    // and again larger when it grows on screen. The vertical bar is set as
    // SetPages sets it.
    void SetPageSource(int count, const QSize& pageSize, PageRenderer renderer);
    // Whether page i is held as a picture now.
    bool IsRendered(int index) const;
    // Pages the renderer has drawn so far.
    int RenderCount() const { return m_renderCount; }

    // Next and Prev stop at the last page that can be shown and at the
    // first, and show the new page from its top. The zoom runs from 1.0 to
    // 3.0 in steps of 0.5. Each repaints.
    void NextPage();
    void PrevPage();
    void ToggleTwoPages();
    void ZoomIn();
    void ZoomOut();

    // Draws the current page or pair and sets the bars' ranges; nothing when
    // there is nothing to draw. In dual mode a print-out of one page shows
    // that page alone, as single mode does.
    void DrawPages(QPainter* painter);

    QScrollBar* HScrollBar() const { return m_hScrollBar; }
    QScrollBar* VScrollBar() const { return m_vScrollBar; }
    int CurrentPage() const { return m_currentPage; }
    bool TwoPages() const { return m_twoPages; }
    float Zoom() const { return m_zoom; }
    int OffsetX() const { return m_offsetX; }
    int OffsetY() const { return m_offsetY; }
    int PageCount() const { return m_pages.size(); }

signals:
    // A paint has drawn the current page (or pair).
    void PagesDrawn(int currentPage);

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
    // The size page i is laid out by: its picture's, or the source's page
    // size.
    QSize PageSize(int index) const;
    // Page i as a picture for drawing at the given size, rendered first
    // when it comes from the source and none large enough is held.
    QPixmap Page(int index, const QSize& drawn);

    QGridLayout* m_layout;
    QScrollBar* m_vScrollBar;
    QScrollBar* m_hScrollBar;
    int m_currentPage;
    bool m_twoPages;
    float m_zoom;
    int m_offsetX;
    int m_offsetY;
    QList<QPixmap> m_pages;
    // Per page: whether m_pages holds it (false only for source pages not
    // rendered yet or dropped again).
    QVector<bool> m_held;
    PageRenderer m_renderer;
    QSize m_sourcePageSize;
    // Source pages held, oldest rendered first.
    QList<int> m_renderedOrder;
    int m_renderCount = 0;
};

#endif // CPAGESHOW_H
