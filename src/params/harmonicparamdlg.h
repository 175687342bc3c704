#ifndef HARMONICPARAMDLG_H
#define HARMONICPARAMDLG_H

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The parameter dialog of the harmonic computation: raw wave channel,
// highest order, which results to hand over, save pages 1 to 8 and the
// analysis graph kind. It only shows and collects values: the caller fills
// the public widgets before exec and reads them after Accepted. Widgets are
// built in code at fixed positions.
class HarmonicParamDlg : public QDialog
{
    Q_OBJECT

public:
    explicit HarmonicParamDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The check box of save page p (1 .. 8); null outside that range.
    QCheckBox* PageBox(int p) const;

    QLabel* textLabel1;
    QLabel* textLabel2;
    QLineEdit* lineEdit1;
    QGroupBox* groupBox3;
    QCheckBox* checkBox1;
    QCheckBox* checkBox2;
    QCheckBox* checkBox3;
    QGroupBox* groupBox7;
    QCheckBox* checkBox6;
    QCheckBox* checkBox7;
    QCheckBox* checkBox10;
    QCheckBox* checkBox11;
    QCheckBox* checkBox12;
    QCheckBox* checkBox13;
    QCheckBox* checkBox8;
    QCheckBox* checkBox9;
    QPushButton* pushButton2;
    QPushButton* pushButton1;
    QComboBox* comboBox1;
    QGroupBox* buttonGroup1;
    QRadioButton* radioButton1;
    QRadioButton* radioButton2;
    QRadioButton* radioButton3;

protected slots:
    virtual void languageChange();
};

#endif // HARMONICPARAMDLG_H
