#ifndef CIMPEDSHOWATTRDLG_H
#define CIMPEDSHOWATTRDLG_H

#include <QDialog>

#include "impedattribute.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The impedance chart's attribute dialog: the fixed range, the relay setting,
// its angle and inverse coefficient, four colours and two flags. It edits its
// own copy of the chart's record; the chart takes m_attr back only when it is
// accepted. Colours change m_attr as soon as they are picked, the edits and
// check boxes on accept, read without validation (text that is no number
// gives 0). "Import" and "Save" are laid out and do nothing. Built in code,
// laid out by fixed geometries.
class CImpedShowAttrDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CImpedShowAttrDlg(QWidget* parent = nullptr,
                               Qt::WindowFlags flags = Qt::WindowFlags());
    ~CImpedShowAttrDlg() override;

    IMPEDATTRIBUTE m_attr;

    QWidget* Layout5;
    QVBoxLayout* vboxLayout;
    QPushButton* buttonOk;
    QPushButton* buttonCancel;
    QPushButton* buttonLoad;
    QPushButton* buttonSave;
    QGroupBox* groupBox1;
    QLabel* textLabel1;
    QLabel* textLabel2;
    QLabel* textLabel3;
    QLabel* textLabel4;
    QLineEdit* m_EditMax;
    QLineEdit* m_EditSetting;
    QLineEdit* m_EditAngle;
    QLineEdit* m_EditRate;
    QGroupBox* groupBox2;
    QLabel* textLabel5;
    QLabel* textLabel6;
    QLabel* textLabel7;
    QLabel* textLabel8;
    QPushButton* m_BtnBackColor;
    QPushButton* m_BtnAxisColor;
    QPushButton* m_BtnValueColor;
    QPushButton* m_BtnTextColor;
    QCheckBox* m_checkValue;
    QCheckBox* m_CheckAutomax;

public slots:
    void setAttr(const IMPEDATTRIBUTE& attr);
    void showAttr();
    virtual void OnSetBackColor();
    virtual void OnSetAxisColor();
    virtual void OnSetValueColor();
    virtual void OnSetTextColor();

protected:
    void changeEvent(QEvent* event) override;

protected slots:
    void accept() override;
    void reject() override;
    virtual void languageChange();

private:
    void BuildForm();
    void PickColor(QColor& color, QPushButton* button);
};

#endif // CIMPEDSHOWATTRDLG_H
