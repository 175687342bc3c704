/*
 * Edits private copies of a diagram's axes, zones and display attributes through form controls.
 * The caller sets the copies first and then calls InitControls, which loads the controls from
 * them. Text fields and switches go back into the copies only at a commit, while colours and play
 * speed are stored as soon as they change. Two indexes, m_curAxis and m_curZone, tell which record
 * the fields belong to, with -1 for none, and they decide where a commit writes. Signals are
 * connected before the controls are filled, so filling them can run the slots too.
 */
#include "cvectorset.h"

#include <QMessageBox>

#include "chartpickers.h"
#include "charttext.h"
#include "cuiseam.h"
#include "cvectorpicture.h"
#include "paramgroup.h"
#include "safecast.h"
#include "vectorchanneltree.h"

namespace {

// Top of the speed slider; a stored speed above it is shown as 20.
const int kMaxPlaySpeed = 20;
// The axis selector runs from 0 to 3 however many axes there are, so ShowUnitValues must cope with
// a position that has no axis.
const int kAxisSelectorMax = 3;

} // namespace

CVectorSet::CVectorSet(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setupUi(this);
    // Help answers F1. A button's mnemonic text replaces any shortcut set
    // before it, so this comes after the form has set its texts.
    buttonHelp->setShortcut(QKeySequence(Qt::Key_F1));
    // The flag is added to those the caller passed. Qt hides a window whose flags change, so this
    // belongs before the dialog is shown.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // Runs while all four pages are still in the tab widget, so each tab gets its text. It leaves
    // the Help button's text alone, which keeps the F1 shortcut.
    languageChange();
    VectorChannelTree::SetUp(m_chnellist, tr("Channel"), tr("Base Angle"));

    connect(buttonSave, &QPushButton::clicked, this, &CVectorSet::OnSaveAttr);
    connect(buttonOk, &QPushButton::clicked, this, &CVectorSet::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &CVectorSet::reject);
    connect(m_sliderSpeed, &QSlider::valueChanged, this, &CVectorSet::OnSpeedChange);
    connect(m_checkTitle, &QCheckBox::stateChanged, this, &CVectorSet::OnCheck1);
    connect(m_checkAxis, &QCheckBox::stateChanged, this, &CVectorSet::OnCheck2);
    connect(m_checkVectname, &QCheckBox::stateChanged, this, &CVectorSet::OnCheck3);
    connect(m_checkTrace, &QCheckBox::stateChanged, this, &CVectorSet::OnCheck4);
    connect(m_checkCurrence, &QCheckBox::stateChanged, this, &CVectorSet::OnCheck5);
    connect(m_checkVolt, &QCheckBox::stateChanged, this, &CVectorSet::OnCheck6);
    connect(m_btnBackClr, &QPushButton::clicked, this, &CVectorSet::OnBackColorSet);
    connect(m_btnAxis, &QPushButton::clicked, this, &CVectorSet::OnAxisColorSet);
    connect(m_btnFillclr, &QPushButton::clicked, this, &CVectorSet::OnFillColorSet);
    connect(m_btnLineclr, &QPushButton::clicked, this, &CVectorSet::OnLineColorSet);
    connect(m_btnAddarea, &QPushButton::clicked, this, &CVectorSet::OnAddArea);
    connect(m_btnDelarea, &QPushButton::clicked, this, &CVectorSet::OnDelArea);
    // Some Qt versions also have a text form of valueChanged; the overload picks the int one that
    // the slots take.
    const auto spinChanged = QOverload<int>::of(&QSpinBox::valueChanged);
    connect(m_spinPos, spinChanged, this, &CVectorSet::OnChangeVectPos);
    connect(m_spinUnit, spinChanged, this, &CVectorSet::OnChangUnit);
    connect(m_spinArea, spinChanged, this, &CVectorSet::OnChangArea);
    connect(m_btnSelAll, &QPushButton::clicked, this, &CVectorSet::OnPage1SelAll);
    connect(m_btnUnselAll, &QPushButton::clicked, this, &CVectorSet::OnPage1UnselAll);
    connect(m_btnSetBase, &QPushButton::clicked, this, &CVectorSet::OnPage1SetBase);

    // The unit axes and the channels are not offered here; their pages go.
    tabWidget2->removeTab(tabWidget2->indexOf(tab1));
    // removeTab does not delete the page, so its controls can still be filled and committed. The
    // index is looked up again because the first removal may have shifted it.
    tabWidget2->removeTab(tabWidget2->indexOf(TabPage1));
}

CVectorSet::~CVectorSet() = default;

// Can run again after the constructor: indexOf then gives -1 for the two removed pages, and
// setTabText ignores that index.
void CVectorSet::languageChange()
{
    setWindowTitle(tr("Polar Coordinates Settings"));
    tabWidget2->setTabText(tabWidget2->indexOf(TabPage1), tr("Select Analog"));
    tabWidget2->setTabText(tabWidget2->indexOf(tab), tr("Show Attribute"));
    tabWidget2->setTabText(tabWidget2->indexOf(tab1), tr("Axis Attribute"));
    tabWidget2->setTabText(tabWidget2->indexOf(TabPage), tr("Zone Information"));

    buttonGroup10->setTitle(tr("Settings"));
    textLabel1->setText(tr("Title"));
    textLabel2->setText(tr("Background Color"));
    textLabel3->setText(tr("Axis Color"));
    textLabel4->setText(tr("Vector Name Location"));
    m_label5->setText(tr("Play Speed"));
    m_btnBackClr->setText(tr("Color"));
    m_btnAxis->setText(tr("Color"));

    buttonGroup9->setTitle(tr("Options"));
    m_checkTitle->setText(tr("Show Title"));
    m_checkAxis->setText(tr("Show Axis"));
    m_checkVectname->setText(tr("Show Vector Name"));
    m_checkTrace->setText(tr("Show Path"));
    m_checkCurrence->setText(tr("Show Current Group"));
    m_checkVolt->setText(tr("Show Voltage Group"));

    buttonGroup11->setTitle(tr("Settings"));
    textLabel14->setText(tr("Unit"));
    textLabel15->setText(tr("Max Amplitude"));
    textLabel16->setText(tr("Amplitude Cell Count"));
    textLabel17->setText(tr("Angle Cell Count"));

    buttonGroup12->setTitle(tr("Settings"));
    textLabel6->setText(tr("Zone"));
    textLabel7->setText(tr("Zone Name"));
    textLabel8->setText(tr("Amplitude Upper Bound"));
    textLabel9->setText(tr("Amplitude Lower Bound"));
    textLabel10->setText(tr("Start Angle"));
    textLabel11->setText(tr("End Angle"));
    textLabel12->setText(tr("Fill Color"));
    textLabel13->setText(tr("Line Color"));
    m_btnAddarea->setText(tr("Add Zone"));
    m_btnDelarea->setText(tr("Delete Zone"));
    m_btnFillclr->setText(tr("Color"));
    m_btnLineclr->setText(tr("Color"));

    m_btnSelAll->setText(tr("All"));
    m_btnUnselAll->setText(tr("Invert"));
    m_btnSetBase->setText(tr("Set As Base"));

    buttonSave->setText(tr("Save"));
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancel"));
}

// Replaces the copy only. The controls keep their old contents until InitControls runs, and the
// same holds for the two setters below.
void CVectorSet::SetUnitList(const QList<CVectorAxis>& axes)
{
    m_axes = axes;
}

void CVectorSet::SetZoneList(const QList<CVectorZone>& zones)
{
    m_zones = zones;
}

void CVectorSet::SetAttr(const CVectorAttr& attr)
{
    m_attr = attr;
}

void CVectorSet::InitControls()
{
    ShowColorOnButton(m_btnBackClr, m_attr.m_backColor);
    ShowColorOnButton(m_btnAxis, m_attr.m_axisColor);

    m_editTitle->setText(m_attr.m_title);
    // Only the displayed number is limited to 0..99. The spin box is never read back, so a stored
    // location of 120 shows as 99 and stays 120 in the record.
    m_spinPos->setValue(qBound(0, m_attr.m_nameZoneLocation, 99));

    // Moving the slider makes the play speed its whole number.
    m_sliderSpeed->setMinimum(0);
    m_sliderSpeed->setMaximum(kMaxPlaySpeed);
    // If this moves the slider, OnSpeedChange writes the limited value back: a speed of 35 puts
    // the slider at 20 and m_playSpeed becomes 20. If the slider already stands there, no signal
    // comes and the stored speed stays as it was.
    m_sliderSpeed->setValue(qBound(0, TruncToInt(m_attr.m_playSpeed), kMaxPlaySpeed));

    m_checkTitle->setChecked(m_attr.m_showTitle);
    m_checkAxis->setChecked(m_attr.m_showAxis);
    m_checkVectname->setChecked(m_attr.m_showName);
    m_checkTrace->setChecked(m_attr.m_showPath);

    // Needed even after the slider was set, because a slider that did not move emits nothing and
    // the label would miss the value.
    ShowSpeedText();

    m_spinUnit->setRange(0, kAxisSelectorMax);
    m_spinUnit->setValue(0);
    // Called directly because setValue(0) emits nothing when the selector is already at 0, though
    // the records may be new.
    ShowUnitValues();

    // Without zones the selector ends at -1..-1 and names none.
    m_spinArea->setMinimum(0);
    m_spinArea->setMaximum(m_zones.size() - 1);
    m_spinArea->setValue(0);
    ShowZoneValues();

    VectorChannelTree::Fill(m_chnellist, m_attr);
}

void CVectorSet::ShowSpeedText()
{
    m_label5->setText(tr("Play Speed") + QLatin1Char('=') + NumberToText(m_attr.m_playSpeed));
}

// A position past the last axis leaves the old text in the fields but sets m_curAxis to -1, so
// that text is not committed. With two axes, positions 2 and 3 do this.
void CVectorSet::ShowUnitValues()
{
    const int v = m_spinUnit->value();
    if (v < 0 || v >= m_axes.size()) {
        m_curAxis = -1;
        return;
    }
    m_curAxis = v;
    const CVectorAxis& axis = m_axes.at(v);
    // value(0) gives an empty text for an axis without units, where at(0) would need an entry to
    // exist.
    m_editUnit->setText(axis.m_units.value(0));
    m_editMaxvalue->setText(NumberToText(axis.m_maxAmplitude));
    m_editFzGridnum->setText(QString::number(axis.m_amplitudeCells));
    m_editArcgridnum->setText(QString::number(axis.m_angleCells));
}

void CVectorSet::ShowZoneValues()
{
    const int v = m_spinArea->value();
    if (v < 0 || v >= m_zones.size()) {
        m_curZone = -1;
        return;
    }
    m_curZone = v;
    const CVectorZone& zone = m_zones.at(v);
    m_editAreaname->setText(zone.m_name);
    m_editFzabove->setText(NumberToText(zone.m_upperBound));
    m_editFzblow->setText(NumberToText(zone.m_lowerBound));
    m_editStartarc->setText(NumberToText(zone.m_startAngle));
    m_editEndarc->setText(NumberToText(zone.m_endAngle));
    ShowColorOnButton(m_btnFillclr, zone.m_fillColor);
    ShowColorOnButton(m_btnLineclr, zone.m_lineColor);
}

// Writes to m_curAxis, not to the selector's value, because the selector has already moved when
// OnChangUnit calls this. Only the first unit is replaced, or added if there is none; further
// units stay.
void CVectorSet::CommitAxis()
{
    if (m_curAxis < 0 || m_curAxis >= m_axes.size())
        return;
    CVectorAxis& axis = m_axes[m_curAxis];
    if (axis.m_units.isEmpty())
        axis.m_units.append(m_editUnit->text());
    else
        axis.m_units[0] = m_editUnit->text();
    axis.m_maxAmplitude = NumberFromText(m_editMaxvalue->text());
    axis.m_amplitudeCells = IntFromText(m_editFzGridnum->text());
    axis.m_angleCells = IntFromText(m_editArcgridnum->text());
}

// Colours are absent here because PickColor has already stored them in the zone.
void CVectorSet::CommitZone()
{
    if (m_curZone < 0 || m_curZone >= m_zones.size())
        return;
    CVectorZone& zone = m_zones[m_curZone];
    zone.m_name = m_editAreaname->text();
    zone.m_upperBound = NumberFromText(m_editFzabove->text());
    zone.m_lowerBound = NumberFromText(m_editFzblow->text());
    zone.m_startAngle = NumberFromText(m_editStartarc->text());
    zone.m_endAngle = NumberFromText(m_editEndarc->text());
}

void CVectorSet::CommitDisplay()
{
    m_attr.m_title = m_editTitle->text();
    m_attr.m_showTitle = m_checkTitle->isChecked();
    m_attr.m_showAxis = m_checkAxis->isChecked();
    m_attr.m_showName = m_checkVectname->isChecked();
    m_attr.m_showPath = m_checkTrace->isChecked();
}

// Leaves out the colours and the play speed, which m_attr and the zones already hold.
void CVectorSet::SaveControls()
{
    VectorChannelTree::SaveSelection(m_chnellist, m_attr);
    CommitAxis();
    CommitZone();
    CommitDisplay();
}

// The reference may point into an element of m_zones, so that list must not change until this
// returns.
void CVectorSet::PickColor(QColor& field, QPushButton* button)
{
    if (PickChartColor(this, field))
        ShowColorOnButton(button, field);
}

void CVectorSet::OnBackColorSet()
{
    PickColor(m_attr.m_backColor, m_btnBackClr);
}

void CVectorSet::OnAxisColorSet()
{
    PickColor(m_attr.m_axisColor, m_btnAxis);
}

void CVectorSet::OnFillColorSet()
{
    // Without a shown zone there is no record to take the colour, so the button does nothing.
    if (m_curZone >= 0 && m_curZone < m_zones.size())
        PickColor(m_zones[m_curZone].m_fillColor, m_btnFillclr);
}

void CVectorSet::OnLineColorSet()
{
    if (m_curZone >= 0 && m_curZone < m_zones.size())
        PickColor(m_zones[m_curZone].m_lineColor, m_btnLineclr);
}

void CVectorSet::OnAddArea()
{
    // The fill below reloads the fields from the records: what was typed
    // into the zone, the title and the switches goes into them first.
    CommitZone();
    CommitDisplay();

    CVectorZone zone;
    zone.m_name = tr("New Zone");
    zone.m_startAngle = 0;
    zone.m_endAngle = 30;
    zone.m_lowerBound = 10;
    zone.m_upperBound = 100;
    zone.m_fillColor = QColor(255, 0, 255);
    zone.m_lineColor = QColor(0, 255, 0);
    m_zones.append(zone);
    InitControls();
    // InitControls went back to zone 0; this moves to the new zone through OnChangArea. For the
    // very first zone the index is 0 already, and InitControls has shown it.
    m_spinArea->setValue(m_zones.size() - 1);
}

void CVectorSet::OnDelArea()
{
    if (m_curZone < 0 || m_curZone >= m_zones.size())
        return;
    // The title and switches survive the refill; the fields of the removed
    // zone are committed nowhere.
    CommitDisplay();
    m_zones.removeAt(m_curZone);
    // The refill may move the selector and so run CommitZone. With zones 0, 1 and 2 and zone 1
    // removed, the old zone 2 is now at index 1, and a stale m_curZone would overwrite it with the
    // removed zone's text.
    m_curZone = -1;
    InitControls();
}

// The switches are read when the dialog commits; a click needs no action.
void CVectorSet::OnCheck1() {}
void CVectorSet::OnCheck2() {}
void CVectorSet::OnCheck3() {}
void CVectorSet::OnCheck4() {}
void CVectorSet::OnCheck5() {}
void CVectorSet::OnCheck6() {}
void CVectorSet::OnCheck7() {}

void CVectorSet::OnChangeVectPos(int)
{
    // Where names are placed is not edited here.
}

void CVectorSet::OnChangUnit(int)
{
    CommitAxis();
    ShowUnitValues();
}

// The order matters: the fields still hold the zone being left, and ShowZoneValues replaces both
// them and m_curZone.
void CVectorSet::OnChangArea(int)
{
    CommitZone();
    ShowZoneValues();
}

void CVectorSet::OnSpeedChange(int)
{
    m_attr.m_playSpeed = m_sliderSpeed->value();
    ShowSpeedText();
}

void CVectorSet::OnPage1SelAll()
{
    VectorChannelTree::SetAllTicks(m_chnellist, m_attr, true);
}

void CVectorSet::OnPage1UnselAll()
{
    VectorChannelTree::SetAllTicks(m_chnellist, m_attr, false);
}

void CVectorSet::OnPage1SetBase()
{
    VectorChannelTree::SetBaseFromCurrent(m_chnellist, m_attr);
}

void CVectorSet::accept()
{
    // Must come before the base call, which closes the dialog and reports acceptance, so that the
    // caller reads committed copies.
    SaveControls();
    QDialog::accept();
}

// Restores nothing: colours, speed and added or deleted zones stay changed in the copies.
// Cancelling works because the caller does not take them back.
void CVectorSet::reject()
{
    QDialog::reject();
}

void CVectorSet::OnSaveAttr()
{
    // The commit precedes the file question, so it stands even if no name is chosen.
    SaveControls();
    QString name = CUiSeam::instance()->saveFileName(
        this, QString(), QString(), tr("Attribute Files") + QStringLiteral("(*.attr)"));
    if (name.isEmpty())
        return;
    // A name typed as "plot" becomes "plot.attr", while "plot.attr" is kept.
    if (!name.contains(QLatin1String(".attr")))
        name += QLatin1String(".attr");
    ParamGroupList document;
    CVectorPicture::WriteAttributes(document, m_attr, m_axes, m_zones);
    if (!document.Save(name))
        ShowMessage(this, QMessageBox::Warning, tr("Warning"),
                    tr("Cannot write the attribute file %1.").arg(name));
}

void CVectorSet::OnLoadAttr()
{
    const QString name = CUiSeam::instance()->openFileName(
        this, QString(), QString(), tr("Attribute Files") + QStringLiteral("(*.attr)"));
    if (name.isEmpty())
        return;
    ParamGroupList document;
    // Loading goes into a separate document, so a failed read leaves the copies and controls as
    // they were.
    if (!document.Load(name)) {
        ShowMessage(this, QMessageBox::Warning, tr("Warning"),
                    tr("Cannot read the attribute file %1.").arg(name));
        return;
    }
    // The file holds display attributes, axes and zones; the channels, their
    // selection and the base stay those of the diagram.
    CVectorPicture::ReadAttributes(document, m_attr, m_axes, m_zones);
    // The fields show the records just replaced: nothing is committed from them.
    m_curAxis = -1;
    m_curZone = -1;
    InitControls();
}
