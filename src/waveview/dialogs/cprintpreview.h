#ifndef CPRINTPREVIEW_H
#define CPRINTPREVIEW_H

#include <QDialog>
#include <QList>
#include <QPixmap>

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
