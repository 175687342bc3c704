/*
 * Paints a line with its two ends, a fault mark and value labels inside a sunken frame, all afresh
 * on each paint event. The painting reads m_totalLength and m_distance, which are plain public
 * members, so code that changes them must also ask for a repaint. ComputeDistanceGraphGeometry
 * turns the widget's rectangle and both values into pixel positions, and its two flags decide how
 * far the drawing goes: the frame alone, the line as well, or everything.
 */
#include "distancegraph.h"

#include <QPainter>
#include <QPolygon>

#include "distancegraphgeometry.h"

DistanceGraph::DistanceGraph(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags | Qt::WindowStaysOnTopHint)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(QStringLiteral("DistanceGraph"));
    languageChange();
    resize(QSize(415, 270).expandedTo(minimumSizeHint()));
}

DistanceGraph::~DistanceGraph() = default;

void DistanceGraph::languageChange()
{
    setWindowTitle(tr("Form2"));
}

void DistanceGraph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();

    // Sunken frame: dark above and left, light below and right.
    painter.setPen(Qt::darkGray);
    painter.drawLine(r.left(), r.top(), r.right(), r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
    painter.setPen(Qt::white);
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());

    const DistanceGraphGeometry g = ComputeDistanceGraphGeometry(r, m_totalLength, m_distance);
    if (!g.drawLine)
        return;
    painter.setPen(QPen(Qt::blue, 3, Qt::SolidLine));
    painter.drawLine(g.x0, g.y, g.x1, g.y);
    if (!g.drawMarks)
        return;

    // The two ends.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // A 15-pixel box that starts 7 pixels before the centre ends 7 pixels after it: xL = 50 covers
    // 43 to 57. The white fill hides the line's ends, so the circles must come after the line.
    painter.drawEllipse(g.xL - 7, g.y - 7, 15, 15);
    painter.drawEllipse(g.xR - 7, g.y - 7, 15, 15);

    // The fault mark: a small flag and a lightning zigzag above the line.
    painter.setPen(Qt::red);
    painter.setBrush(Qt::red);
    painter.drawPolygon(QPolygon({QPoint(g.xF, g.y - 2), QPoint(g.xF, g.y - 12),
                                  QPoint(g.xF + 6, g.y - 10)}));
    painter.drawPolyline(QPolygon({QPoint(g.xF, g.y - 2), QPoint(g.xF + 8, g.y - 26),
                                   QPoint(g.xF, g.y - 26), QPoint(g.xF + 8, g.y - 50)}));

    // The values, each centred in its box below its point.
    for (const DistanceGraphLabel& label :
         DistanceGraphLabels(g, m_totalLength, m_distance)) {
        painter.setPen(label.blue ? Qt::blue : Qt::black);
        painter.drawText(label.box, Qt::AlignCenter, label.text);
    }
}
