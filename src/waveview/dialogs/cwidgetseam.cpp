/*
 * Answers each request for user interaction with a modal Qt dialog, returning once the user is
 * done; only loadProgress hands back an object instead. Cancelling shows in the result: an empty
 * string from the file and folder pickers, an invalid colour from the colour picker. Integer
 * icons, buttons and options are cast straight to Qt's enums, so they must carry Qt's own numeric
 * values.
 */
#include "cwidgetseam.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

#include "cloadprogressdialog.h"

int CWidgetSeam::message(QWidget* parent, int icon, const QString& title, const QString& text,
                         int buttons, int defaultButton)
{
    QMessageBox box(QMessageBox::Icon(icon), title, text,
                    QMessageBox::StandardButtons(buttons), parent);
    // Set before exec, since changing the flags of a visible window hides it.
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    if (defaultButton != NoButton)
        box.setDefaultButton(QMessageBox::StandardButton(defaultButton));
    return box.exec();
}

QString CWidgetSeam::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter, int options)
{
    // The null argument means the filter the user selected is not reported back.
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, nullptr,
                                        QFileDialog::Options(options));
}

QString CWidgetSeam::saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter, int options)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr,
                                        QFileDialog::Options(options));
}

QString CWidgetSeam::existingDirectory(QWidget* parent, const QString& caption,
                                       const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QColor CWidgetSeam::color(const QColor& initial, QWidget* parent, const QString& title)
{
    return QColorDialog::getColor(initial, parent, title);
}

QFont CWidgetSeam::font(bool* ok, const QFont& initial, QWidget* parent, const QString& title)
{
    // On cancel, ok becomes false and the initial font is returned, so callers must look at ok.
    return QFontDialog::getFont(ok, initial, parent, title);
}

int CWidgetSeam::execDialog(QDialog* dialog)
{
    // A null dialog gives the same result as a cancelled one.
    return dialog ? dialog->exec() : QDialog::Rejected;
}

std::unique_ptr<CLoadProgress> CWidgetSeam::loadProgress(QWidget* parent, const QString& title)
{
    return std::make_unique<CLoadProgressDialog>(parent, title);
}
