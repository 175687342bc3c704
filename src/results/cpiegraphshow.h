#ifndef CPIEGRAPHSHOW_H
#define CPIEGRAPHSHOW_H

#include <QStringList>
#include <QVector>
#include <QWidget>

#include "pieattribute.h"
#include "pielayout.h"

class ParamGroupList;
class QMenu;
class QPainter;

// The pie chart of the harmonic dock: up to 30 named values as a three-
// dimensional pie with a legend of names and percentages, or listed in a
// three-column table. Slices pair names and values up to the shortest of the
// two lists and 30; magnitudes make the shares, so a negative value counts by
// its size.
class CPieGraphShow : public QWidget
{
    Q_OBJECT
public:
    explicit CPieGraphShow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CPieGraphShow() override;

    // Each takes its list, recomputes the total and repaints.
    void SetNames(const QStringList& names);
    void SetValues(const QVector<double>& values);

    // Attributes from the document's first group (load defaults for missing
    // keys; the slice colours read replace the table), or into the chart's
    // own group of the document.
    void LoadAttr(const ParamGroupList& document);
    void SaveAttr(ParamGroupList& document) const;

    void ShowProperty();
    void Print();

    // Where the pie, its legend and title go at the present size, data
    // and attributes.
    PieLayout Layout() const;
    void DrawPie(QPainter& painter);
    void DrawList(QPainter& painter);

    // The right-click menu, owned by this widget; the caller deletes it.
    QMenu* CreateContextMenu();

    const PIEATTRIBUTE& Attr() const { return m_attr; }
    const QStringList& Names() const { return m_names; }
    const QVector<double>& Values() const { return m_values; }
    double Total() const { return m_total; }
    bool IsListShown() const { return m_showList; }
    // Slices drawn: the smallest of 30, names and values.
    int SliceCount() const;

    // Most slice colours a document can make the chart read.
    static constexpr int kMaxColorsRead = 1024;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

protected slots:
    virtual void OnShowProperty();
    virtual void OnShowist();
    virtual void OnPrint();
    virtual void languageChange();

private:
    void DataChanged();

    PIEATTRIBUTE m_attr;
    // The default title as last translated.
    QString m_defaultTitle;
    QStringList m_names;
    QVector<double> m_values;
    double m_total = 0.0;
    bool m_showList = false;
};

#endif // CPIEGRAPHSHOW_H
