#ifndef FORMULADEFINEDLG_H
#define FORMULADEFINEDLG_H

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The form in which one row of a curve table is defined: the curve's name,
// unit, calculation type (an algorithm of the current curve computation),
// value type, colour, result pages, the algorithm's inputs and notes.
//
// The curve table dialog fills the widgets and the three members, hides the
// twenty input widgets, runs the form and reads it back when accepted. The
// form shows and labels only the inputs the chosen algorithm uses, picks the
// colour, and refuses OK while no calculation type is chosen or while the
// name is taken by another row of the table.
class FormulaDefineDlg : public QDialog
{
    Q_OBJECT

public:
    explicit FormulaDefineDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~FormulaDefineDlg() override;

    // Created in this order, each named as its member; fixed geometries.
    QGroupBox* groupBox2;
    QLineEdit* lineEdit4;
    QLineEdit* lineEdit6;
    QLineEdit* lineEdit5;
    QLineEdit* lineEdit7;
    QLabel* textLabel7;
    QLabel* textLabel8;
    QLabel* textLabel9;
    QLabel* textLabel10;
    QComboBox* comboBox3;
    QComboBox* comboBox4;
    QComboBox* comboBox5;
    QLabel* textLabel1;
    QLabel* textLabel2;
    QLabel* textLabel3;
    QLabel* textLabel4;
    QLabel* textLabel5;
    QLabel* textLabel6;
    QComboBox* comboBox6;
    QComboBox* comboBox7;
    QComboBox* comboBox8;
    QPushButton* pushButton2;
    QGroupBox* groupBox3;
    QCheckBox* checkBox2;
    QCheckBox* checkBox3;
    QCheckBox* checkBox4;
    QCheckBox* checkBox5;
    QCheckBox* checkBox6;
    QCheckBox* checkBox7;
    QCheckBox* checkBox8;
    QCheckBox* checkBox1;
    QGroupBox* groupBox1;
    QLabel* textLabel12;
    QLabel* textLabel13;
    QComboBox* comboBox2;
    QLabel* textLabel11;
    QLabel* textLabel14;
    QComboBox* comboBox1;
    QLineEdit* lineEdit1;
    QLineEdit* lineEdit2;
    QLabel* textLabel1_2;
    QLineEdit* lineEdit3;
    QPushButton* pushButton3;
    QTextEdit* textEdit1;
    QPushButton* pushButton1;

    QString m_oldName;          // the row's name when opened to modify it
    QColor m_color;             // the curve colour
    bool m_modifyMode = false;  // an existing row is modified

    // The input widgets in the order C1 to C6, K1 to K3, N1, and their
    // labels in the same order.
    QList<QWidget*> ParamFields() const;
    QList<QLabel*> ParamLabels() const;
    // The page check boxes, pages 1 to 8.
    QList<QCheckBox*> PageBoxes() const;
    // Hides the ten inputs and their labels.
    void HideParams();

signals:
    void exitDialog();

public slots:
    // Colour dialog from m_color; a chosen colour recolours the swatch.
    virtual void setColor();
    // Entry nItem of the calculation box: 0 hides every input; 1 to the
    // number of algorithms shows and labels the inputs the algorithm at
    // nItem - 1 names, hides the others, and keeps every input's content;
    // any other value changes nothing.
    virtual void operationChanged(int nItem);
    // OK: refuses with a warning while no calculation type is chosen or
    // while the name, when new or changed, is that of a row of the table;
    // otherwise emits exitDialog, which accepts.
    virtual void checkResult();

protected slots:
    virtual void languageChange();
};

#endif // FORMULADEFINEDLG_H
