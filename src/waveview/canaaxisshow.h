#ifndef CANAAXISSHOW_H
#define CANAAXISSHOW_H

#include <QWidget>

class CComtradeFile;

// The column left of the analogue waveforms: the same bands at the same
// vertical offset, with one name row per channel.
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawBackground(QPainter* painter);

    CComtradeFile* m_pWaveFile;
    int m_nVScroll;
};

#endif // CANAAXISSHOW_H
