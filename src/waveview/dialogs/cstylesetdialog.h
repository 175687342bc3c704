#ifndef CSTYLESETDIALOG_H
#define CSTYLESETDIALOG_H

#include <QDialog>

#include "ui_cstylesetbase.h"

// The line style dialog: four style pictures (solid, dash, dot, dash-dot)
// and four width pictures (1 to 4 pixels); a left click on a picture picks
// that style or width and the sample line under them shows the current
// pair. The caller hands the pair in before showing the dialog and reads it
// back after OK.
class CStyleSetDialog : public QDialog, public Ui_CStyleSetBase
{
    Q_OBJECT
public:
    explicit CStyleSetDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Stores the pen style code (the toolkit's pen style number) and width;
    // draws nothing.
    void SetLineStyle(int style, int width);
    int GetLineStyle() const { return m_lineStyle; }
    int GetLineWidth() const { return m_lineWidth; }

    // The current pair as a horizontal line across the sample label.
    void DrawLineSample();
    // The eight pictures of the style and width labels.
    void InitPreview();

public slots:
    // A left press on one of the eight pictures picks its style or width
    // and is consumed; everything else goes on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void languageChange();

private:
    int m_lineStyle;
    int m_lineWidth;
};

#endif // CSTYLESETDIALOG_H
