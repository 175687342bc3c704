#ifndef CBARSHOWATTRDLG_H
#define CBARSHOWATTRDLG_H

#include <QDialog>

#include "barattribute.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The bar chart's attribute dialog: colours, grid spacings, grid and label
// switches, the fixed maximum and the three fonts. It edits its own copy of
// the chart's record; the chart takes m_attr back only when it is accepted.
// Colours and fonts change m_attr as soon as they are picked, the edits and
// check boxes only on accept. Built in code, laid out by fixed geometries.
class CBarShowAttrDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CBarShowAttrDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CBarShowAttrDlg() override;

    void setAttr(const BARATTRIBUTE& attr);
    void UpdateControls();

    BARATTRIBUTE m_attr;

    QGroupBox* m_group1;
    QLineEdit* m_editXgrid;
    QLineEdit* m_editYgrid;
    QLabel* m_label3;
    QLabel* m_label1;
    QPushButton* m_clrBtn1;
    QPushButton* m_clrBtn2;
    QLabel* m_label4;
    QLabel* m_label2;
    QGroupBox* m_group2;
    QCheckBox* m_checkYbig;
    QCheckBox* m_checkYguding;
    QCheckBox* m_checkXbig;
    QCheckBox* m_checkXsmall;
    QCheckBox* m_checkYsmall;
    QCheckBox* m_checkValue;
    QGroupBox* m_group3;
    QPushButton* m_fontBtn2;
    QLabel* m_label8;
    QLabel* m_label5;
    QPushButton* m_fontBtn1;
    QLineEdit* m_editYnamefont;
    QLabel* m_label6;
    QPushButton* m_fontBtn3;
    QLineEdit* m_editXfont;
    QLineEdit* m_editMaxvalue;
    QLineEdit* m_editYfont;
    QLabel* m_label7;
    QWidget* Layout5;
    QVBoxLayout* vboxLayout;
    QPushButton* buttonOk;
    QPushButton* buttonCancel;
    QPushButton* buttonHelp;

protected:
    void changeEvent(QEvent* event) override;

protected slots:
    void accept() override;
    void reject() override;

public slots:
    void OnBackColorSet();
    void OnBarColorSet();
    void OnCheck1();
    void OnCheck2();
    void OnCheck3();
    void OnCheck4();
    void OnCheck5();
    void OnCheck6();
    void OnFontXSet();
    void OnFontYSet();
    void OnFontYNameSet();

protected slots:
    virtual void languageChange();

private:
    void InitWidgets(QDialog* dialog);
};

#endif // CBARSHOWATTRDLG_H
