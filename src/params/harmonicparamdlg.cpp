/*
 * Lays out the harmonic parameter form at fixed coordinates and gives it its texts; it holds no
 * values besides those in its widgets. The constructor creates the widgets, connects the two
 * buttons and then calls languageChange(), which needs them all to exist. PageBox() translates a
 * page number into its check box, and languageChange() uses it to number the captions.
 */
#include "harmonicparamdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "namedwidgets.h"

HarmonicParamDlg::HarmonicParamDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("HarmonicParamDlg"));
    QFont dialogFont = font();
    dialogFont.setPointSize(10);
    setFont(dialogFont);

    // The captions and the three result boxes are as wide as their longest
    // texts ("The highest order harmonic", "Harmonic Instantaneous Value").
    textLabel1 = newPlaced<QLabel>(this, "textLabel1", 30, 20, 205, 20);
    textLabel2 = newPlaced<QLabel>(this, "textLabel2", 30, 50, 205, 20);
    lineEdit1 = newPlaced<QLineEdit>(this, "lineEdit1", 240, 50, 150, 22);
    groupBox3 = newPlaced<QGroupBox>(this, "groupBox3", 30, 90, 600, 50);
    checkBox1 = newPlaced<QCheckBox>(groupBox3, "checkBox1", 15, 20, 110, 20);
    checkBox2 = newPlaced<QCheckBox>(groupBox3, "checkBox2", 135, 20, 190, 20);
    checkBox3 = newPlaced<QCheckBox>(groupBox3, "checkBox3", 335, 20, 255, 20);
    // The page boxes form two rows of four: checkBox6 to checkBox9 at y = 20 for pages 1 to 4,
    // checkBox10 to checkBox13 at y = 40 for pages 5 to 8. Qt's default tab order follows creation
    // order, so moving these lines changes how Tab walks the form.
    groupBox7 = newPlaced<QGroupBox>(this, "groupBox7", 30, 150, 600, 70);
    checkBox6 = newPlaced<QCheckBox>(groupBox7, "checkBox6", 30, 20, 86, 20);
    checkBox7 = newPlaced<QCheckBox>(groupBox7, "checkBox7", 140, 20, 86, 20);
    checkBox10 = newPlaced<QCheckBox>(groupBox7, "checkBox10", 30, 40, 86, 20);
    checkBox11 = newPlaced<QCheckBox>(groupBox7, "checkBox11", 140, 40, 86, 20);
    checkBox12 = newPlaced<QCheckBox>(groupBox7, "checkBox12", 250, 40, 86, 20);
    checkBox13 = newPlaced<QCheckBox>(groupBox7, "checkBox13", 360, 40, 86, 20);
    checkBox8 = newPlaced<QCheckBox>(groupBox7, "checkBox8", 250, 20, 86, 20);
    checkBox9 = newPlaced<QCheckBox>(groupBox7, "checkBox9", 360, 20, 86, 20);
    pushButton2 = newPlaced<QPushButton>(this, "pushButton2", 355, 290, 100, 40);
    pushButton1 = newPlaced<QPushButton>(this, "pushButton1", 205, 290, 100, 40);
    comboBox1 = newPlaced<QComboBox>(this, "comboBox1", 240, 20, 390, 22);
    buttonGroup1 = newPlaced<QGroupBox>(this, "buttonGroup1", 30, 230, 600, 50);
    radioButton1 = newPlaced<QRadioButton>(buttonGroup1, "radioButton1", 20, 20, 80, 20);
    radioButton2 = newPlaced<QRadioButton>(buttonGroup1, "radioButton2", 140, 20, 80, 20);
    radioButton3 = newPlaced<QRadioButton>(buttonGroup1, "radioButton3", 250, 20, 80, 20);
    // Once this layout is active it positions the radio buttons itself, overriding the coordinates
    // given above. Their common parent makes them mutually exclusive.
    auto* radioLayout = new QHBoxLayout(buttonGroup1);
    radioLayout->addWidget(radioButton1, 0);
    radioLayout->addWidget(radioButton2, 0);
    radioLayout->addWidget(radioButton3, 0);

    makeBold(pushButton1);
    makeBold(pushButton2);
    // Connected straight to the base class, so OK closes the dialog without looking at the entered
    // order or the selected boxes.
    connect(pushButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(pushButton2, &QPushButton::clicked, this, &QDialog::reject);

    languageChange();
    // The lowest widgets end at y = 330 and the widest at x = 630, so 660 by 350 holds the whole
    // form.
    resize(QSize(660, 350).expandedTo(minimumSizeHint()));
}

QCheckBox* HarmonicParamDlg::PageBox(int p) const
{
    // Listed in page order, which is not the order of creation: p = 3 gives boxes[2], checkBox8.
    // Pages 0 and 9 give null, so callers must keep to the range or test the result.
    QCheckBox* const boxes[] = {checkBox6,  checkBox7,  checkBox8,  checkBox9,
                                checkBox10, checkBox11, checkBox12, checkBox13};
    return p >= 1 && p <= 8 ? boxes[p - 1] : nullptr;
}

void HarmonicParamDlg::languageChange()
{
    setWindowTitle(tr("Parameters of Harmonic Calculation"));
    textLabel1->setText(tr("Raw Wave"));
    textLabel2->setText(tr("The highest order harmonic"));
    groupBox3->setTitle(tr("Calculation Result"));
    checkBox1->setText(tr("Raw Wave"));
    checkBox2->setText(tr("Harmonic Amplitude"));
    checkBox3->setText(tr("Harmonic Instantaneous Value"));
    groupBox7->setTitle(tr("Save Page"));
    for (int p = 1; p <= 8; ++p)
        PageBox(p)->setText(tr("Page") + QString::number(p));
    pushButton2->setText(tr("Cancel"));
    pushButton1->setText(tr("OK"));
    buttonGroup1->setTitle(tr("Analysis Graph"));
    radioButton1->setText(tr("bar"));
    radioButton2->setText(tr("pie"));
    radioButton3->setText(tr("table"));
}
