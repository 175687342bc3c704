/*
 * Draws named values as a bar chart or, while m_showList is set, as a two-column table. SetNames
 * and SetValues store the data and refresh m_dataMax; paintEvent then works out the whole picture
 * anew from the data, m_attr and the widget's size. SetParam and GetParam move m_attr from and to
 * a parameter document under the same keys, and the attribute dialog replaces it whole when
 * accepted.
 */
#include "cbargraphshow.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

#include "barlayout.h"
#include "cbarshowattrdlg.h"
#include "chartbevel.h"
#include "chartmenu.h"
#include "printoutput.h"
#include "charttable.h"
#include "charttext.h"
#include "cuiseam.h"
#include "paramgroup.h"
#include "safecast.h"

namespace {

// The constructor and SetParam both build their fonts here, so every font they set has normal
// weight and is upright.
QFont ChartFont(const QString& family, int pointSize)
{
    return QFont(family, pointSize, QFont::Normal, false);
}

} // namespace

CBarGraphShow::CBarGraphShow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    // The defaults are kept beside the attributes so that languageChange can hand over both the
    // text in use and the default it came from.
    m_defaultWindowTitle = tr("Default Bar Graph");
    m_defaultGraphName = tr("Default Graph Name");
    m_defaultNumericName = tr("Default Data");
    m_attr.m_windowTitle = m_defaultWindowTitle;
    m_attr.m_graphName = m_defaultGraphName;
    m_attr.m_numericName = m_defaultNumericName;
    m_attr.m_windowWidth = 400;
    m_attr.m_windowHeight = 600;
    m_attr.m_backColor = QColor(224, 224, 224);
    m_attr.m_barColor = QColor(0, 128, 128);
    // ComputeBarLayout draws nothing narrower than 15 px, so 4 gives steps 15 px high, and slots
    // of 15 px or their share of the width, whichever is larger.
    m_attr.m_xGranularity = 4;
    m_attr.m_yGranularity = 4;
    m_attr.m_showXBig = true;
    m_attr.m_showXSmall = true;
    m_attr.m_showYBig = true;
    m_attr.m_showYSmall = true;
    m_attr.m_showNumerics = true;
    m_attr.m_fixMax = false;
    m_attr.m_max = 1.0;
    m_attr.m_yAxisFont = ChartFont(QStringLiteral("Arial"), 8);
    m_attr.m_xAxisFont = ChartFont(QStringLiteral("Arial"), 8);
    m_attr.m_numericFont = ChartFont(QStringLiteral("Arial"), 8);

    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // expandedTo takes the larger value for each side. m_windowWidth and m_windowHeight play no
    // part in the size.
    resize(QSize(160, 700).expandedTo(minimumSizeHint()));
}

CBarGraphShow::~CBarGraphShow() = default;

// The shorter list decides. The two lists are set by separate calls, so their lengths may differ
// in between; an index below this count is valid in both. Ten names and eight values give 8.
int CBarGraphShow::ItemCount() const
{
    return qMin(m_names.size(), m_values.size());
}

// The names count towards the maximum too: a longer or shorter list changes how many values
// ItemCount lets in.
void CBarGraphShow::SetNames(const QStringList& names)
{
    m_names = names;
    DataChanged();
}

void CBarGraphShow::SetValues(const QVector<double>& values)
{
    m_values = values;
    DataChanged();
}

// Takes the maximum over the counted items only: values 2, -7 and 9 with two names give 7. It is
// at least 1.0, so a chart without data still has a scale. repaint() draws before it returns, so
// both members must be up to date by then.
void CBarGraphShow::DataChanged()
{
    m_dataMax = BarDataMax(m_values, ItemCount());
    repaint();
}

// Replaces each attribute, not just those the document holds. The default texts passed here differ
// from the constructor's values: granularity 18 against 4, maximum 100.0 against 1.0, window 600
// by 400 against 400 by 600. The keys go through tr(), as in GetParam, so a key changed in one
// method must be changed in the other.
void CBarGraphShow::SetParam(const ParamGroupList& document)
{
    const auto text = [&document](const QString& key, const char* defaultValue) {
        return document.GetValue(key, QString::fromLatin1(defaultValue));
    };
    const auto font = [&text](const QString& familyKey, const QString& sizeKey) {
        return ChartFont(text(familyKey, "Arial"), IntFromText(text(sizeKey, "8")));
    };
    m_attr.m_windowTitle = text(tr("Window Title"), "");
    m_attr.m_graphName = text(tr("Pie Title"), "");
    m_attr.m_numericName = text(tr("Numeric Name"), "");
    m_attr.m_xAxisName = text(tr("X-axis Name"), "");
    m_attr.m_yAxisName = text(tr("Y-axis Name"), "");
    m_attr.m_windowWidth = IntFromText(text(tr("Window Width"), "600"));
    m_attr.m_windowHeight = IntFromText(text(tr("Window Height"), "400"));
    m_attr.m_backColor = ColorFromText(text(tr("Background Color"), "255,0,0"));
    m_attr.m_barColor = ColorFromText(text(tr("Bar Color"), "0,255,0"));
    m_attr.m_xGranularity = TruncToInt(NumberFromText(text(tr("X-axis Granularity"), "18")));
    m_attr.m_yGranularity = TruncToInt(NumberFromText(text(tr("Y-axis Granularity"), "18")));
    m_attr.m_showXBig = FlagFromText(text(tr("Show X-axis Big Granularity"), "true"));
    m_attr.m_showXSmall = FlagFromText(text(tr("Show X-axis Small Granularity"), "true"));
    m_attr.m_showYBig = FlagFromText(text(tr("Show Y-axis Big Granularity"), "true"));
    m_attr.m_showYSmall = FlagFromText(text(tr("Show Y-axis Small Granularity"), "true"));
    m_attr.m_showNumerics = FlagFromText(text(tr("Show Numerics"), "true"));
    m_attr.m_fixMax = FlagFromText(text(tr("Fix Max Y-axis Value"), "false"));
    m_attr.m_max = NumberFromText(text(tr("Max"), "100.0"));
    m_attr.m_xAxisFont = font(tr("X-axis Font Name"), tr("X-axis Font Size"));
    m_attr.m_yAxisFont = font(tr("Y-axis Font Name"), tr("Y-axis Font Size"));
    m_attr.m_numericFont = font(tr("Numeric Font Name"), tr("Numeric Font Size"));
    repaint();
}

void CBarGraphShow::GetParam(ParamGroupList& document) const
{
    ParamGroup& group = document[document.AddGroup(
        tr("Bar Dispaly Attributes"), tr("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"))];
    // Family and point size are all that is written of a font; SetParam builds it anew from these
    // two through ChartFont.
    const auto font = [&group](const QString& familyKey, const QString& sizeKey,
                               const QFont& f) {
        group.SetValue(familyKey, f.family());
        group.SetValue(sizeKey, QString::number(f.pointSize()));
    };
    group.SetValue(tr("Window Title"), m_attr.m_windowTitle);
    group.SetValue(tr("Pie Title"), m_attr.m_graphName);
    group.SetValue(tr("Numeric Name"), m_attr.m_numericName);
    group.SetValue(tr("X-axis Name"), m_attr.m_xAxisName);
    group.SetValue(tr("Y-axis Name"), m_attr.m_yAxisName);
    group.SetValue(tr("Window Width"), QString::number(m_attr.m_windowWidth));
    group.SetValue(tr("Window Height"), QString::number(m_attr.m_windowHeight));
    group.SetValue(tr("Background Color"), ColorToText(m_attr.m_backColor));
    group.SetValue(tr("Bar Color"), ColorToText(m_attr.m_barColor));
    group.SetValue(tr("X-axis Granularity"), QString::number(m_attr.m_xGranularity));
    group.SetValue(tr("Y-axis Granularity"), QString::number(m_attr.m_yGranularity));
    group.SetValue(tr("Show X-axis Big Granularity"), FlagToText(m_attr.m_showXBig));
    group.SetValue(tr("Show X-axis Small Granularity"), FlagToText(m_attr.m_showXSmall));
    group.SetValue(tr("Show Y-axis Big Granularity"), FlagToText(m_attr.m_showYBig));
    group.SetValue(tr("Show Y-axis Small Granularity"), FlagToText(m_attr.m_showYSmall));
    group.SetValue(tr("Show Numerics"), FlagToText(m_attr.m_showNumerics));
    group.SetValue(tr("Fix Max Y-axis Value"), FlagToText(m_attr.m_fixMax));
    group.SetValue(tr("Max"), NumberToText(m_attr.m_max));
    font(tr("Y-axis Font Name"), tr("Y-axis Font Size"), m_attr.m_yAxisFont);
    font(tr("X-axis Font Name"), tr("X-axis Font Size"), m_attr.m_xAxisFont);
    font(tr("Numeric Font Name"), tr("Numeric Font Size"), m_attr.m_numericFont);
}

// The dialog edits its own m_attr. The chart takes that over only on acceptance, so cancelling
// leaves the chart as it was.
void CBarGraphShow::ShowAttrDialog()
{
    CBarShowAttrDlg dialog(this);
    dialog.setAttr(m_attr);
    if (ExecDialog(&dialog) == QDialog::Accepted) {
        m_attr = dialog.m_attr;
        repaint();
    }
}

void CBarGraphShow::Show()
{
    show();
}

void CBarGraphShow::Print()
{
    // Through the print dialog onto one page.
    PrintOutput::PrintWidget(this, PrintOutput::Target::Printer, m_attr.m_windowTitle);
}

// The callbacks capture this, so the menu must not outlive the chart. They stand in the order
// properties, table or bars, print.
QMenu* CBarGraphShow::CreateContextMenu()
{
    return CreateChartMenu(this, staticMetaObject.className(), m_showList,
                           {[this] { OnShowProperty(); }, [this] { OnShowist(); },
                            [this] { OnPrint(); }}, m_attr.m_windowTitle);
}

void CBarGraphShow::OnShowProperty()
{
    ShowAttrDialog();
}

void CBarGraphShow::OnShowist()
{
    m_showList = !m_showList;
    repaint();
}

void CBarGraphShow::OnPrint()
{
    Print();
}

void CBarGraphShow::languageChange()
{
    // The other drawn texts are translated when they are painted; the
    // default names are held, so they are translated again here.
    FollowDefaultText(m_attr.m_windowTitle, m_defaultWindowTitle, tr("Default Bar Graph"));
    FollowDefaultText(m_attr.m_graphName, m_defaultGraphName, tr("Default Graph Name"));
    FollowDefaultText(m_attr.m_numericName, m_defaultNumericName, tr("Default Data"));
    update();
}

void CBarGraphShow::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed. The base class gets the event
    // afterwards in either case.
    if (event->type() == QEvent::LanguageChange)
        languageChange();
    QWidget::changeEvent(event);
}

// QWidget's own handlers would ignore these events and so pass them to the parent. The empty ones
// leave them accepted, and they end at the chart.
void CBarGraphShow::mousePressEvent(QMouseEvent*) {}
void CBarGraphShow::mouseReleaseEvent(QMouseEvent*) {}
void CBarGraphShow::mouseMoveEvent(QMouseEvent*) {}

void CBarGraphShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_showList)
        DrawList(painter);
    else
        DrawBars(painter);
    painter.end();
}

void CBarGraphShow::contextMenuEvent(QContextMenuEvent*)
{
    ExecChartMenu(CreateContextMenu());
}

// Paints from back to front: plot area, light grid, darker grid, axes, names, ticks, title, bars,
// value labels, bevel. Later parts cover earlier ones, so bars must follow the grid, and labels
// written inside bars must follow the bars. Every position comes from one BarLayout, which keeps
// the parts aligned.
void CBarGraphShow::DrawBars(QPainter& painter)
{
    const int n = ItemCount();
    // A widget of 500 by 300 with both granularities 18 and ten items has its origin at (52, 236).
    // The room to the right is 445 px, so a slot is 44 px and a bar 26 px wide; the axis has 12
    // steps of 18 px.
    const BarLayout g =
        ComputeBarLayout(size(), m_attr.m_xGranularity, m_attr.m_yGranularity, n);
    const QRect& p = g.plot;
    // A fixed maximum may lie below the data. In the layout above, 100 gives a step of 10 and 1.8
    // px per unit: a bar of 130 is 234 px high and just fits, while one of 131 is left out, not
    // cut off.
    const double maximum = m_attr.m_fixMax ? m_attr.m_max : m_dataMax;
    const Qt::BGMode startMode = painter.backgroundMode();
    const QFont startFont = painter.font();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(m_attr.m_xAxisFont);

    painter.setBrush(QBrush(m_attr.m_backColor, Qt::SolidPattern));
    painter.drawRect(p);
    // Taken before the first setPen, so it is the pen the painter came with.
    const QPen startPen = painter.pen();

    // Grid: every slot and step, then every fifth over them.
    const int columns = p.width() / g.slot;
    // Both counts are upper bounds taken from the whole plot, though the grid starts at the
    // origin. The lines too many, such as column 11 at x = 536 in a plot ending at 497, are
    // dropped by the range tests in grid.
    const int rows = p.height() / g.stepPx;
    const auto grid = [&](int first, int every, bool vertical, bool horizontal) {
        if (vertical) {
            for (int i = first; i <= columns; i += every) {
                // Compared in 64 bits; the cast to int comes only after the line is known to lie
                // inside the plot.
                const qint64 x = BarSlotLeft(g, i);
                if (p.left() < x && x < p.right())
                    painter.drawLine(int(x), p.top(), int(x), g.y0);
            }
        }
        if (horizontal) {
            for (int j = first; j <= rows; j += every) {
                const qint64 y = g.y0 - qint64(j) * g.stepPx;
                if (p.top() < y && y < p.bottom())
                    painter.drawLine(g.x0, int(y), p.right(), int(y));
            }
        }
    };
    painter.setPen(QColor(200, 200, 200));
    // Starts at 0, so lines also fall on the origin; the axes drawn later cover them.
    grid(0, 1, m_attr.m_showXSmall, m_attr.m_showYSmall);
    painter.setPen(QColor(170, 170, 170));
    grid(5, 5, m_attr.m_showXBig, m_attr.m_showYBig);

    painter.setPen(QColor(0, 0, 0));
    painter.drawLine(g.x0, g.y0, g.x0, p.top());
    painter.drawLine(g.x0, g.y0, p.right(), g.y0);

    // A maximum that gives no scale still leaves the frame, grid, axes and
    // texts; only ticks, bars and value labels need the scale.
    BarScale scale;
    // When this is false, for example with a fixed maximum of 0, scale keeps its zeros, so each
    // use of it below must stay behind this flag.
    const bool scaled = ComputeBarScale(g, maximum, scale);

    painter.setPen(QColor(64, 64, 64));
    const int single = Qt::TextSingleLine;
    painter.drawText(QRect(QPoint(p.left(), g.y0 + 2), QPoint(g.x0 - 2, p.bottom())),
                     Qt::AlignRight | Qt::AlignTop | single, tr("Times"));
    for (int i = 0; i < n; ++i) {
        const qint64 left = BarSlotLeft(g, i);
        // Slots run from left to right, so the first one past the widget ends the loop. A name is
        // drawn even where its value has no bar.
        if (left > width())
            break;
        painter.drawText(QRect(QPoint(int(left), g.y0 + 2), QPoint(int(left + g.slot), p.bottom())),
                         Qt::AlignHCenter | Qt::AlignTop | single, m_names.at(i));
    }

    // Tick texts have three decimals, so finer steps would repeat themselves: 0.0015 and 0.002
    // both need more digits or look alike. The limit lies a little under 0.001 so that a step of
    // 0.001 still passes despite rounding.
    if (scaled && scale.step > 0.000999) {
        painter.setFont(m_attr.m_yAxisFont);
        const int ticks = BarTickCount(g);
        // Counting starts at 1, so the origin gets no label. With 12 steps of 10 the labels run
        // from 10 to 120.
        for (int l = 1; l <= ticks; ++l)
            painter.drawText(BarTickRect(g, l), Qt::AlignRight | Qt::AlignVCenter | single,
                             BarTickText(scale.step * l));
    }

    painter.setFont(m_attr.m_numericFont);
    const QString title = Title();
    // Measured after setFont, so the width belongs to the font the title is drawn in.
    const QFontMetrics titleMetrics(painter.font());
    const int titleWidth = titleMetrics.horizontalAdvance(title);
    painter.drawText(QRect(QPoint(g.x0 + 2, p.top() + 4), QPoint(g.x0 + 2 + titleWidth, p.top() + 100)),
                     Qt::AlignLeft | Qt::AlignTop | single, title);
    // Takes the text's real height, unlike the deeper rectangle the title is drawn into. Value
    // labels keep clear of this box only, so the room beneath the title stays free for them.
    const QRect titleBox(QPoint(g.x0 + 2, p.top() + 4),
                         QSize(titleWidth, titleMetrics.height()));

    if (scaled) {
        // Filled and outlined in the same colour: the bar covers exactly its
        // rectangle's edges.
        for (int i = 0; i < n; ++i) {
            QRect bar;
            // Bars show magnitudes: at 1.8 px per unit, -50 rises 90 px just as 50 does. A false
            // result leaves bar unset, so it must not be filled then.
            if (BarRect(g, i, m_values.at(i), scale.pixelsPerUnit, bar))
                painter.fillRect(bar, m_attr.m_barColor);
        }
    }

    if (scaled && m_attr.m_showNumerics) {
        painter.setFont(m_attr.m_xAxisFont);
        const QFontMetrics metrics(painter.font());
        // Written inside a bar, a label takes the colour that shows on it.
        const QColor onBar = m_attr.m_barColor.lightness() < 128 ? Qt::white : Qt::black;
        for (int i = 0; i < n; ++i) {
            const double v = m_values.at(i);
            // The text keeps the sign that the bar does not show: -50 reads "-50.000".
            const QString text = BarValueText(v);
            const QSize textSize(metrics.horizontalAdvance(text), metrics.height());
            // In a slot of 44 px a text 40 px wide just fits across with its 2 px margins. At 41
            // px it is turned upright, provided its height fits the slot in the same way.
            const BarLabel label =
                PlaceBarLabel(g, i, v, scale.pixelsPerUnit, textSize, titleBox);
            if (label.placement == BarLabel::None)
                continue;
            painter.setPen(label.placement == BarLabel::Inside ? onBar : QColor(64, 64, 64));
            if (!label.upright) {
                painter.drawText(label.box, Qt::AlignHCenter | Qt::AlignTop | single, text);
                continue;
            }
            // Upright: drawn across in a turned painter, reading upward.
            painter.save();
            // The origin moves to the box's lower left corner. After the turn by -90 degrees the
            // text's x axis runs up the chart and its y axis to the right, so a text of 60 by 14
            // fills the box of 14 by 60 exactly. The move must come before the turn, or it would
            // itself be turned.
            painter.translate(label.box.left(), label.box.bottom() + 1);
            painter.rotate(-90);
            painter.drawText(QRect(QPoint(0, 0), textSize),
                             Qt::AlignHCenter | Qt::AlignTop | single, text);
            // Without this, the next label would be drawn in the moved and turned coordinates.
            painter.restore();
        }
    }

    // Comes after the bars and labels, so that nothing drawn in the plot covers the bevel.
    DrawChartBevel(painter, p);
    painter.setPen(startPen);
    painter.setFont(startFont);
    painter.setBackgroundMode(startMode);
}

// The parts are joined without separators, so a space between them has to come from the texts
// themselves. An empty axis name leaves the title ending in the translated word.
QString CBarGraphShow::Title() const
{
    return m_attr.m_numericName + tr("Amplitude") + m_attr.m_yAxisName;
}

// The table is sized from the widget alone: 400 by 320 gives a box at (20, 40), 360 wide and 240
// high, with columns of 120 and 240.
void CBarGraphShow::DrawList(QPainter& painter)
{
    const int w = width();
    const int h = height();
    ChartTable table;
    table.box = QRect(TruncToInt(w / 20.0), TruncToInt(h / 8.0), TruncToInt(w * 9 / 10.0),
                      TruncToInt(h * 3 / 4.0));
    table.background = m_attr.m_backColor;
    const int c1 = table.box.width() / 3;
    // The second column takes what the first leaves, so the two widths add up to the box even when
    // it does not divide by three: 361 gives 120 and 241.
    table.columns = {{c1, tr("Times"), QColor(64, 64, 64)},
                     {table.box.width() - c1, tr("Value"), QColor(255, 0, 0)}};
    // Lists every item, also those whose bar is left out of the chart for lack of room. A value
    // that is not finite shows as the dash of NoValueText.
    for (int i = 0; i < ItemCount(); ++i)
        table.rows.append({m_names.at(i), BarTickText(m_values.at(i))});
    DrawChartTable(painter, table);
}
