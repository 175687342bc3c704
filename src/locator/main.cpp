// Quillmark, the outside fault locator: a console program that the
// fault-location computation starts on a record's configuration file. It
// writes the located distance into the record's result file (.FPT) and
// exits with 0, or exits with 1, the reason on stderr: for a record in
// which it finds no fault the result file says why and holds no distance,
// on any other failure it writes nothing.

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "cuiseam.h"
#include "locatorjob.h"

namespace {

// A console has no windows: every message the record model or the Fourier
// filter would show goes to stderr, answered with its default button.
class StderrSeam : public CUiSeam
{
public:
    int message(QWidget*, int, const QString& title, const QString& text, int buttons,
                int defaultButton) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        return defaultAnswer(buttons, defaultButton);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StderrSeam seam;
    CUiSeam::install(&seam);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QCoreApplication::translate(
                         "Quillmark", "Usage: Quillmark <configuration file of a record>")));
        return 1;
    }
    const int result = RunLocatorJob(args.at(1));
    CUiSeam::install(nullptr);
    return result;
}
