#include "quilltest.h"

#include "loadprogress.h"

#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>

#include "cwavetoolenv.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILL_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUILL_TEST_ASAN 1
#endif

#if defined(QUILL_TEST_ASAN)
// The sanitizer's run-time library provides it; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace QuillTest {

qint64 LiveHeapBytes()
{
#if defined(QUILL_TEST_ASAN)
    return qint64(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#else
    return -1;
#endif
}

namespace {
RecordingSeam g_coreSeam;
RecordingSeam* g_seam = &g_coreSeam;
QTemporaryDir* g_processDir = nullptr;
}

RecordingSeam& seam()
{
    return *g_seam;
}

void useSeam(RecordingSeam* recording)
{
    g_seam = recording ? recording : &g_coreSeam;
    CUiSeam::install(g_seam);
}

int RecordingSeam::message(QWidget*, int icon, const QString& title, const QString& text,
                           int buttons, int defaultButton)
{
    messages.append({icon, title, text});
    if (!messageAnswers.isEmpty())
        return messageAnswers.dequeue();
    return defaultAnswer(buttons, defaultButton);
}

QString RecordingSeam::nextFile(const QString& caption, const QString& dir,
                                const QString& filter)
{
    fileCaptions.append(caption);
    fileDirs.append(dir);
    fileFilters.append(filter);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString RecordingSeam::openFileName(QWidget*, const QString& caption, const QString& dir,
                                    const QString& filter, int)
{
    return nextFile(caption, dir, filter);
}

QString RecordingSeam::saveFileName(QWidget*, const QString& caption, const QString& dir,
                                    const QString& filter, int)
{
    return nextFile(caption, dir, filter);
}

QString RecordingSeam::existingDirectory(QWidget*, const QString& caption, const QString& dir)
{
    return nextFile(caption, dir, QString());
}

QColor RecordingSeam::color(const QColor&, QWidget*, const QString&)
{
    return colorAnswers.isEmpty() ? QColor() : colorAnswers.dequeue();
}

QFont RecordingSeam::font(bool* ok, const QFont& initial, QWidget*, const QString&)
{
    if (fontAnswers.isEmpty()) {
        if (ok)
            *ok = false;
        return initial;
    }
    if (ok)
        *ok = true;
    return fontAnswers.dequeue();
}

// A program without widgets has no dialog to run; the widget programs' seam
// (quilltestwidgets.cpp) names each dialog by its class and keeps its result.
int RecordingSeam::execDialog(QDialog* dialog)
{
    if (!dialog)
        return Rejected;
    dialogsSeen.append(QStringLiteral("QDialog"));
    return dialogHandler ? dialogHandler(dialog) : int(Rejected);
}

namespace {

// The progress report of the tests: passes every step to the seam's handler.
class RecordingProgress : public CLoadProgress
{
public:
    explicit RecordingProgress(RecordingSeam* seam) : m_seam(seam) {}

protected:
    bool Report(Phase phase, qint64 done, qint64 total) override
    {
        return !m_seam->progressHandler || m_seam->progressHandler(int(phase), done, total);
    }

private:
    RecordingSeam* m_seam;
};

} // namespace

std::unique_ptr<CLoadProgress> RecordingSeam::loadProgress(QWidget*, const QString& title)
{
    progressTitles.append(title);
    return std::make_unique<RecordingProgress>(this);
}

void RecordingSeam::clear()
{
    messages.clear();
    messageAnswers.clear();
    fileAnswers.clear();
    fileCaptions.clear();
    fileDirs.clear();
    fileFilters.clear();
    colorAnswers.clear();
    fontAnswers.clear();
    dialogHandler = nullptr;
    dialogsSeen.clear();
    progressHandler = nullptr;
    progressTitles.clear();
}

WorkDir::WorkDir() : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

WorkDir::~WorkDir()
{
    QDir::setCurrent(m_previous);
}

QString WorkDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

void rebuildEnvironment()
{
    CWaveToolEnv::RebuildInstance();
}

namespace {

// Tests compare glyph pixels and text widths, so every machine must give
// them the same font, whatever font packages it has: the process's font
// configuration names one folder, the font shipped with the tests, and
// nothing else. Every family a test or the program asks for ("Arial",
// "Courier", "Serif", ...) then resolves to that font.
void UseTestFonts(const QString& root)
{
    const QString config = root + QStringLiteral("/fonts.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the test font configuration %s", qPrintable(config));
    const QString text = QStringLiteral(
                             "<?xml version=\"1.0\"?>\n"
                             "<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                             "<fontconfig>\n"
                             "  <dir>%1</dir>\n"
                             "  <cachedir>%2</cachedir>\n"
                             "</fontconfig>\n")
                             .arg(QStringLiteral(QUILL_TESTDATA "/fonts").toHtmlEscaped(),
                                  (root + QStringLiteral("/fontcache")).toHtmlEscaped());
    file.write(text.toUtf8());
    file.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
    qunsetenv("FONTCONFIG_PATH");
}

} // namespace

void prepareCoreProcess()
{
    // The process gets a folder of its own: it holds the redirected settings
    // store and is the working directory the program starts in, so neither
    // the user's settings nor stray environment files are ever read.
    g_processDir = new QTemporaryDir();
    // Removed when the process ends, by return from main or by exit(), after
    // the application object and the global objects made after this point
    // (which may still write their settings into it) are gone.
    std::atexit([] {
        delete g_processDir;
        g_processDir = nullptr;
    });
    const QString root = g_processDir->path();
    QDir(root).mkpath(QStringLiteral("config"));
    QDir(root).mkpath(QStringLiteral("work"));
    UseTestFonts(root);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    QDir::setCurrent(root + QStringLiteral("/work"));
    QStandardPaths::setTestModeEnabled(true);
}

void prepareCoreApplication()
{
    const QString config = g_processDir->path() + QStringLiteral("/config");
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, config);
        QSettings::setPath(format, QSettings::SystemScope, config + QStringLiteral("/system"));
    }
    CUiSeam::install(g_seam);
}

} // namespace QuillTest
