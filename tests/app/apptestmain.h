#ifndef APPTESTMAIN_H
#define APPTESTMAIN_H

// Like QUILL_TEST_MAIN, but the process's application object is the
// program's own CToolApp, built from the program name followed by the given
// extra arguments (the test runner keeps its own arguments).

#include "ctoolapp.h"
#include "quilltest.h"

#define QUILL_APP_TEST_MAIN(TestObject, ...)                              \
    int main(int argc, char** argv)                                       \
    {                                                                     \
        QuillTest::prepareProcess();                                      \
        QByteArray appArgs[] = {QByteArray(argv[0]), __VA_ARGS__};        \
        int appArgc = int(sizeof appArgs / sizeof appArgs[0]);            \
        QVector<char*> appArgv;                                           \
        for (QByteArray& a : appArgs)                                     \
            appArgv.append(a.data());                                     \
        appArgv.append(nullptr);                                          \
        CToolApp app(appArgc, appArgv.data());                            \
        QuillTest::prepareApplication();                                  \
        TestObject tc;                                                    \
        QTEST_SET_MAIN_SOURCE_PATH                                        \
        return QTest::qExec(&tc, argc, argv);                             \
    }

#endif // APPTESTMAIN_H
