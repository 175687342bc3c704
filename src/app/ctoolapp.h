#ifndef CTOOLAPP_H
#define CTOOLAPP_H

#include <QApplication>
#include <QString>

#include "enumlanguage.h"

class CSetup;

// Registers the six compiled-in resource bundles (file, edit, view and
// compute icons, images, line styles). They live in a static library, so
// nothing pulls them into a program otherwise; registering twice is harmless.
void RegisterQuillResources();

class QMainWindow;

// The application object: owns and starts the workbench, opens the record
// named on the command line, answers the application-wide Close request and
// switches the language.
class CToolApp : public QApplication
{
    Q_OBJECT
public:
    CToolApp(int& argc, char** argv);
    ~CToolApp() override;

    CSetup* workbench() const;
    QMainWindow* mainWindow() const;
    void setMainWindow(QMainWindow* window);

    QString toolName() const;
    QString version() const;
    QString buildDate() const;
    QString startFile() const;
    enumLanguage language() const;

    bool event(QEvent* event) override;

signals:
    void initialized();

public slots:
    void SetToolInfo(QString tn, QString ver, QString date);
    // Takes ownership of wb (a plain workbench when null), builds and shows
    // it, then opens the start file.
    bool InitMmiStd(CSetup* wb);
    void closeAll();
    void SwitchLanguage(enumLanguage lgu, bool binit);
    void SwitchLanguage(enumLanguage lgu);

private:
    CSetup* m_workbench;
    enumLanguage m_language;
    QString m_toolName;
    QString m_version;
    QString m_buildDate;
    QString m_startFile;
};

#endif // CTOOLAPP_H
