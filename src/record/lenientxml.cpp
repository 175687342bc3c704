#include "lenientxml.h"

#include <QDomDocument>
#include <QFile>
#include <QTextStream>
#include <QXmlStreamReader>

#include "texthelpers.h"

bool ReadLenientXmlFile(const QString& path, QDomDocument& document)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // Line ends of any kind (LF, CR LF, a lone CR) become LF.
    QByteArray bytes;
    if (!ReadAllBounded(file, kMaxSmallTextFileBytes, bytes))
        return false;
    QString text = DecodeTextBytes(bytes);
    file.close();

    const int xml = text.indexOf(QLatin1String("xml"));
    if (xml >= 0)
        text.remove(0, xml);
    text.prepend(QLatin1String("<?"));

    // The stream reader, unlike the DOM's own parser, keeps character
    // references beyond the basic plane whole.
    QXmlStreamReader reader(text);
    QDomDocument parsed;
    if (!parsed.setContent(&reader, false) || parsed.documentElement().isNull())
        return false;
    document = parsed;
    return true;
}
