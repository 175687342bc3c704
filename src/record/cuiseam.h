#ifndef CUISEAM_H
#define CUISEAM_H

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

class CLoadProgress;
class QDialog;
class QWidget;

// The one place through which the program shows message boxes, asks for file
// names, colours and fonts, and runs its modal dialogs.
//
// The interface lives with the record model and names no widget class: icons
// and buttons are plain ints with the values of QMessageBox's enums (so
// QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No and the like pass
// unchanged), and file dialog options are the int value of
// QFileDialog::Options. The base class is what a program without windows
// does: a message goes to the log and is answered with its default button,
// and every question is cancelled. The application installs the widget
// implementation (CWidgetSeam) at start-up; tests install their own handler
// and answer without a window.
class CUiSeam
{
public:
    // The values of QMessageBox::Icon and QMessageBox::StandardButton.
    enum Icon { NoIcon = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };
    enum Button {
        NoButton = 0x00000000,
        Ok = 0x00000400,
        Save = 0x00000800,
        SaveAll = 0x00001000,
        Open = 0x00002000,
        Yes = 0x00004000,
        YesToAll = 0x00008000,
        No = 0x00010000,
        NoToAll = 0x00020000,
        Abort = 0x00040000,
        Retry = 0x00080000,
        Ignore = 0x00100000,
        Close = 0x00200000,
        Cancel = 0x00400000,
        Discard = 0x00800000,
        Help = 0x01000000,
        Apply = 0x02000000,
        Reset = 0x04000000,
        RestoreDefaults = 0x08000000,
        FirstButton = Ok,
        LastButton = RestoreDefaults
    };
    // The result of a rejected dialog (QDialog::Rejected).
    enum { Rejected = 0 };

    virtual ~CUiSeam();

    // A modal message box: icon, title, text, the buttons (OK by default),
    // flagged to stay on top. Returns the button pressed.
    virtual int message(QWidget* parent, int icon, const QString& title, const QString& text,
                        int buttons = Ok, int defaultButton = NoButton);

    // Empty string when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter, int options = 0);
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter, int options = 0);
    virtual QString existingDirectory(QWidget* parent, const QString& caption,
                                      const QString& dir);

    // An invalid colour when the user cancels.
    virtual QColor color(const QColor& initial, QWidget* parent, const QString& title);
    // *ok is false when the user cancels.
    virtual QFont font(bool* ok, const QFont& initial, QWidget* parent, const QString& title);

    // Runs a dialog modally (exec) and returns its result code.
    virtual int execDialog(QDialog* dialog);

    // The progress report of a long open over the parent window: the
    // widget handler shows a progress dialog with Cancel once the open has
    // taken about half a second. Owned by the caller. The base class gives
    // none (null): the open runs without reports.
    virtual std::unique_ptr<CLoadProgress> loadProgress(QWidget* parent, const QString& title);

    // The handler in force; never null.
    static CUiSeam* instance();
    // Installs a handler (not owned); null restores the default.
    static void install(CUiSeam* seam);

    // The button a box answers with when nobody presses one: its default
    // button, else the first of its buttons, else OK.
    static int defaultAnswer(int buttons, int defaultButton);
};

// Shorthands for the handler in force.
int ShowMessage(QWidget* parent, int icon, const QString& title, const QString& text,
                int buttons = CUiSeam::Ok, int defaultButton = CUiSeam::NoButton);
int ExecDialog(QDialog* dialog);

#endif // CUISEAM_H
