/*
 * Keeps one global pointer to the handler in force, and the free functions pass message boxes and
 * dialogs on to it. Until install is given a handler, instance falls back on a built-in static
 * object, so callers need no null check. That object works without windows: it logs a message and
 * answers it through defaultAnswer, and it replies to the other questions as if the user had
 * cancelled.
 */
#include "cuiseam.h"

#include <QDebug>

#include "loadprogress.h"

namespace {
CUiSeam g_defaultSeam;
CUiSeam* g_seam = nullptr;
}

CUiSeam::~CUiSeam() = default;

// A given default button is returned without a check that it is among buttons. Otherwise the loop
// tests one bit at a time from the lowest: Yes | No (0x14000) passes over 0x400 to 0x2000 and
// gives Yes, 0x4000.
int CUiSeam::defaultAnswer(int buttons, int defaultButton)
{
    if (defaultButton != NoButton)
        return defaultButton;
    for (int b = FirstButton; b <= LastButton; b <<= 1) {
        if (buttons & b)
            return b;
    }
    return Ok;
}

int CUiSeam::message(QWidget*, int icon, const QString& title, const QString& text, int buttons,
                     int defaultButton)
{
    // No window to show it in: the message goes to the log.
    if (icon == Critical || icon == Warning)
        qWarning().noquote() << title << ":" << text;
    else
        qInfo().noquote() << title << ":" << text;
    return defaultAnswer(buttons, defaultButton);
}

QString CUiSeam::openFileName(QWidget*, const QString&, const QString&, const QString&, int)
{
    return QString();
}

QString CUiSeam::saveFileName(QWidget*, const QString&, const QString&, const QString&, int)
{
    return QString();
}

QString CUiSeam::existingDirectory(QWidget*, const QString&, const QString&)
{
    return QString();
}

QColor CUiSeam::color(const QColor&, QWidget*, const QString&)
{
    return QColor();
}

QFont CUiSeam::font(bool* ok, const QFont& initial, QWidget*, const QString&)
{
    if (ok)
        *ok = false;
    return initial;
}

int CUiSeam::execDialog(QDialog*)
{
    return Rejected;
}

std::unique_ptr<CLoadProgress> CUiSeam::loadProgress(QWidget*, const QString&)
{
    return nullptr;
}

CUiSeam* CUiSeam::instance()
{
    return g_seam ? g_seam : &g_defaultSeam;
}

void CUiSeam::install(CUiSeam* seam)
{
    // Only the pointer is stored, so the handler must stay alive until another one, or null, is
    // installed.
    g_seam = seam;
}

int ShowMessage(QWidget* parent, int icon, const QString& title, const QString& text,
                int buttons, int defaultButton)
{
    return CUiSeam::instance()->message(parent, icon, title, text, buttons, defaultButton);
}

int ExecDialog(QDialog* dialog)
{
    return CUiSeam::instance()->execDialog(dialog);
}
