// The parts of the test support that need Qt Widgets: the seam that runs
// dialogs and the start of a program with widgets.

#include "quilltest.h"

#include <QDialog>

namespace QuillTest {

namespace {

// Names each dialog run by its class and keeps the handler's answer as the
// dialog's result, as exec would.
class WidgetRecordingSeam : public RecordingSeam
{
public:
    int execDialog(QDialog* dialog) override
    {
        if (!dialog)
            return QDialog::Rejected;
        dialogsSeen.append(QString::fromLatin1(dialog->metaObject()->className()));
        if (!dialogHandler)
            return QDialog::Rejected;
        const int result = dialogHandler(dialog);
        dialog->setResult(result);
        return result;
    }
};

WidgetRecordingSeam g_widgetSeam;

} // namespace

void prepareProcess()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareCoreProcess();
}

void prepareApplication()
{
    useSeam(&g_widgetSeam);
    prepareCoreApplication();
}

} // namespace QuillTest
