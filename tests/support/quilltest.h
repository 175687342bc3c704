#ifndef QUILLTEST_H
#define QUILLTEST_H

// Support shared by every test executable:
//  - QUILL_TEST_MAIN runs a Qt Test object with the platform settings store
//    redirected into a temporary folder and a recording seam installed, so
//    no test can show a window and hang. A program that links Qt Widgets
//    runs under an offscreen QApplication; a program of the headless
//    libraries only runs under a QCoreApplication and needs no display and
//    no platform plugin at all;
//  - WorkDir gives a test its own temporary working directory;
//  - RecordingSeam records message boxes and answers file, colour, font and
//    dialog requests from queues the test fills.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QList>
#include <QQueue>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "cuiseam.h"

namespace QuillTest {

struct ShownMessage
{
    // The value of QMessageBox::Icon (CUiSeam::Icon).
    int icon;
    QString title;
    QString text;
};

class RecordingSeam : public CUiSeam
{
public:
    QList<ShownMessage> messages;
    // Answer of the next message box; when empty the box answers with its
    // default button, or the first of its buttons (OK for a plain box).
    QQueue<int> messageAnswers;
    QQueue<QString> fileAnswers;    // open/save/directory requests, in order
    QStringList fileCaptions;       // captions of the file requests seen
    QStringList fileDirs;           // start folders of the file requests seen
    QStringList fileFilters;        // filters of the file requests seen
    QQueue<QColor> colorAnswers;    // empty queue: cancelled
    QQueue<QFont> fontAnswers;      // empty queue: cancelled
    // Called for every modal dialog run through the seam; returns its result.
    // Without a handler a dialog is rejected. Only programs with widgets run
    // dialogs.
    std::function<int(QDialog*)> dialogHandler;
    QStringList dialogsSeen;        // class names of the dialogs run
    // Answers every progress report of a long open (phase, done, total);
    // false gives up. Without a handler the open goes on.
    std::function<bool(int, qint64, qint64)> progressHandler;
    QStringList progressTitles;     // titles of the progress reports asked for

    int message(QWidget* parent, int icon, const QString& title, const QString& text,
                int buttons, int defaultButton) override;
    QString openFileName(QWidget*, const QString& caption, const QString& dir,
                         const QString& filter, int options) override;
    QString saveFileName(QWidget*, const QString& caption, const QString& dir,
                         const QString& filter, int options) override;
    QString existingDirectory(QWidget*, const QString& caption, const QString& dir) override;
    QColor color(const QColor& initial, QWidget*, const QString&) override;
    QFont font(bool* ok, const QFont& initial, QWidget*, const QString&) override;
    int execDialog(QDialog* dialog) override;
    std::unique_ptr<CLoadProgress> loadProgress(QWidget*, const QString& title) override;

    void clear();
    // Text of the last message, empty when none was shown.
    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }

private:
    QString nextFile(const QString& caption, const QString& dir, const QString& filter);
};

// The seam installed by QUILL_TEST_MAIN.
RecordingSeam& seam();
// Makes `recording` the seam seam() returns (not owned).
void useSeam(RecordingSeam* recording);

// A fresh temporary folder made the current directory for the object's
// lifetime; the previous current directory is restored afterwards.
class WorkDir
{
public:
    WorkDir();
    ~WorkDir();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // Writes bytes into a file of this folder; returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Pixels of exactly the colour inside the area (limited to the image).
inline int CountColour(const QImage& image, const QRect& area, const QColor& colour)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

// Pixels inside the area (limited to the image) whose colour, alpha
// ignored, is rgb.
inline int CountRgb(const QImage& image, const QRect& area, QRgb rgb)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += (image.pixel(x, y) & 0xffffff) == (rgb & 0xffffff) ? 1 : 0;
    return n;
}

// Pixels inside the area (limited to the image) whose colour, alpha ignored,
// differs from the background's: the ink drawn on it.
inline int CountInk(const QImage& image, const QRect& area, QRgb background = 0xffffffu)
{
    const QRect r = area.intersected(image.rect());
    return r.width() * r.height() - CountRgb(image, r, background);
}

// Rows of column x, from the top down, whose colour (alpha ignored) is rgb,
// counted up to limit.
inline int ColumnRun(const QImage& image, int x, QRgb rgb, int limit)
{
    int h = 0;
    while (h < limit && h < image.height() && (image.pixel(x, h) & 0xffffff) == (rgb & 0xffffff))
        ++h;
    return h;
}

// Bytes the process holds allocated on the heap now: the address
// sanitizer's count in a sanitized build (freed blocks it keeps in
// quarantine are not counted), the C library's count of every arena
// otherwise; -1 where neither counts. For tests that show memory coming
// back.
qint64 LiveHeapBytes();

// Rebuilds the process-wide display environment from the files of the
// current directory, as a fresh start of the program would.
void rebuildEnvironment();

// Called by QUILL_TEST_MAIN of a headless program before and after the
// application object exists: the process's own folders and the seam.
void prepareCoreProcess();
void prepareCoreApplication();

#ifdef QT_WIDGETS_LIB
// Called by QUILL_TEST_MAIN of a program with widgets: the same, with the
// offscreen platform unless the environment names one, and a seam that runs
// dialogs through dialogHandler.
void prepareProcess();
void prepareApplication();
#endif

} // namespace QuillTest

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QMessageBox>

#define QUILL_TEST_MAIN(TestObject)                                  \
    int main(int argc, char** argv)                                  \
    {                                                                \
        QuillTest::prepareProcess();                                 \
        QApplication app(argc, argv);                                \
        QuillTest::prepareApplication();                             \
        TestObject tc;                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                   \
        return QTest::qExec(&tc, argc, argv);                        \
    }
#else
#include <QCoreApplication>

#define QUILL_TEST_MAIN(TestObject)                                  \
    int main(int argc, char** argv)                                  \
    {                                                                \
        QuillTest::prepareCoreProcess();                             \
        QCoreApplication app(argc, argv);                            \
        QuillTest::prepareCoreApplication();                         \
        TestObject tc;                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                   \
        return QTest::qExec(&tc, argc, argv);                        \
    }
#endif

#endif // QUILLTEST_H
