/*
 * Draws names and values as a three-dimensional pie with a legend, or as a table, and moves its
 * display attributes between the document, the attribute dialog and m_attr. A change of names or
 * values recomputes the total in DataChanged and repaints; the context menu flips m_showList, by
 * which paintEvent picks the drawing. Both drawings take the number of slices from SliceCount and
 * the shares from ComputePieSlices with m_total, so the total must belong to the current lists.
 * Layout measures the legend with the same font and texts that DrawPie then writes.
 */
#include "cpiegraphshow.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "chartbevel.h"
#include "chartmenu.h"
#include "printoutput.h"
#include "charttable.h"
#include "charttext.h"
#include "cpieshowattrdlg.h"
#include "cuiseam.h"
#include "paramgroup.h"
#include "pielayout.h"
#include "safecast.h"

namespace {

// 2 pi as the drawing takes it.
const double kTurn = 6.283185307;

// The rectangle whose 1-px outline lies on the box's own edges (a stroked
// rectangle reaches one pixel beyond its width and height).
QRect OutlineOf(const QRect& box)
{
    // A box 10 pixels wide at x = 5 covers 5 to 14; with the width cut to 9, the stroked lines
    // fall on 5 and 14.
    return box.adjusted(0, 0, -1, -1);
}

} // namespace

CPieGraphShow::CPieGraphShow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    resize(QSize(160, 700).expandedTo(minimumSizeHint()));

    m_defaultTitle = tr("Default Pie");
    m_attr.m_windowTitle = m_defaultTitle;
    m_attr.m_title = m_defaultTitle;
    m_attr.m_windowWidth = 400;
    m_attr.m_windowHeight = 600;
    m_attr.m_backColor = QColor(224, 224, 224);
    m_attr.m_nameZoneColor = QColor(64, 64, 64);
    m_attr.m_pieColors = PieDefaultColors();
    m_attr.m_nameZoneWidth = 100;
    m_attr.m_pieRadius = 100;
    m_attr.m_showPieName = true;
    m_attr.m_showNumerics = true;
    m_attr.m_showPieTitle = true;
    m_attr.m_captionFont = QFont(tr("Song"), 10);
    m_attr.m_numericFont = QFont(QStringLiteral("Arial"), 8);
    m_attr.m_pieNameFont = QFont(QStringLiteral("Arial"), 8);
}

CPieGraphShow::~CPieGraphShow() = default;

int CPieGraphShow::SliceCount() const
{
    // Names and values are set by separate calls and may differ in number for a while: 5 names
    // with 3 values give 3 slices. Below this count, both lists can be read with at().
    return std::min({kPieMaxSlices, m_names.size(), m_values.size()});
}

void CPieGraphShow::SetNames(const QStringList& names)
{
    m_names = names;
    DataChanged();
}

void CPieGraphShow::SetValues(const QVector<double>& values)
{
    m_values = values;
    DataChanged();
}

void CPieGraphShow::DataChanged()
{
    // New names alone can change the number of slices, and with it which values belong in the
    // total, so both setters come through here.
    m_total = PieTotal(m_values, SliceCount());
    repaint();
}

void CPieGraphShow::LoadAttr(const ParamGroupList& document)
{
    // The second argument is the text used when the document lacks the key; the attributes held
    // before are not kept in its place.
    const auto text = [&document](const QString& key, const char* defaultValue) {
        return document.GetValue(key, QString::fromLatin1(defaultValue));
    };
    const auto font = [&text](const QString& familyKey, const QString& sizeKey) {
        return QFont(text(familyKey, "Arial"), IntFromText(text(sizeKey, "8")));
    };
    m_attr.m_windowTitle = text(tr("Window Title"), "");
    m_attr.m_title = text(tr("Pie Title"), "");
    m_attr.m_windowWidth = IntFromText(text(tr("Window Width"), "600"));
    m_attr.m_windowHeight = IntFromText(text(tr("Window Height"), "400"));
    m_attr.m_backColor = ColorFromText(text(tr("Background Color"), "255,0,0"));
    m_attr.m_nameZoneColor = ColorFromText(text(tr("Background of Name Zone"), "0,255,0"));
    // A count from the document must not make the chart read (and hold)
    // millions of colours; more than a thousand are never told apart anyway.
    const int count = qBound(0, IntFromText(text(tr("Pie Color Count"), "9")), kMaxColorsRead);
    // Emptied first because the loop appends: a second load would otherwise add to the colours of
    // the first.
    m_attr.m_pieColors.clear();
    for (int i = 0; i < count; ++i) {
        const QString key = QStringLiteral("%1%2").arg(tr("Color")).arg(i);
        m_attr.m_pieColors.append(ColorFromText(text(key, "0,255,0")));
    }
    m_attr.m_nameZoneWidth = TruncToInt(NumberFromText(text(tr("Width of Name Zone"), "18")));
    m_attr.m_pieRadius = TruncToInt(NumberFromText(text(tr("Pie Radius"), "18")));
    m_attr.m_showPieName = FlagFromText(text(tr("Show Pie Name"), "true"));
    m_attr.m_showNumerics = FlagFromText(text(tr("Show Numerics"), "true"));
    m_attr.m_showPieTitle = FlagFromText(text(tr("Show Pie Title"), "true"));
    m_attr.m_captionFont = font(tr("Caption Font"), tr("Caption Font Size"));
    m_attr.m_numericFont = font(tr("Numeric Font"), tr("Numeric Font Size"));
    m_attr.m_pieNameFont = font(tr("Pie Name Font"), tr("Pie Name Font Size"));
    repaint();
}

void CPieGraphShow::SaveAttr(ParamGroupList& document) const
{
    ParamGroup& group = document[document.AddGroup(
        tr("Pie Display Attribute"), tr("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"))];
    // Writes the two things LoadAttr builds a font from, family and point size; other properties
    // of the font are not stored.
    const auto font = [&group](const QString& familyKey, const QString& sizeKey,
                               const QFont& f) {
        group.SetValue(familyKey, f.family());
        group.SetValue(sizeKey, QString::number(f.pointSize()));
    };
    group.SetValue(tr("Window Title"), m_attr.m_windowTitle);
    group.SetValue(tr("Pie Title"), m_attr.m_title);
    group.SetValue(tr("Window Width"), QString::number(m_attr.m_windowWidth));
    group.SetValue(tr("Window Height"), QString::number(m_attr.m_windowHeight));
    group.SetValue(tr("Background Color"), ColorToText(m_attr.m_backColor));
    group.SetValue(tr("Background of Name Zone"), ColorToText(m_attr.m_nameZoneColor));
    group.SetValue(tr("Pie Color Count"), QString::number(m_attr.m_pieColors.size()));
    for (int i = 0; i < m_attr.m_pieColors.size(); ++i)
        group.SetValue(QStringLiteral("%1%2").arg(tr("Color")).arg(i),
                       ColorToText(m_attr.m_pieColors.at(i)));
    group.SetValue(tr("Width of Name Zone"), QString::number(m_attr.m_nameZoneWidth));
    group.SetValue(tr("Pie Radius"), QString::number(m_attr.m_pieRadius));
    group.SetValue(tr("Show Pie Name"), FlagToText(m_attr.m_showPieName));
    group.SetValue(tr("Show Numerics"), FlagToText(m_attr.m_showNumerics));
    group.SetValue(tr("Show Pie Title"), FlagToText(m_attr.m_showPieTitle));
    font(tr("Caption Font"), tr("Caption Font Size"), m_attr.m_captionFont);
    font(tr("Numeric Font"), tr("Numeric Font Size"), m_attr.m_numericFont);
    font(tr("Pie Name Font"), tr("Pie Name Font Size"), m_attr.m_pieNameFont);
}

void CPieGraphShow::ShowProperty()
{
    CPieShowAttrDlg dialog(this);
    dialog.setAttr(m_attr);
    if (ExecDialog(&dialog) == QDialog::Accepted) {
        m_attr = dialog.m_attr;
        repaint();
    }
}

void CPieGraphShow::Print()
{
    // Through the print dialog onto one page.
    PrintOutput::PrintWidget(this, PrintOutput::Target::Printer, m_attr.m_windowTitle);
}

QMenu* CPieGraphShow::CreateContextMenu()
{
    // The menu is given m_showList and the window title as they are now, so contextMenuEvent has
    // it created anew for each request.
    return CreateChartMenu(this, staticMetaObject.className(), m_showList,
                           {[this] { OnShowProperty(); }, [this] { OnShowist(); },
                            [this] { OnPrint(); }}, m_attr.m_windowTitle);
}

void CPieGraphShow::OnShowProperty()
{
    ShowProperty();
}

void CPieGraphShow::OnShowist()
{
    m_showList = !m_showList;
    repaint();
}

void CPieGraphShow::OnPrint()
{
    Print();
}

void CPieGraphShow::languageChange()
{
    // The other drawn texts are translated when they are painted; the
    // default title is held, so it is translated again here.
    QString former = m_defaultTitle;
    // Works on a copy, so that m_defaultTitle still holds the former default when the window title
    // is handled next.
    FollowDefaultText(m_attr.m_title, former, tr("Default Pie"));
    FollowDefaultText(m_attr.m_windowTitle, m_defaultTitle, tr("Default Pie"));
    update();
}

void CPieGraphShow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        languageChange();
    QWidget::changeEvent(event);
}

// QWidget's own handlers ignore mouse events, which sends them on to the parent; these empty ones
// leave them accepted, so clicks on the chart stop here.
void CPieGraphShow::mousePressEvent(QMouseEvent*) {}
void CPieGraphShow::mouseReleaseEvent(QMouseEvent*) {}
void CPieGraphShow::mouseMoveEvent(QMouseEvent*) {}

void CPieGraphShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_showList)
        DrawList(painter);
    else
        DrawPie(painter);
    painter.end();
}

void CPieGraphShow::contextMenuEvent(QContextMenuEvent*)
{
    ExecChartMenu(CreateContextMenu());
}

PieLayout CPieGraphShow::Layout() const
{
    const int n = SliceCount();
    int textWidth = 0;
    if (m_attr.m_showNumerics || m_attr.m_showPieName) {
        // The widest row the legend writes; a row of nothing still keeps its
        // swatch.
        const QFontMetrics metrics(m_attr.m_numericFont);
        const QVector<PieSlice> slices = ComputePieSlices(m_values, n, m_total);
        textWidth = 1;
        for (int i = 0; i < n; ++i) {
            // Same arguments as in DrawPie: a text measured differently from the one written might
            // not fit its box.
            const QString text = PieLegendText(m_names.at(i), slices.at(i).share,
                                               m_attr.m_showPieName, m_attr.m_showNumerics);
            textWidth = std::max(textWidth, metrics.horizontalAdvance(text));
        }
    }
    return ComputePieLayout(size(), n, textWidth);
}

void CPieGraphShow::DrawPie(QPainter& painter)
{
    const int n = SliceCount();
    const PieLayout g = Layout();
    const QVector<PieSlice> slices = ComputePieSlices(m_values, n, m_total);
    const QList<QColor>& colors = m_attr.m_pieColors;

    painter.fillRect(g.background, m_attr.m_backColor);
    // Without a pen the filled pieces meet with no outlines between them; the legend and the title
    // set a pen again.
    painter.setPen(Qt::NoPen);

    // Slices of no share draw nothing: a pie of zeros has no surface.
    for (int i = 0; i < n; ++i) {
        if (slices.at(i).share == 0.0)
            continue;
        // Painted from back to front: first the lower ellipse, then the side walls, then the top.
        // drawPie takes angles in sixteenths of a degree, so a full turn is 5760.
        painter.setBrush(PieDarkColor(PieSliceColor(colors, i)));
        painter.drawPie(g.lower, slices.at(i).start16, slices.at(i).span16);
    }

    const int rx = g.top.width() / 2;
    const int ry = g.top.height() / 2;
    const QPoint c = g.top.center();
    // A point on the edge of the top ellipse. Screen y grows downwards, so the sine is subtracted
    // to turn counter-clockwise like drawPie. With the centre at (100, 80), rx 50 and ry 20, angle
    // 0 gives (150, 80) and a quarter turn (100, 60).
    const auto rim = [&](double a) {
        return QPoint(c.x() + TruncToInt(rx * std::cos(a)), c.y() - TruncToInt(ry * std::sin(a)));
    };
    double a1 = 0.0;
    for (int i = 0; i < n; ++i) {
        const double a2 = a1 + kTurn * slices.at(i).share;
        if (slices.at(i).share != 0.0) {
            const QPoint p1 = rim(a1);
            const QPoint p2 = rim(a2);
            const QPoint down(0, g.depth);
            painter.setBrush(PieDarkColor(PieSliceColor(colors, i)));
            // The wall is a flat four-sided piece below the chord from p1 to p2, closed by
            // repeating p1. A first share of 0.25 with the numbers above and depth 10 runs from
            // (150, 80) and (100, 60) down to (150, 90) and (100, 70).
            painter.drawPolygon(QPolygon({p1, p1 + down, p2 + down, p2, p1}), Qt::OddEvenFill);
        }
        a1 = a2;
    }

    // In a loop of its own after all the walls, as the wall of a later slice could otherwise cover
    // the top of an earlier one.
    for (int i = 0; i < n; ++i) {
        if (slices.at(i).share == 0.0)
            continue;
        painter.setBrush(PieSliceColor(colors, i));
        painter.drawPie(g.top, slices.at(i).start16, slices.at(i).span16);
    }

    if (m_attr.m_showNumerics || m_attr.m_showPieName) {
        painter.setPen(Qt::black);
        painter.setBrush(m_attr.m_nameZoneColor);
        painter.drawRect(OutlineOf(g.legend));
        painter.setFont(m_attr.m_numericFont);
        for (int i = 0; i < n; ++i) {
            const QRect swatch = PieLegendSwatch(g, i);
            if (swatch.isNull())
                continue;
            painter.setBrush(PieSliceColor(colors, i));
            painter.drawRect(OutlineOf(swatch));
            painter.drawText(PieLegendTextBox(g, i),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             PieLegendText(m_names.at(i), slices.at(i).share,
                                           m_attr.m_showPieName, m_attr.m_showNumerics));
        }
    }

    // Set again because the legend may have been skipped: the pen would then still be NoPen and
    // the title would not appear.
    painter.setPen(Qt::black);
    painter.setFont(m_attr.m_captionFont);
    painter.drawText(g.title, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                     m_attr.m_title);

    DrawChartBevel(painter, g.background);
}

void CPieGraphShow::DrawList(QPainter& painter)
{
    // The table takes four fifths of the width: 160 pixels give a = 128, and a height of 115.
    const int a = TruncToInt(0.8 * width());
    ChartTable table;
    table.box = QRect(10, 50, a, TruncToInt(0.9 * a));
    table.background = m_attr.m_backColor;
    const int c1 = a / 5;
    const int c2 = 2 * a / 5;
    // The last column takes what the whole-number divisions leave over: 128 splits into 25, 51 and
    // 52, with no gap at the right edge.
    table.columns = {{c1, tr("Times"), QColor(64, 64, 64)},
                     {c2, tr("Value"), QColor(255, 0, 0)},
                     {a - c1 - c2, tr("Percentage"), QColor(0, 0, 255)}};
    const int n = SliceCount();
    const QVector<PieSlice> slices = ComputePieSlices(m_values, n, m_total);
    for (int i = 0; i < n; ++i)
        table.rows.append(PieTableRow(m_names.at(i), m_values.at(i), slices.at(i).share));
    DrawChartTable(painter, table);
}
