/*
 * Paints resistance and reactance series as a curve on the R-X plane or as a table. SetData stores
 * the series and derives two ranges from them; Range() picks the one in force, and the paint code
 * turns it into pixel scales with the helpers of impedlayout.h. A paint event draws afresh from
 * the members, so a change takes effect by altering them and asking for a repaint. The context
 * menu switches between both views and opens the attribute dialog, whose copy replaces the
 * attributes only on acceptance.
 */
#include "cimpedgraphshow.h"

#include <QMenu>
#include <algorithm>
#include <QPainter>
#include <QRegion>

#include "chartbevel.h"
#include "chartmenu.h"
#include "charttable.h"
#include "cimpedshowattrdlg.h"
#include "cuiseam.h"
#include "impedlayout.h"
#include "safecast.h"

CImpedGraphShow::CImpedGraphShow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_font(QStringLiteral("Arial"), 8, QFont::Normal, false)
{
    m_attr.m_windowTitle = tr("Impedance Diagram");
    m_attr.m_windowWidth = 400;
    m_attr.m_windowHeight = 600;
    m_attr.m_backColor = QColor(224, 224, 224);
    m_attr.m_axisColor = QColor(0, 0, 0);
    m_attr.m_valueColor = QColor(255, 0, 0);
    m_attr.m_textColor = QColor(64, 64, 64);
    m_attr.m_max = 10.0;
    m_attr.m_setting = 8.0;
    m_attr.m_angle = 78.0;
    m_attr.m_rate = 0.1;
    m_attr.m_showNumerics = true;
    m_attr.m_autoMax = false;
    m_reactance = {0.0};
    m_resistance = {0.0};
    // Until the first SetData the data range equals the maximum, 10, and the series hold the
    // single point (0, 0).
    m_dataRange = m_attr.m_max;

    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    resize(QSize(160, 700).expandedTo(minimumSizeHint()));
}

CImpedGraphShow::~CImpedGraphShow() = default;

int CImpedGraphShow::PointCount() const
{
    return qMin(m_resistance.size(), m_reactance.size());
}

void CImpedGraphShow::SetFitToData(bool fit)
{
    if (fit == m_fitToData)
        return;
    m_fitToData = fit;
    update();
}

double CImpedGraphShow::Range() const
{
    // A fit range of 0 means there is nothing to fit, so the attributes decide even while fitting
    // is on.
    if (m_fitToData && m_fitRange > 0.0)
        return m_fitRange;
    return ImpedRange(m_attr, m_dataRange);
}

void CImpedGraphShow::SetData(const QVector<double>& resistance, const QVector<double>& reactance)
{
    m_resistance = resistance;
    m_reactance = reactance;
    // Cleared before the empty test, so that an empty series cannot keep the range of the previous
    // data.
    m_dataRange = 0.0;
    m_fitRange = ImpedFitRange(m_resistance, m_reactance);
    if (m_resistance.isEmpty() || m_reactance.isEmpty())
        return;
    m_dataRange = ImpedDataRange(m_resistance, m_reactance);
    repaint();
}

void CImpedGraphShow::LoadAttr(const ParamGroupList&)
{
    repaint();
}

void CImpedGraphShow::SaveAttr(ParamGroupList&) const
{
}

void CImpedGraphShow::ShowProperty()
{
    CImpedShowAttrDlg dialog(this);
    dialog.setAttr(m_attr);
    if (ExecDialog(&dialog) == QDialog::Accepted) {
        // Must precede the assignment to m_attr, after which the two records would no longer
        // differ. Changing only a colour keeps the fit.
        if (dialog.m_attr.m_max != m_attr.m_max || dialog.m_attr.m_autoMax != m_attr.m_autoMax)
            m_fitToData = false;
        m_attr = dialog.m_attr;
        repaint();
    }
}

void CImpedGraphShow::Print()
{
    // The chart has no printed form.
}

QMenu* CImpedGraphShow::CreateContextMenu()
{
    // The entries go through the virtual slots, so an override in a subclass is reached. The list
    // state is read now, so each request needs a new menu.
    return CreateChartMenu(this, staticMetaObject.className(), m_showList,
                           {[this] { OnShowProperty(); }, [this] { OnShowist(); },
                            [this] { OnPrint(); }});
}

void CImpedGraphShow::OnShowProperty()
{
    ShowProperty();
}

void CImpedGraphShow::OnShowist()
{
    m_showList = !m_showList;
    repaint();
}

void CImpedGraphShow::OnPrint()
{
    Print();
}

void CImpedGraphShow::languageChange()
{
    // The drawn texts are translated when they are painted.
}

// QWidget's own handlers ignore mouse events and so pass them to the parent; these empty overrides
// let them end here.
void CImpedGraphShow::mousePressEvent(QMouseEvent*) {}
void CImpedGraphShow::mouseReleaseEvent(QMouseEvent*) {}
void CImpedGraphShow::mouseMoveEvent(QMouseEvent*) {}

void CImpedGraphShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_showList)
        DrawList(painter);
    else
        DrawDiagram(painter);
    painter.end();
}

void CImpedGraphShow::contextMenuEvent(QContextMenuEvent*)
{
    ExecChartMenu(CreateContextMenu());
}

void CImpedGraphShow::DrawDiagram(QPainter& painter)
{
    const ImpedLayout g = ComputeImpedLayout(size());
    const QFont startFont = painter.font();
    const QBrush startBrush = painter.brush();

    painter.setBrush(QBrush(m_attr.m_backColor, Qt::SolidPattern));
    painter.drawRect(g.panel);

    // A range without a scale still leaves the panel, axes, letters and
    // title; the circle, the trajectory and the range labels need the scale.
    const double range = Range();
    double kx = 0.0;
    double ky = 0.0;
    const bool scaled = ImpedScale(g, range, kx, ky);

    painter.setPen(QPen(m_attr.m_axisColor, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(g.top, g.bottom);
    painter.drawLine(g.left, g.right);
    // Ticks 10 px inside the axis ends: rightwards on the vertical axis, upwards on the horizontal
    // one.
    painter.drawLine(g.top + QPoint(0, 10), g.top + QPoint(10, 10));
    painter.drawLine(g.bottom + QPoint(0, -10), g.bottom + QPoint(10, -10));
    painter.drawLine(g.left + QPoint(10, 0), g.left + QPoint(10, -10));
    painter.drawLine(g.right + QPoint(-10, 0), g.right + QPoint(-10, -10));
    // What lies beyond the range is cut at the panel's edge, not drawn over
    // the margins and the title.
    const QRegion startClip = painter.clipRegion();
    const bool startClipping = painter.hasClipping();
    painter.setClipRect(g.panel, startClipping ? Qt::IntersectClip : Qt::ReplaceClip);
    ImpedCircle circle;
    if (scaled && ComputeImpedCircle(g.origin, kx, ky, m_attr.m_setting, m_attr.m_angle,
                                     m_attr.m_rate, circle)) {
        // Arc angles count sixteenths of a degree, so 5760 is 360 * 16, the full circle. An arc is
        // not filled; an ellipse would cover the axes with the panel brush.
        painter.drawArc(circle.box, 0, 5760);
        painter.drawLine(circle.reach, circle.reverse);
    }
    painter.drawLine(g.top + QPoint(-3, 3), g.top);
    painter.drawLine(g.top + QPoint(3, 3), g.top);
    painter.drawLine(g.right + QPoint(-3, 3), g.right);
    painter.drawLine(g.right + QPoint(-3, -3), g.right);

    if (scaled)
        DrawTrajectory(painter, g.origin, kx, ky);
    // setClipRegion switches clipping on, so the former on or off state has to be set after it.
    painter.setClipRegion(startClip);
    painter.setClipping(startClipping);

    painter.setPen(m_attr.m_textColor);
    painter.setBrush(QBrush(m_attr.m_textColor, Qt::SolidPattern));
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (scaled) {
        // 50 px wide, ending 10 px right of the axis ends; a longer text (a
        // fitted range below 1) grows to the left, so it stays whole.
        const QString label = ImpedRangeText(range, tr("Ohm"));
        // With a text 70 px wide, w is 72 and the rectangle starts 62 px left of the axis end,
        // still ending 10 px right of it.
        const int w = std::max(50, painter.fontMetrics().horizontalAdvance(label) + 2);
        painter.drawText(QRect(g.top.x() + 10 - w, g.top.y() + 5, w, 20), flags, label);
        painter.drawText(QRect(g.right.x() + 10 - w, g.right.y() - 25, w, 20), flags, label);
    }
    painter.drawText(QRect(g.top.x() + 10, g.top.y() + 5, 20, 20), flags, QStringLiteral("X"));
    painter.drawText(QRect(g.right.x() - 10, g.right.y() + 5, 20, 20), flags, QStringLiteral("R"));

    painter.setFont(m_font);
    painter.drawText(QRect(0, 0, g.side, 50), Qt::AlignCenter | Qt::TextSingleLine, m_attr.m_title);

    DrawChartBevel(painter, g.panel);
    painter.setFont(startFont);
    painter.setBrush(startBrush);
}

void CImpedGraphShow::DrawTrajectory(QPainter& painter, const QPoint& origin, double kx, double ky)
{
    if (m_resistance.isEmpty() || m_reactance.isEmpty())
        return;
    painter.setPen(QPen(m_attr.m_valueColor, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QBrush(m_attr.m_valueColor, Qt::SolidPattern));
    // With one pair there is no line to draw, only the arrow.
    if (m_resistance.size() == 1 || m_reactance.size() == 1) {
        DrawArrow(painter, origin, kx, ky, m_resistance.at(0), m_reactance.at(0));
        return;
    }
    // A point without a position breaks the line on both its sides.
    const auto place = [&](int i, QPoint& point) {
        return ImpedPoint(origin, kx, ky, m_resistance.at(i), m_reactance.at(i), point);
    };
    const int n = PointCount();
    QPoint previous;
    bool previousPlaced = place(0, previous);
    for (int i = 1; i < n; ++i) {
        QPoint point;
        const bool placed = place(i, point);
        // With point 2 of 0 to 4 unplaced, 0-1 and 3-4 are drawn, while 1-2 and 2-3 are left out.
        if (placed && previousPlaced)
            painter.drawLine(previous, point);
        previous = point;
        previousPlaced = placed;
    }
    // The arrow starts at the origin and belongs to the last pair, not to the last point that was
    // placed.
    DrawArrow(painter, origin, kx, ky, m_resistance.at(n - 1), m_reactance.at(n - 1));
}

void CImpedGraphShow::DrawArrow(QPainter& painter, const QPoint& origin, double kx, double ky,
                                double r, double x)
{
    ImpedArrow arrow;
    if (!ComputeImpedArrow(kx, ky, r, x, arrow))
        return;
    painter.save();
    // Moving first and rotating second turns the arrow about the diagram's origin, so it can be
    // drawn along the x axis; restore() undoes both.
    painter.translate(origin);
    painter.rotate(arrow.angleDegrees);
    painter.drawLine(QPoint(0, 0), QPoint(arrow.shaft, 0));
    painter.drawPolygon(arrow.head);
    painter.restore();
}

void CImpedGraphShow::DrawList(QPainter& painter)
{
    ChartTable table;
    table.box = QRect(5, 5, TruncToInt(width() - 10.0), TruncToInt(height() - 10.0));
    table.background = m_attr.m_backColor;
    const int w = table.box.width();
    const int c1 = w / 5;
    const int c2 = w * 2 / 5;
    // The last column takes what integer division leaves, so the widths add up to w: 153 gives 30,
    // 61 and 62.
    table.columns = {{c1, QString(), QColor(64, 64, 64)},
                     {c2, tr("Resistance"), QColor(255, 0, 0)},
                     {w - c1 - c2, tr("Reactance"), QColor(255, 0, 0)}};
    // Only the rows that fit are formatted: the table draws the same grid
    // lines for them as for the whole series.
    const int shown = ChartTableRowsShown(table.box, PointCount());
    // A widget 700 px high has a box from 5 to 694: at most 33 rows are shown, with 34 lines, the
    // lowest at 685. shown never exceeds PointCount(), so both series can be indexed.
    for (int i = 0; i < shown; ++i)
        table.rows.append(ImpedTableRow(i, m_resistance.at(i), m_reactance.at(i)));
    DrawChartTable(painter, table);
}
