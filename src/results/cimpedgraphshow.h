#ifndef CIMPEDGRAPHSHOW_H
#define CIMPEDGRAPHSHOW_H

#include <QFont>
#include <QVector>
#include <QWidget>

#include "impedattribute.h"

class ParamGroupList;
class QMenu;
class QPainter;

// The impedance chart: a trajectory of resistance and reactance values (ohm)
// on the R-X plane with the characteristic circle of a distance relay, or the
// same values as a numbered three-column table. Points pair the two series up
// to the shorter one. No attribute file is read or written for it.
class CImpedGraphShow : public QWidget
{
    Q_OBJECT
public:
    explicit CImpedGraphShow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CImpedGraphShow() override;

    // Takes both series; with both non-empty the data range is their largest
    // magnitude rounded up and the chart repaints, otherwise the range is 0
    // and nothing is repainted.
    void SetData(const QVector<double>& resistance, const QVector<double>& reactance);

    // With fitting on, the axes' half-range fits the trajectory through the
    // fault (ImpedFitRange) instead of following the attributes, as long as
    // a point has an impedance; the record window's chart fits its page's
    // locus.
    // An accepted attribute dialog that changes "Max" or "Coordinate
    // Adaptation" hands the range back to the attributes.
    void SetFitToData(bool fit);
    bool FitsData() const { return m_fitToData; }
    // The half-range of both axes in ohm that the diagram uses now.
    double Range() const;

    // Repaints only: the chart keeps no attributes in documents.
    void LoadAttr(const ParamGroupList& document);
    // Writes nothing.
    void SaveAttr(ParamGroupList& document) const;

    void ShowProperty();
    void Print();

    // The right-click menu, owned by this widget; the caller deletes it.
    QMenu* CreateContextMenu();

    const IMPEDATTRIBUTE& Attr() const { return m_attr; }
    double DataRange() const { return m_dataRange; }
    bool IsListShown() const { return m_showList; }
    const QVector<double>& Resistance() const { return m_resistance; }
    const QVector<double>& Reactance() const { return m_reactance; }
    // Points drawn and listed: the shorter of the two series.
    int PointCount() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

protected slots:
    virtual void OnShowProperty();
    virtual void OnShowist();
    virtual void OnPrint();
    virtual void languageChange();

private:
    void DrawDiagram(QPainter& painter);
    void DrawTrajectory(QPainter& painter, const QPoint& origin, double kx, double ky);
    void DrawArrow(QPainter& painter, const QPoint& origin, double kx, double ky, double r,
                   double x);
    void DrawList(QPainter& painter);

    QFont m_font;
    IMPEDATTRIBUTE m_attr;
    QVector<double> m_reactance;
    QVector<double> m_resistance;
    double m_dataRange = 0.0;
    bool m_showList = false;
    bool m_fitToData = false;
    double m_fitRange = 0.0;
};

#endif // CIMPEDGRAPHSHOW_H
