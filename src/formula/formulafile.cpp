#include "formulafile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextCodec>
#include <QTextStream>

#include "texthelpers.h"

bool WriteFormulaFile(const QString& path, const QString& text)
{
    QTextCodec* codec = QTextCodec::codecForLocale();
    if (!codec || !codec->canEncode(text))
        codec = QTextCodec::codecForName("UTF-8");
    const QByteArray bytes = codec->fromUnicode(text);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ReadFormulaFile(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    SelectTextCodec(stream);
    text = stream.readAll();
    return true;
}
