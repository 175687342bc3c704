#ifndef TSTRANSLATOR_H
#define TSTRANSLATOR_H

// A translator read straight from a translation source file (.ts), so that a
// test can install the program's real translation without the compiled
// resource of the application library. Only plain messages are read (no
// numerus forms); empty, vanished and obsolete translations are left out, as
// the compiled translation leaves them out. A message with a disambiguation
// (its comment) answers only that disambiguation; a lookup whose
// disambiguation has no message falls back to the message without one, as
// the compiled translation does.

#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QPair>
#include <QString>
#include <QTranslator>

namespace QuillTest {

class TsTranslator : public QTranslator
{
public:
    // False when the file cannot be read or is no translation source.
    bool loadTs(const QString& path)
    {
        m_texts.clear();
        QFile file(path);
        QDomDocument doc;
        if (!file.open(QIODevice::ReadOnly) || !doc.setContent(&file))
            return false;
        if (doc.documentElement().tagName() != QLatin1String("TS"))
            return false;
        for (QDomElement context = doc.documentElement().firstChildElement("context");
             !context.isNull(); context = context.nextSiblingElement("context")) {
            const QString name = context.firstChildElement("name").text();
            for (QDomElement message = context.firstChildElement("message"); !message.isNull();
                 message = message.nextSiblingElement("message")) {
                const QDomElement translation = message.firstChildElement("translation");
                const QString type = translation.attribute("type");
                if (translation.text().isEmpty() || type == QLatin1String("vanished")
                    || type == QLatin1String("obsolete"))
                    continue;
                m_texts.insert(Key(name, message.firstChildElement("source").text(),
                                   message.firstChildElement("comment").text()),
                               translation.text());
            }
        }
        return !m_texts.isEmpty();
    }

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int = -1) const override
    {
        const QString name = QString::fromUtf8(context);
        const QString source = QString::fromUtf8(sourceText);
        const QString comment = QString::fromUtf8(disambiguation);
        const auto found = m_texts.constFind(Key(name, source, comment));
        if (found != m_texts.constEnd())
            return found.value();
        return m_texts.value(Key(name, source, QString()));
    }

    bool isEmpty() const override { return m_texts.isEmpty(); }

private:
    // Context, then source and comment joined by a zero character.
    static QPair<QString, QString> Key(const QString& context, const QString& source,
                                       const QString& comment)
    {
        return qMakePair(context, source + QChar(0) + comment);
    }

    QHash<QPair<QString, QString>, QString> m_texts;
};

} // namespace QuillTest

#endif // TSTRANSLATOR_H
