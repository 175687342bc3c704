/*
 * Converts formula text between strings and bytes through Qt text codecs, leaving the file
 * replacement to WriteWholeFile and the choice of decoder to SelectTextCodec.
 */
#include "formulafile.h"

#include <QFile>
#include <QTextCodec>
#include <QTextStream>

#include "texthelpers.h"

bool WriteFormulaFile(const QString& path, const QString& text)
{
    QTextCodec* codec = QTextCodec::codecForLocale();
    // The null test must come first, since canEncode needs a codec.
    if (!codec || !codec->canEncode(text))
        codec = QTextCodec::codecForName("UTF-8");
    return WriteWholeFile(path, codec->fromUnicode(text));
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
