#include "printoutput.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "cuiseam.h"

bool PrintOutput::PrinterInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void PrintOutput::ApplyDefaults(QPrinter* printer, bool printerInstalled,
                                const QString& documentName)
{
    if (!printer)
        return;
    if (!documentName.isEmpty())
        printer->setDocName(documentName);
    // Without a printer the system's default printer cannot be opened: the
    // print-out goes to a PDF file, which the print dialog then offers.
    if (!printerInstalled)
        printer->setOutputFormat(QPrinter::PdfFormat);
}

bool PrintOutput::ChooseFile(QWidget* parent, QPrinter* printer, const QString& folder,
                             const QString& base)
{
    if (!printer || printer->outputFormat() != QPrinter::PdfFormat)
        return true;
    const QString current = printer->outputFileName();
    if (!current.isEmpty() && !QFileInfo(current).isDir())
        return true;
    const QString start = QDir(folder.isEmpty() ? QDir::homePath() : folder)
                              .filePath((base.isEmpty() ? QStringLiteral("print") : base)
                                        + QStringLiteral(".pdf"));
    const QString name = CUiSeam::instance()->saveFileName(
        parent, tr("Print to File (PDF)"), start, tr("PDF files (*.pdf)"));
    if (name.isEmpty())
        return false;
    printer->setOutputFileName(name);
    return true;
}

void PrintOutput::ReportFailure(QWidget* parent)
{
    ShowMessage(parent, CUiSeam::Warning, tr("Warning"), tr("The printer could not be opened."));
}

bool PrintOutput::PrintWidget(QWidget* widget, Target target, const QString& documentName)
{
    if (!widget)
        return false;
    // A widget rendered onto a printer goes through a picture of the page's
    // size in device pixels: at screen resolution it is about as large as
    // the chart on screen, rather than a hundred times that at 1200 dpi.
    QPrinter printer(QPrinter::ScreenResolution);
    ApplyDefaults(&printer, PrinterInstalled(), documentName);
    if (target == Target::File) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString());
    } else {
        QPrintDialog dialog(&printer, widget);
        if (ExecDialog(&dialog) != QDialog::Accepted)
            return false;
    }
    if (!ChooseFile(widget, &printer, QString(), documentName))
        return false;

    QPainter painter;
    if (!painter.begin(&printer)) {
        ReportFailure(widget);
        return false;
    }
    // The chart as it stands on screen, as large as the page allows.
    const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const QSize size = widget->size().expandedTo(QSize(1, 1));
    const double scale = std::min(double(page.width()) / size.width(),
                                  double(page.height()) / size.height());
    painter.scale(scale, scale);
    widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        ReportFailure(widget);
        return false;
    }
    return true;
}
