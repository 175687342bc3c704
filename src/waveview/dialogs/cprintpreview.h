#ifndef CPRINTPREVIEW_H
#define CPRINTPREVIEW_H

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <functional>

class CPageShow;
class QPushButton;

// The print preview: a row of seven buttons above a page view. "Print..."
// closes it as accepted (the caller then prints), "Close" and Escape as
// rejected. It shows pages rendered by the caller and renders nothing.
class CPrintPreview : public QDialog
{
    Q_OBJECT
public:
    explicit CPrintPreview(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Hands the pages to the page view.
    void SetPages(const QList<QPixmap>& pages);
    // Hands a print-out of count pages of pageSize pixels to the page view,
    // each rendered when shown, at the size it is shown.
    void SetPageSource(int count, const QSize& pageSize,
                       std::function<QPixmap(int, const QSize&)> renderer);
    // Where the preview opens on a screen with the given free area: nine
    // tenths of it each way, centred, so that it is usable even where the
    // window manager does not maximise it (or there is none).
    static QRect OpeningGeometry(const QRect& available);
    // The page view 30 pixels below the top edge and 2 pixels from the
    // other edges, then repainted.
    void AdjustLayout();

    CPageShow* PageShow() const { return m_pageShow; }
    // The buttons, left to right.
    QList<QPushButton*> Buttons() const { return m_buttons; }

    int m_buttonBarHeight;

public slots:
    virtual void OnNextPage();
    virtual void OnPrevPage();
    virtual void OnTwoPage();
    virtual void OnZoomIn();
    virtual void OnZoomOut();

protected slots:
    virtual void languageChange();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CPageShow* m_pageShow;
    QList<QPushButton*> m_buttons;
};

#endif // CPRINTPREVIEW_H
