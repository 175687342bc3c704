#include "startup.h"

#include <QFile>
#include <QObject>

#include "clanguagemanager.h"
#include "ctoolapp.h"
#include "cstart.h"
#include "ctoolsettings.h"
#include "ctoolworkbench.h"
#include "cwavetoolenv.h"
#include "parallelwork.h"

const char kStyleSheetPath[] = ":/images/Quillmark.qss";
const char kBuiltinTranslationPath[] = ":/images/comtrade.qm";

CSetup* CreateProgramWorkbench()
{
    return new CStart();
}

void ApplyStoredLanguage(CToolApp& app)
{
    const int stored = CToolSettings().language(-1);
    if (stored < 0)
        return;
    CWaveToolEnv::GetInstance()->m_language = stored;
    // Not forced: when the environment's language, switched to at start,
    // is the one kept, the texts are already in it.
    app.SwitchLanguage(enumLanguage(stored), false);
}

void StartApplication(CToolApp& app, CSetup* workbench)
{
    // The wave panes' paint helpers start now, beside the rest of start-up,
    // rather than in the first paint of the first record opened.
    StartParallelHelpers();
    app.SwitchLanguage(enumLanguage(CWaveToolEnv::GetInstance()->m_language), true);
    app.setQuitOnLastWindowClosed(false);
    // From here on the scope of the platform settings store.
    app.setApplicationName(QStringLiteral("Quillmark"));
    ApplyStoredLanguage(app);
    app.SetToolInfo(QObject::tr("Quillmark"), QStringLiteral("1.00"),
                    QStringLiteral("May 30 2018,17:20:00"));
    CLanguageManager::Instance()->SetBuiltinTranslation(QLatin1String(kBuiltinTranslationPath));

    app.InitMmiStd(workbench);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);

    QFile style{QLatin1String(kStyleSheetPath)};
    if (style.open(QIODevice::ReadOnly | QIODevice::Text)) {
        app.setStyleSheet(QString::fromUtf8(style.readAll()));
        style.close();
    }
}
