/*
 * Puts a row of buttons above a CPageShow and turns a button press either into a call on that view
 * or into the dialog's result. Pages and page sources go straight to the view, which keeps the
 * current page, the dual mode and the zoom, so the dialog has no page state of its own. The
 * buttons are known by their index in m_buttons: the creation loop, the connections and the texts
 * in languageChange must keep the same order.
 */
#include "cprintpreview.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "cpageshow.h"

namespace {

// Wide enough for the longest text, "Single/Dual", in either language.
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 23;
constexpr int kButtonCount = 7;

} // namespace

CPrintPreview::CPrintPreview(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      m_buttonBarHeight(30)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setSizeGripEnabled(true);
    m_pageShow = new CPageShow(this, Qt::WindowFlags());
    // Needs the view created just above; resizeEvent repeats this layout for later sizes.
    AdjustLayout();

    // "Print...", "Next", "Prev", "Single/Dual", "Zoom In", "Zoom Out",
    // "Close", in fixed places along the top.
    for (int i = 0; i < kButtonCount; ++i) {
        auto* button = new QPushButton(this);
        // Button i starts at i * 110, so Close, at index 6, covers x 660 to 769 and the row needs
        // 770 pixels.
        button->setGeometry(i * kButtonWidth, 0, kButtonWidth, kButtonHeight);
        m_buttons.append(button);
    }
    // Comes after the loop because it sets texts on the buttons already in m_buttons.
    languageChange();
    // Shown maximised when the caller runs it; where maximising is not
    // honoured it still opens over most of the screen, never at the size
    // of its button row.
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(OpeningGeometry(screen->availableGeometry()));
    setWindowState(windowState() | Qt::WindowMaximized);

    connect(m_buttons.at(0), &QPushButton::clicked, this, &QDialog::accept);
    connect(m_buttons.at(1), &QPushButton::clicked, this, &CPrintPreview::OnNextPage);
    connect(m_buttons.at(2), &QPushButton::clicked, this, &CPrintPreview::OnPrevPage);
    connect(m_buttons.at(3), &QPushButton::clicked, this, &CPrintPreview::OnTwoPage);
    connect(m_buttons.at(4), &QPushButton::clicked, this, &CPrintPreview::OnZoomIn);
    connect(m_buttons.at(5), &QPushButton::clicked, this, &CPrintPreview::OnZoomOut);
    connect(m_buttons.at(6), &QPushButton::clicked, this, &QDialog::reject);
}

void CPrintPreview::SetPages(const QList<QPixmap>& pages)
{
    if (m_pageShow)
        m_pageShow->SetPages(pages);
}

void CPrintPreview::SetPageSource(int count, const QSize& pageSize,
                                  std::function<QPixmap(int, const QSize&)> renderer)
{
    if (m_pageShow)
        m_pageShow->SetPageSource(count, pageSize, std::move(renderer));
}

QRect CPrintPreview::OpeningGeometry(const QRect& available)
{
    // A free area of 1920 by 1080 at (0, 0) gives 1728 by 972, which centring places at (96, 54).
    const QSize size(available.width() * 9 / 10, available.height() * 9 / 10);
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(available.center());
    return rect;
}

void CPrintPreview::AdjustLayout()
{
    if (!m_pageShow)
        return;
    // With the 30-pixel bar, a dialog of 1000 by 700 gives a view of 996 by 668 at (2, 30).
    m_pageShow->setGeometry(2, m_buttonBarHeight, width() - 4,
                            height() - m_buttonBarHeight - 2);
    m_pageShow->update();
}

void CPrintPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    AdjustLayout();
}

// The page limits are kept by the view, so a click at the last page is passed on like any other.
void CPrintPreview::OnNextPage()
{
    if (m_pageShow)
        m_pageShow->NextPage();
}

void CPrintPreview::OnPrevPage()
{
    if (m_pageShow)
        m_pageShow->PrevPage();
}

void CPrintPreview::OnTwoPage()
{
    if (m_pageShow)
        m_pageShow->ToggleTwoPages();
}

void CPrintPreview::OnZoomIn()
{
    if (m_pageShow)
        m_pageShow->ZoomIn();
}

void CPrintPreview::OnZoomOut()
{
    if (m_pageShow)
        m_pageShow->ZoomOut();
}

void CPrintPreview::languageChange()
{
    setWindowTitle(tr("Print Preview"));
    const QString texts[kButtonCount] = {tr("Print..."), tr("Next"),     tr("Prev"),
                                         tr("Single/Dual"), tr("Zoom In"), tr("Zoom Out"),
                                         tr("Close")};
    for (int i = 0; i < m_buttons.size() && i < kButtonCount; ++i)
        m_buttons.at(i)->setText(texts[i]);
}
