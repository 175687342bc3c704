#ifndef PRINTOUTPUT_H
#define PRINTOUTPUT_H

#include <QCoreApplication>
#include <QString>

class QPrinter;
class QWidget;

// What every print-out of the program shares, the record window's pages and
// the result charts alike: a printer without an installed printer writes a
// PDF file, whose name the user is asked for when the printer has none; a
// printer that cannot be opened is reported. The charts' own print-out (the
// chart as it stands, fitted to one page) lives here too.
class PrintOutput
{
    Q_DECLARE_TR_FUNCTIONS(PrintOutput)

public:
    // True when the system knows at least one printer.
    static bool PrinterInstalled();

    // What a new printer starts with: the document name and, when no
    // printer is installed, output to a PDF file.
    static void ApplyDefaults(QPrinter* printer, bool printerInstalled,
                              const QString& documentName);

    // A PDF printer without a file name (or with a folder as its name) gets
    // one from the user through the message seam, starting at
    // folder/base.pdf; false when the user cancels. Any other printer
    // passes as it is.
    static bool ChooseFile(QWidget* parent, QPrinter* printer, const QString& folder,
                           const QString& base);

    // The warning that the printer could not be opened.
    static void ReportFailure(QWidget* parent);

    // The chart's print-out: the widget's picture, scaled to fit one page
    // with its proportions kept. To a printer the print dialog (run through
    // the seam) chooses the printer; to a file the user names a PDF file.
    // False when the user cancels or the printer fails (reported).
    enum class Target { Printer, File };
    static bool PrintWidget(QWidget* widget, Target target, const QString& documentName);
};

#endif // PRINTOUTPUT_H
