#ifndef CUISEAM_H
#define CUISEAM_H

#include <QColor>
#include <QFileDialog>
#include <QFont>
#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

// The one place through which the program shows message boxes, asks for file
// names, colours and fonts, and runs its modal dialogs. The default does what
// the user sees; tests install their own handler and answer without a window.
class CUiSeam
{
public:
    virtual ~CUiSeam();

    // A modal message box built on the stack: icon, title, text, the buttons
    // (OK by default), flagged to stay on top. Returns the button pressed.
    virtual int message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                        const QString& text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // Empty string when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter,
                                 QFileDialog::Options options = QFileDialog::Options());
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter,
                                 QFileDialog::Options options = QFileDialog::Options());
    virtual QString existingDirectory(QWidget* parent, const QString& caption,
                                      const QString& dir);

    // An invalid colour when the user cancels.
    virtual QColor color(const QColor& initial, QWidget* parent, const QString& title);
    // *ok is false when the user cancels.
    virtual QFont font(bool* ok, const QFont& initial, QWidget* parent, const QString& title);

    // Runs a dialog modally (exec) and returns its result code.
    virtual int execDialog(QDialog* dialog);

    // The handler in force; never null.
    static CUiSeam* instance();
    // Installs a handler (not owned); null restores the default.
    static void install(CUiSeam* seam);
};

// Shorthands for the handler in force.
int ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                const QString& text,
                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
int ExecDialog(QDialog* dialog);

#endif // CUISEAM_H
