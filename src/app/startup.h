#ifndef STARTUP_H
#define STARTUP_H

class CSetup;
class CToolApp;

// The program's workbench. The one place that decides which workbench the
// program runs.
CSetup* CreateProgramWorkbench();

// Everything main does between constructing the application object and
// running the event loop: the paint helpers' threads, language, names, tool
// information, the compiled-in translation, the workbench (owned by app from
// here on), the quit wiring and the style sheet.
void StartApplication(CToolApp& app, CSetup* workbench);

// Switches to the language the user chose in an earlier run, when the
// settings store keeps one; the environment's language otherwise stays.
void ApplyStoredLanguage(CToolApp& app);

// Path of the compiled-in style sheet and translation.
extern const char kStyleSheetPath[];
extern const char kBuiltinTranslationPath[];

#endif // STARTUP_H
