#ifndef CPIESHOWATTRDLG_H
#define CPIESHOWATTRDLG_H

#include <QDialog>

#include "pieattribute.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

// The pie chart's attribute dialog: background and legend colours, the slice
// colours one at a time, name-zone width, radius, the show flags and the three
// fonts. It edits its own copy of the chart's record; the chart takes m_attr
// back only when it is accepted. Colours and fonts change m_attr as soon as
// they are picked, the number fields and check boxes only on accept.
class CPieShowAttrDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CPieShowAttrDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CPieShowAttrDlg() override;

    void setAttr(const PIEATTRIBUTE& attr);
    void showAttr();

    PIEATTRIBUTE m_attr;

    QGroupBox* m_pGroup1;
    QVBoxLayout* vboxLayout;
    QGridLayout* gridLayout;
    QLabel* m_label1;
    QPushButton* m_clrBtn1;
    QLabel* m_label2;
    QPushButton* m_clrBtn2;
    QLabel* m_label3;
    QLineEdit* m_editNameAreaWidth;
    QLabel* m_label4;
    QLineEdit* m_editPieRadius;
    QHBoxLayout* hboxLayout;
    QCheckBox* m_checkTitle;
    QCheckBox* m_checkName;
    QCheckBox* m_checkValue;
    QGroupBox* m_group2;
    QGridLayout* gridLayout1;
    QLabel* m_label5;
    QSpinBox* m_spinPieNum;
    QPushButton* m_clrBtn3;
    QLabel* m_label6;
    QLineEdit* m_editFont1;
    QPushButton* m_fontBtn1;
    QLabel* m_label7;
    QLineEdit* m_editFont2;
    QPushButton* m_fontBtn2;
    QLabel* m_label8;
    QLineEdit* m_editFont3;
    QPushButton* m_fontBtn3;
    QWidget* Layout5;
    QVBoxLayout* vboxLayout1;
    QPushButton* buttonOk;
    QPushButton* buttonCancel;
    QPushButton* buttonHelp;

protected:
    void changeEvent(QEvent* event) override;

public slots:
    void accept() override;
    void reject() override;
    virtual void OnBackColorSet();
    virtual void OnNameColorSet();
    virtual void OnPieColorSet();
    virtual void OnCheck1();
    virtual void OnCheck2();
    virtual void OnCheck3();
    virtual void OnTitleFontSet();
    virtual void OnValueFontSet();
    virtual void OnNameFontSet();
    virtual void OnSpinChange(int value);
    virtual void languageChange();

private:
    void BuildForm();
    // The slice colour that the spin box selects, when it names one.
    bool SelectedSlice(int& index) const;
};

#endif // CPIESHOWATTRDLG_H
