#ifndef CVECTORSHOW_H
#define CVECTORSHOW_H

#include <QList>
#include <QRect>
#include <QWidget>

#include "clistgraphshow.h"
#include "vectorrecords.h"

class CVectorList;
class CVectorPicture;
class ParamGroupList;

// The phasor window: the phasor diagram at the left, the phasor list in the
// rest (DiagramRect). It forwards the phasor records to the diagram,
// column titles and texts to the list and attribute documents to both.
class CVectorShow : public QWidget
{
    Q_OBJECT
public:
    explicit CVectorShow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CVectorShow() override;

    void SetChannelList(const QList<CVectorItem>& vectors);
    QList<CVectorItem> GetChannelList() const { return m_vectors; }

    void SetColumnTitle(const QString& text, int column);
    void SetColumnData(const QStringList& values, int column);
    void SetRowData(const QStringList& names, int columns, ListRowText text);
    void ClearList();

    // The diagram's attributes, then the list's, from or into one document.
    void LoadAttr(const ParamGroupList& document);
    void SaveAttr(ParamGroupList& document) const;

    void EditAttributes();
    int Show();
    void Resize(const QSize& size);
    void Print();

    // Where the diagram goes in a window of this size: at the left, the
    // full height, a third of the width or more (up to a square of the
    // height while that leaves the list half the width).
    static QRect DiagramRect(const QSize& window);

    CVectorPicture* Picture() const { return m_pPicture; }
    CVectorList* List() const { return m_pList; }

public slots:
    // The diagram's own selection dialog, so what is chosen is what is drawn.
    virtual void onSelectShow();
    virtual void OnShowProperty();
    virtual void OnPrint();
    virtual void languageChange();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void LayOutChildren();
    void MarkListColours();

    CVectorPicture* m_pPicture = nullptr;
    CVectorList* m_pList = nullptr;
    QList<CVectorItem> m_vectors;
    // The window's own records; the diagram keeps and draws its own.
    QList<CVectorAxis> m_axes;
    QList<CVectorZone> m_zones;
    CVectorAttr m_attr;
    QRect m_leftRect;  // where the diagram was last placed
    QRect m_rightRect; // where the list was last placed
};

#endif // CVECTORSHOW_H
