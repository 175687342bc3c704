#ifndef CWIDGETSEAM_H
#define CWIDGETSEAM_H

#include "cuiseam.h"

// The seam as the user sees it: real message boxes, file, colour and font
// dialogs, and modal dialogs run with exec. The program installs one at
// start-up (CUiSeam::install); tests install their own recording handler.
class CWidgetSeam : public CUiSeam
{
public:
    int message(QWidget* parent, int icon, const QString& title, const QString& text,
                int buttons = Ok, int defaultButton = NoButton) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter, int options = 0) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter, int options = 0) override;
    QString existingDirectory(QWidget* parent, const QString& caption,
                              const QString& dir) override;
    QColor color(const QColor& initial, QWidget* parent, const QString& title) override;
    QFont font(bool* ok, const QFont& initial, QWidget* parent, const QString& title) override;
    int execDialog(QDialog* dialog) override;
    std::unique_ptr<CLoadProgress> loadProgress(QWidget* parent, const QString& title) override;
};

#endif // CWIDGETSEAM_H
