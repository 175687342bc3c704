#ifndef CBARGRAPHSHOW_H
#define CBARGRAPHSHOW_H

#include <QStringList>
#include <QVector>
#include <QWidget>

#include "barattribute.h"

class ParamGroupList;
class QMenu;
class QPainter;

// The bar chart of the harmonic dock: named values drawn as bars over a value
// axis with a grid, or listed in a two-column table. Items pair names and
// values up to the shorter of the two lists.
class CBarGraphShow : public QWidget
{
    Q_OBJECT
public:
    explicit CBarGraphShow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CBarGraphShow() override;

    // Each takes its list, recomputes the largest magnitude and repaints.
    void SetNames(const QStringList& names);
    void SetValues(const QVector<double>& values);

    // Attributes from the document's first group (load defaults for missing
    // keys), or into the chart's own group of the document.
    void SetParam(const ParamGroupList& document);
    void GetParam(ParamGroupList& document) const;

    void ShowAttrDialog();
    void Show();
    void Print();

    // The right-click menu, owned by this widget; the caller deletes it.
    QMenu* CreateContextMenu();

    const BARATTRIBUTE& Attr() const { return m_attr; }
    const QStringList& Names() const { return m_names; }
    const QVector<double>& Values() const { return m_values; }
    // The chart's title: numeric name, "Amplitude" and y-axis name. The
    // values are amplitudes (peaks) as the channels show them.
    QString Title() const;
    double DataMax() const { return m_dataMax; }
    bool IsListShown() const { return m_showList; }
    // Items shown: the shorter of names and values.
    int ItemCount() const;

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
    void DrawBars(QPainter& painter);
    void DrawList(QPainter& painter);
    void DataChanged();

    BARATTRIBUTE m_attr;
    // The default window title, chart name and value name as last
    // translated.
    QString m_defaultWindowTitle;
    QString m_defaultGraphName;
    QString m_defaultNumericName;
    QStringList m_names;
    QVector<double> m_values;
    bool m_showList = false;
    double m_dataMax = 100.0;
};

#endif // CBARGRAPHSHOW_H
