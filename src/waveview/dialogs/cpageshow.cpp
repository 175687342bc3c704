/*
 * Shows a list of pages singly or in pairs, with zoom and scrolling. Pages come either as finished
 * pixmaps through SetPages or from a renderer set by SetPageSource, which is called while painting
 * and only for pages on show. The navigation and zoom methods just change the current page, mode,
 * zoom or offsets and request a repaint. DrawPages then works out the drawn size, fetches the
 * pictures through Page, and sets the scroll bar ranges from the result.
 */
#include "cpageshow.h"

#include <QGridLayout>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {

// Space around the drawn pages, in pixels.
constexpr int kMargin = 30;
// Zoom multiplies the size that fits the window, so 1 is the whole page; four steps lead from 1 to
// 3.
constexpr float kZoomStep = 0.5f;
constexpr float kZoomMin = 1.0f;
constexpr float kZoomMax = 3.0f;

// A size scaled by the factor, each side rounded to the nearest integer.
QSize Scaled(const QSize& size, float factor)
{
    return QSize(qRound(size.width() * factor), qRound(size.height() * factor));
}

} // namespace

CPageShow::CPageShow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    m_offsetY = 0;
    m_offsetX = 0;
    m_currentPage = 0;
    m_twoPages = false;
    m_zoom = 1.0f;
    m_layout = new QGridLayout(this);

    m_hScrollBar = new QScrollBar(Qt::Horizontal, this);
    m_layout->addWidget(m_hScrollBar, 1, 0);
    m_hScrollBar->setRange(0, 100);
    m_hScrollBar->setSingleStep(100);
    // Without tracking, valueChanged comes only when the slider is released, so a horizontal drag
    // repaints once at its end.
    m_hScrollBar->setTracking(false);
    connect(m_hScrollBar, &QScrollBar::valueChanged, this, &CPageShow::HoriztalScrollBarMove);

    m_vScrollBar = new QScrollBar(Qt::Vertical, this);
    m_layout->addWidget(m_vScrollBar, 0, 1);
    m_vScrollBar->setSingleStep(100);
    m_vScrollBar->setTracking(false);
    m_vScrollBar->setRange(0, 100);
    // sliderMoved is also sent during a drag, so the view follows the vertical slider at once.
    connect(m_vScrollBar, &QScrollBar::sliderMoved, this, &CPageShow::VerticalSliderMove);
    // The arrows turn the pages.
    connect(m_vScrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
        // The signal arrives before the bar takes over its new value, so the reset to the top made
        // by the page turn holds.
        if (action == QAbstractSlider::SliderSingleStepAdd)
            VerticalNextPage();
        else if (action == QAbstractSlider::SliderSingleStepSub)
            VerticalPrevPage();
    });
}

void CPageShow::SetPages(const QList<QPixmap>& pages)
{
    m_pages.append(pages);
    m_held.resize(m_pages.size());
    // The new pages are the tail of the list: 2 pages added to 3 mark entries 3 and 4 as held.
    std::fill(m_held.end() - pages.size(), m_held.end(), true);
    m_vScrollBar->setRange(0, m_pages.size());
    m_vScrollBar->setSingleStep(1);
    update();
}

void CPageShow::SetPageSource(int count, const QSize& pageSize, PageRenderer renderer)
{
    count = std::max(0, count);
    m_renderer = std::move(renderer);
    m_sourcePageSize = pageSize;
    // Unlike SetPages, this replaces the old pages. The render order is cleared with them, since
    // its indexes refer to the old list.
    m_pages.clear();
    m_renderedOrder.clear();
    m_pages.reserve(count);
    for (int i = 0; i < count; ++i)
        m_pages.append(QPixmap());
    m_held = QVector<bool>(count, false);
    // Must follow the filling of the list, whose size sets the limit: with page 7 current, 5 new
    // single pages give min(7, 4) = 4.
    m_currentPage = std::min(m_currentPage, LastShownIndex());
    m_vScrollBar->setRange(0, m_pages.size());
    m_vScrollBar->setSingleStep(1);
    update();
}

bool CPageShow::IsRendered(int index) const
{
    return index >= 0 && index < m_held.size() && m_held.at(index);
}

QSize CPageShow::PageSize(int index) const
{
    // A source page has its size before it is rendered, so the layout can be computed first and
    // the picture ordered to match.
    return m_renderer ? m_sourcePageSize : m_pages.at(index).size();
}

QPixmap CPageShow::Page(int index, const QSize& drawn)
{
    if (!m_renderer)
        return m_pages.at(index);
    // The picture as large as it is drawn, in device pixels and in the
    // page's proportions: one drawn smaller is drawn again when the page
    // grows on screen (a larger window, a higher zoom). The page's own size
    // only gives the proportions: a page of a low-resolution printer is
    // not shown blown up from its few pixels.
    const QSize full = m_sourcePageSize;
    const double ratio = std::max(1.0, devicePixelRatioF());
    // A 2000 x 3000 page drawn at 400 x 600 with a device ratio of 2 gives a factor of 0.4, so 800
    // x 1200 pixels are wanted.
    const double factor = full.width() > 0 && full.height() > 0
                              ? std::min(ratio * drawn.width() / full.width(),
                                         ratio * drawn.height() / full.height())
                              : 1.0;
    const QSize wanted(std::max(1, qRound(full.width() * factor)),
                       std::max(1, qRound(full.height() * factor)));
    const QPixmap& held = m_pages.at(index);
    // A null picture that is marked as held counts as enough, so a page the renderer could not
    // draw is not tried again at every repaint.
    const bool enough = m_held.at(index)
                        && (held.isNull() || (held.width() >= wanted.width()
                                              && held.height() >= wanted.height()));
    if (enough)
        return held;
    m_pages[index] = m_renderer(index, wanted);
    m_held[index] = true;
    ++m_renderCount;
    // The page moves to the end, so the order is that of rendering; showing a held page again does
    // not change it.
    m_renderedOrder.removeAll(index);
    m_renderedOrder.append(index);
    // Drop the oldest rendered pages beyond the few kept, never the ones on
    // show: the renderer draws them again when they come back.
    for (int k = 0; m_renderedOrder.size() > kKeptPages && k < m_renderedOrder.size();) {
        const int old = m_renderedOrder.at(k);
        const bool onShow = old == m_currentPage || (m_twoPages && old == m_currentPage + 1)
                            || old == index;
        if (onShow) {
            // The index advances only past a page that stays, because after a removal the next
            // entry has moved into this place. The loop also ends when only pages on show remain.
            ++k;
            continue;
        }
        m_pages[old] = QPixmap();
        m_held[old] = false;
        m_renderedOrder.removeAt(k);
    }
    return m_pages.at(index);
}

int CPageShow::LastShownIndex() const
{
    // With 5 pages this is 4 for single pages and 3 for pairs, which then show pages 3 and 4. No
    // pages, or one page in pair mode, give 0.
    return std::max(0, m_pages.size() - (m_twoPages ? 2 : 1));
}

void CPageShow::ToTop()
{
    m_vScrollBar->setValue(0);
    // Setting the bar's value sends no sliderMoved unless the slider is held, so the offset is
    // reset here directly.
    m_offsetY = 0;
}

void CPageShow::NextPage()
{
    // Pairs advance by a single page too: after 1 and 2 come 2 and 3.
    m_currentPage = std::max(0, std::min(m_currentPage + 1, LastShownIndex()));
    ToTop();
    update();
}

void CPageShow::PrevPage()
{
    m_currentPage = std::max(0, m_currentPage - 1);
    ToTop();
    update();
}

void CPageShow::ToggleTwoPages()
{
    m_twoPages = !m_twoPages;
    // At the last page the pair ends there: the last two pages, not a blank.
    m_currentPage = std::max(0, std::min(m_currentPage, LastShownIndex()));
    update();
}

void CPageShow::ZoomIn()
{
    m_zoom = std::min(m_zoom + kZoomStep, kZoomMax);
    update();
}

void CPageShow::ZoomOut()
{
    // A picture still held from a higher zoom is large enough here, so Page reuses it without
    // rendering.
    m_zoom = std::max(m_zoom - kZoomStep, kZoomMin);
    update();
}

void CPageShow::HoriztalScrollBarMove(int value)
{
    m_offsetX = value;
    update();
}

void CPageShow::VerticalSliderMove(int value)
{
    m_offsetY = value;
    update();
}

void CPageShow::VerticalNextPage()
{
    NextPage();
}

void CPageShow::VerticalPrevPage()
{
    PrevPage();
}

void CPageShow::DrawPages(QPainter* painter)
{
    const int w = width();
    const int h = height();
    const int count = m_pages.size();
    // One page in dual mode: that page alone.
    if (!m_twoPages || count == 1) {
        if (m_currentPage >= count)
            return;
        const QSize pageSize = PageSize(m_currentPage);
        if (pageSize.isEmpty())
            return;
        // In a 660 x 860 window a 1200 x 1600 page gets min(800 / 1600, 600 / 1200) = 0.5, so 600
        // x 800 at zoom 1.
        const float fit = std::min(float(h - 2 * kMargin) / float(pageSize.height()),
                                   float(w - 2 * kMargin) / float(pageSize.width()));
        // A window no larger than its margins gives a zero or negative factor.
        if (!(fit > 0.0f))
            return;
        const QSize size = Scaled(pageSize, fit * m_zoom);
        const QPixmap page = Page(m_currentPage, size);
        if (page.isNull())
            return;
        const int cx = w / 2 - m_offsetX;
        const int cy = h / 2 - m_offsetY;
        // A page wider than the window would start left of it: at offset 0, width 660 and a page
        // of 900 give -120, raised to the margin of 30.
        const int left = std::max(cx - size.width() / 2, kMargin);
        const int top = std::max(cy - size.height() / 2, kMargin);
        painter->drawPixmap(QRect(QPoint(left - m_offsetX, top - m_offsetY), size), page);
        // The range depends on the drawn size, so it is set here. If it shrinks below the bar's
        // value, the bar reports the clamped value and the horizontal offset follows.
        m_hScrollBar->setRange(0, size.width() + 2 * kMargin);
        m_hScrollBar->setSingleStep(w);
        m_vScrollBar->setRange(0, size.height() + 2 * kMargin);
        m_vScrollBar->setSingleStep(h);
        m_vScrollBar->setPageStep(h);
        // Sent only after a page was really drawn; the early returns above stay silent.
        emit PagesDrawn(m_currentPage);
        return;
    }
    if (m_currentPage + 1 >= count)
        return;
    const QSize firstSize = PageSize(m_currentPage);
    const QSize secondSize = PageSize(m_currentPage + 1);
    if (firstSize.isEmpty() || secondSize.isEmpty())
        return;
    // Both pages share one factor, taken from the taller page and the summed widths, so their
    // relative sizes are kept.
    const float fit =
        std::min(float(h - 2 * kMargin) / float(std::max(firstSize.height(), secondSize.height())),
                 float(w - 4 * kMargin) / float(firstSize.width() + secondSize.width()));
    if (!(fit > 0.0f))
        return;
    const QSize size1 = Scaled(firstSize, fit * m_zoom);
    const QSize size2 = Scaled(secondSize, fit * m_zoom);
    const QPixmap first = Page(m_currentPage, size1);
    const QPixmap second = Page(m_currentPage + 1, size2);
    if (first.isNull() || second.isNull())
        return;
    const QRect rect1(QPoint(kMargin - m_offsetX, kMargin - m_offsetY), size1);
    // QRect::right() is the last pixel inside: a first page at 30 with width 300 ends at 329, and
    // the second starts at 389.
    const QRect rect2(QPoint(rect1.right() + 2 * kMargin, rect1.top()), size2);
    painter->drawPixmap(rect1, first);
    painter->drawPixmap(rect2, second);
    m_hScrollBar->setRange(0, size1.width() + size2.width() + 4 * kMargin);
    m_hScrollBar->setSingleStep(w);
    m_vScrollBar->setRange(0, std::max(size1.height(), size2.height()) + 2 * kMargin);
    m_vScrollBar->setSingleStep(h);
    m_vScrollBar->setPageStep(h);
    emit PagesDrawn(m_currentPage);
}

void CPageShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A page held larger than it is drawn (rendered at a higher zoom) is
    // scaled down smoothly, so that its thin lines do not break up.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawPages(&painter);
    painter.end();
}

// The empty handlers leave the event accepted, so a click on the pages does not pass on to the
// parent widget.
void CPageShow::mousePressEvent(QMouseEvent*) {}

void CPageShow::mouseReleaseEvent(QMouseEvent*) {}
