#ifndef FAULTLOCRESULTDLG_H
#define FAULTLOCRESULTDLG_H

#include <QDialog>

class DistanceGraph;
class QLabel;

// Shows the result of a fault location: the located distance as a number
// and, below it, the distance graph. The fault-location computation sets
// m_totalLength and m_distance, calls PaintDistance and runs the dialog.
// With a remark (m_remark) the remark stands in the graph's place: why there
// is no distance (m_located false: no number either), or that the distance
// lies outside the line.
class FaultLocResultDlg : public QDialog
{
    Q_OBJECT

public:
    FaultLocResultDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~FaultLocResultDlg() override;

    // The text of the distance label: the distance with 3 decimals, or
    // "Invalid Data" beyond +-99999.999 or for a value that is no number.
    static QString DistanceText(double distance);

    QLabel* textLabel1;            // caption
    QLabel* textLabel3;            // unit
    QLabel* textLabel2;            // the distance
    DistanceGraph* distanceGraph1; // the drawing
    QLabel* textLabel4;            // the remark, in the drawing's place
    double m_totalLength = 0.0;    // line length, set by the caller
    double m_distance = 0.0;       // located distance, set by the caller
    bool m_located = true;         // false: no distance, the remark says why
    QString m_remark;              // translated remark, set by the caller

public slots:
    virtual void DataChanged();
    // Writes the distance label and hands both values to the graph, which
    // repaints at once; shows the remark instead of the graph when there is
    // one, and no distance label without a distance.
    virtual void PaintDistance();

protected slots:
    virtual void languageChange();
};

#endif // FAULTLOCRESULTDLG_H
