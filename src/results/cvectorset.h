#ifndef CVECTORSET_H
#define CVECTORSET_H

#include <QDialog>
#include <QList>

#include "ui_cvectorshowattrdlg.h"
#include "vectorrecords.h"

class QPushButton;

// The phasor attribute dialog: the diagram's title, colours, switches, play
// speed and zones. It edits copies of the diagram's unit axes, zones and
// display attributes; the caller takes them back when the dialog is accepted.
// The unit-axis and channel pages are built and then removed from the tabs:
// their controls are still filled and committed, so their values pass through.
class CVectorSet : public QDialog, public Ui::CVectorShowAttrDlg
{
    Q_OBJECT
public:
    explicit CVectorSet(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CVectorSet() override;

    void SetUnitList(const QList<CVectorAxis>& axes);
    void SetZoneList(const QList<CVectorZone>& zones);
    void SetAttr(const CVectorAttr& attr);
    const QList<CVectorAxis>& UnitList() const { return m_axes; }
    const QList<CVectorZone>& ZoneList() const { return m_zones; }
    const CVectorAttr& Attr() const { return m_attr; }
    // Index of the axis and of the zone the fields show; -1 for none.
    int CurrentAxis() const { return m_curAxis; }
    int CurrentZone() const { return m_curZone; }

    // Fills every control from the copies.
    void InitControls();

public slots:
    virtual void OnBackColorSet();
    virtual void OnAxisColorSet();
    virtual void OnFillColorSet();
    virtual void OnLineColorSet();
    virtual void OnAddArea();
    virtual void OnDelArea();
    virtual void OnCheck1();
    virtual void OnCheck2();
    virtual void OnCheck3();
    virtual void OnCheck4();
    virtual void OnCheck5();
    virtual void OnCheck6();
    virtual void OnCheck7();
    virtual void OnChangeVectPos(int);
    virtual void OnChangUnit(int);
    virtual void OnChangArea(int);
    virtual void OnSpeedChange(int);
    virtual void OnPage1SelAll();
    virtual void OnPage1UnselAll();
    virtual void OnPage1SetBase();

protected slots:
    void accept() override;
    void reject() override;
    // Commits, asks for a file name and writes the copies there.
    virtual void OnSaveAttr();
    // Reads an attribute file into the copies (no control offers it).
    virtual void OnLoadAttr();
    virtual void languageChange();

private:
    void ShowUnitValues();
    void ShowZoneValues();
    void ShowSpeedText();
    // The commit, in parts: the selection from the ticks, the shown axis, the
    // shown zone, the title and the four switches.
    void SaveControls();
    void CommitAxis();
    void CommitZone();
    void CommitDisplay();
    // Asks for a colour starting at `field`; a pick is stored and shown.
    void PickColor(QColor& field, QPushButton* button);

    QList<CVectorAxis> m_axes;
    QList<CVectorZone> m_zones;
    CVectorAttr m_attr;
    int m_curAxis = -1;
    int m_curZone = -1;
};

#endif // CVECTORSET_H
