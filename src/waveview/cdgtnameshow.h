#ifndef CDGTNAMESHOW_H
#define CDGTNAMESHOW_H

#include <QWidget>

class CComtradeFile;

// The column left of the status waveforms: one name row beside each status
// trace row, scrolled together with the status pane.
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawBackground(QPainter* painter);

    CComtradeFile* m_record;
    int m_vScroll;
};

#endif // CDGTNAMESHOW_H
