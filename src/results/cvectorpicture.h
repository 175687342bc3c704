#ifndef CVECTORPICTURE_H
#define CVECTORPICTURE_H

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPen>
#include <QSize>
#include <QVector>
#include <QWidget>

#include "vectorgeometry.h"
#include "vectorrecords.h"

class ParamGroupList;
class QFontMetrics;
class QMenu;
class QPainter;

// The phasor diagram: every selected vector is an arrow from a common centre,
// scaled per unit so that the largest amplitude of its unit reaches the
// outermost circle, turned by its angle less the reference vector's angle and
// labelled with its name at the tip. It owns the unit axes, the zones and the
// display attributes; of these only the background and axis colours, the
// selection, the reference and the first axis's circle count are drawn.
class CVectorPicture : public QWidget
{
    Q_OBJECT
public:
    explicit CVectorPicture(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CVectorPicture() override;

    // The display attributes of a new diagram: no vectors, hence no
    // selection bits and no names.
    static CVectorAttr InitialAttr();

    // Takes the vectors; the selection bit of a vector whose name is new is
    // set, the others keep theirs (all are set again when the count changes).
    void SetVectors(const QList<CVectorItem>& vectors);
    QList<CVectorItem> GetVectors() const { return m_vectors; }

    // Display keys from the document's first group, axes from "Axis0",
    // "Axis1", ... and zones from "Vector Zone0", ... while they exist.
    void LoadAttributes(const ParamGroupList& document);
    // Writes the display group, the axis groups and the zone groups.
    void SaveAttributes(ParamGroupList& document) const;
    // What LoadAttributes and SaveAttributes do, on records held elsewhere
    // (the attribute dialog saves its copies with the diagram's groups and
    // keys). Reading leaves the selection, names and base as they are.
    static void ReadAttributes(const ParamGroupList& document, CVectorAttr& attr,
                               QList<CVectorAxis>& axes, QList<CVectorZone>& zones);
    static void WriteAttributes(ParamGroupList& document, const CVectorAttr& attr,
                                const QList<CVectorAxis>& axes, const QList<CVectorZone>& zones);
    // Runs the attribute dialog on copies of the axes, zones and display
    // attributes and takes them back when it is accepted.
    void EditAttributes();
    int ShowPicture();
    void Draw(QPainter& painter);
    void Resize(const QSize& size);
    void Print();

    // The right-click menu, owned by this widget; the caller deletes it.
    QMenu* CreateContextMenu();

    // Where the names of the drawn vectors are written, in the widget's
    // font, in the order the vectors are drawn; an empty rectangle for a
    // name that found no free place.
    QVector<QRect> LabelBoxes();
    // The area the names are kept in: the frame less its bevel.
    static QRect LabelBounds(const VectorGeometry& g);
    // A name moved further than this from its tip gets a leader line.
    static constexpr double kLeaderLength = 4.0;

    const QList<CVectorAxis>& Axes() const { return m_axes; }
    const QList<CVectorZone>& Zones() const { return m_zones; }
    const CVectorAttr& Attr() const { return m_attr; }
    // Largest absolute amplitude per unit ("NoUnit" for an empty one).
    const QHash<QString, double>& UnitMax() const { return m_unitMax; }

    // The floor of every unit's largest amplitude, so that no scale is 0.
    static constexpr double kMinUnitMax = 0.00001;

public slots:
    virtual void onSelectShow();
    virtual void OnShowProperty();
    virtual void OnPrint();
    virtual void languageChange();
    void RecalAmplitude();

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // What the stored background picture was drawn for.
    struct BackgroundKey
    {
        QSize size;
        QColor backColor;
        QColor axisColor;
        int cells = 0;
        QPen startPen;
        bool operator==(const BackgroundKey& other) const
        {
            return size == other.size && backColor == other.backColor
                   && axisColor == other.axisColor && cells == other.cells
                   && startPen == other.startPen;
        }
    };

    // A vector as drawn: its index in m_vectors, its angle less the
    // reference angle (degrees) and its length in pixels.
    struct DrawnVector
    {
        int index = 0;
        double angle = 0.0;
        double length = 0.0;
    };
    // The selected vectors with a usable magnitude and angle, in list order.
    QVector<DrawnVector> DrawnVectors(const VectorGeometry& g) const;
    // Their names to place, each at its arrow's tip.
    QVector<VectorLabel> Labels(const VectorGeometry& g, const QVector<DrawnVector>& drawn,
                                const QFontMetrics& metrics, const QFont& font);

    // The frame, the circles and the axes with their heads.
    void DrawBackground(QPainter& painter, const VectorGeometry& g) const;
    // Those parts and the bevel from a stored picture that is drawn anew only
    // when the size or what they show changed; false, with nothing drawn,
    // when the painter could not show the picture as the same pixels.
    bool DrawCachedBackground(QPainter& painter, const VectorGeometry& g);
    // The advance of a vector name, measured once while the font stays:
    // KeepLabelWidthsFor forgets the widths measured in another font.
    void KeepLabelWidthsFor(const QFont& font);
    int LabelWidth(const QFontMetrics& metrics, const QString& name);

    QList<CVectorItem> m_vectors;
    QList<CVectorAxis> m_axes;
    QList<CVectorZone> m_zones;
    CVectorAttr m_attr;
    QHash<QString, double> m_unitMax;

    // Every cursor step redraws the diagram, while its background and the
    // widths of its names change seldom.
    QImage m_background;
    BackgroundKey m_backgroundKey;
    QHash<QString, int> m_labelWidths;
    QFont m_labelFont;
    // Where a second thread draws its share of the arrows.
    QImage m_arrowPicture;
};

#endif // CVECTORPICTURE_H
