#include "cuiseam.h"

#include <QColorDialog>
#include <QDialog>
#include <QFontDialog>

namespace {
CUiSeam g_defaultSeam;
CUiSeam* g_seam = nullptr;
}

CUiSeam::~CUiSeam() = default;

int CUiSeam::message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                     const QString& text, QMessageBox::StandardButtons buttons,
                     QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return box.exec();
}

QString CUiSeam::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter, QFileDialog::Options options)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, nullptr, options);
}

QString CUiSeam::saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter, QFileDialog::Options options)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr, options);
}

QString CUiSeam::existingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QColor CUiSeam::color(const QColor& initial, QWidget* parent, const QString& title)
{
    return QColorDialog::getColor(initial, parent, title);
}

QFont CUiSeam::font(bool* ok, const QFont& initial, QWidget* parent, const QString& title)
{
    return QFontDialog::getFont(ok, initial, parent, title);
}

int CUiSeam::execDialog(QDialog* dialog)
{
    return dialog ? dialog->exec() : QDialog::Rejected;
}

CUiSeam* CUiSeam::instance()
{
    return g_seam ? g_seam : &g_defaultSeam;
}

void CUiSeam::install(CUiSeam* seam)
{
    g_seam = seam;
}

int ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                const QString& text, QMessageBox::StandardButtons buttons,
                QMessageBox::StandardButton defaultButton)
{
    return CUiSeam::instance()->message(parent, icon, title, text, buttons, defaultButton);
}

int ExecDialog(QDialog* dialog)
{
    return CUiSeam::instance()->execDialog(dialog);
}
