#ifndef DISTANCEGRAPH_H
#define DISTANCEGRAPH_H

#include <QWidget>

// A drawing of a line with its two ends, the fault position and the values
// 0, line length and distance, inside a sunken frame. The result dialog sets
// the two values and repaints it.
class DistanceGraph : public QWidget
{
    Q_OBJECT

public:
    DistanceGraph(QWidget* parent = nullptr, const char* name = nullptr,
                  Qt::WindowFlags flags = Qt::WindowFlags());
    ~DistanceGraph() override;

    double m_totalLength = 0.0; // line length
    double m_distance = 0.0;    // fault distance

protected:
    void paintEvent(QPaintEvent* event) override;

protected slots:
    virtual void languageChange();
};

#endif // DISTANCEGRAPH_H
