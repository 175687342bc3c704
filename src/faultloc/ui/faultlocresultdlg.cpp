/*
 * Lays out the result window at fixed positions and switches it between a distance with its graph
 * and a remark. The caller sets the public members first and then calls PaintDistance, or
 * DataChanged, which only forwards to it; nothing is refreshed by setting a member. PaintDistance
 * passes the number through DistanceText for the label but hands the raw values to the graph.
 */
#include "faultlocresultdlg.h"

#include <QLabel>
#include <cmath>

#include "distancegraph.h"

namespace {

QLabel* newLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    QFont font(label->font());
    // The family name goes through tr, so a translation can name a different font for its script.
    font.setFamily(FaultLocResultDlg::tr("STKaiti"));
    font.setPointSize(20);
    label->setFont(font);
    return label;
}

} // namespace

FaultLocResultDlg::FaultLocResultDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    // One row at 20 points: the caption, the distance (wide enough for
    // "-99999.999" and "Invalid Data" in bold) and the unit.
    textLabel1 = newLabel(this, "textLabel1", QRect(10, 30, 310, 40));
    textLabel3 = newLabel(this, "textLabel3", QRect(550, 30, 50, 40));
    textLabel2 = newLabel(this, "textLabel2", QRect(330, 30, 210, 40));
    QFont bold(textLabel2->font());
    bold.setBold(true);
    textLabel2->setFont(bold);
    QPalette palette(textLabel2->palette());
    palette.setColor(QPalette::Window, Qt::red);
    textLabel2->setPalette(palette);
    // A label does not fill its background by default; without this the red Window colour would
    // not show.
    textLabel2->setAutoFillBackground(true);

    distanceGraph1 = new DistanceGraph(this, "distanceGraph1");
    distanceGraph1->setGeometry(90, 80, 430, 130);

    textLabel4 = new QLabel(this);
    textLabel4->setObjectName(QStringLiteral("textLabel4"));
    // Shares the graph's rectangle, so the two must not be visible together; PaintDistance shows
    // one or the other, depending on whether m_remark is empty.
    textLabel4->setGeometry(distanceGraph1->geometry());
    textLabel4->setAlignment(Qt::AlignCenter);
    textLabel4->setWordWrap(true);
    QFont remarkFont(textLabel4->font());
    remarkFont.setPointSize(16);
    textLabel4->setFont(remarkFont);
    textLabel4->hide();

    languageChange();
    resize(QSize(610, 227).expandedTo(minimumSizeHint()));
}

FaultLocResultDlg::~FaultLocResultDlg() = default;

QString FaultLocResultDlg::DistanceText(double distance)
{
    // A value that is no number fails every comparison: test for it first.
    if (!std::isfinite(distance) || distance > 99999.999 || distance < -99999.999)
        return tr("Invalid Data");
    // Fixed notation, never an exponent: 12.34567 becomes "12.346".
    return QString::number(distance, 'f', 3);
}

void FaultLocResultDlg::DataChanged()
{
    PaintDistance();
}

void FaultLocResultDlg::PaintDistance()
{
    textLabel2->setText(m_located ? DistanceText(m_distance) : QString());
    textLabel2->setVisible(m_located);
    textLabel3->setVisible(m_located);
    textLabel4->setText(m_remark);
    textLabel4->setVisible(!m_remark.isEmpty());
    distanceGraph1->setVisible(m_remark.isEmpty());
    // Both values must reach the graph before repaint, which paints at once from them.
    distanceGraph1->m_distance = m_distance;
    distanceGraph1->m_totalLength = m_totalLength;
    distanceGraph1->repaint();
}

void FaultLocResultDlg::languageChange()
{
    setWindowTitle(tr("Fault Location Result"));
    textLabel1->setText(tr("Fault Location Value"));
    textLabel3->setText(QStringLiteral("kM"));
}
