#ifndef CLINESTATUSSHOW_H
#define CLINESTATUSSHOW_H

#include <QRect>
#include <QString>
#include <QWidget>

class CComtradeFile;

// The strip at the bottom left of the wave view that states where the two
// cursor lines stand: one row for Line B and one for Line C, each with the
// cursor's sample number, its time and its distance from the trigger line.
// Every paint reads the values afresh from the record's display block.
class CLineStatusShow : public QWidget
{
    Q_OBJECT
public:
    explicit CLineStatusShow(QWidget* parent = nullptr);

    // Keeps the record (not owned).
    bool SetComtradeFile(CComtradeFile* file);
    CComtradeFile* ComtradeFile() const { return m_record; }

    // Where the rows were drawn by the last paint.
    QRect LineBRect() const { return m_lineBRect; }
    QRect LineCRect() const { return m_lineCRect; }
    // The rows the last paint wrote: what the strip shows now.
    QString LineBText() const { return m_lineBText; }
    QString LineCText() const { return m_lineCText; }

    void DrawBackground(QPainter* painter);
    // The two text rows; nothing without a record.
    void Draw(QPainter* painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawStatus(QPainter* painter);

    CComtradeFile* m_record;
    QRect m_lineBRect;
    QRect m_lineCRect;
    QString m_lineBText;
    QString m_lineCText;
    // A third text rectangle for the difference of the lines; no row is
    // drawn there.
    QRect m_diffRect;
};

#endif // CLINESTATUSSHOW_H
