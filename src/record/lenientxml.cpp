/*
 * Turns loosely written XML bytes into a DOM, and a DOM back into text that comes out the same on
 * each run. Reading decodes the bytes, cuts or mends what stands before the markup and parses the
 * result. Only when that succeeds is the same mended text scanned again for attribute order, which
 * the DOM does not keep. The names add up in the caller's XmlAttributeOrder, by which
 * OrderedXmlText later ranks the attributes it writes.
 */
#include "lenientxml.h"

#include <QDomDocument>
#include <QFile>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>

#include "regularfile.h"
#include "texthelpers.h"

namespace {

// Appends to order the attribute names of every element of the text, each
// name in the place it first appears for its element name.
void GatherAttributeOrder(const QString& text, XmlAttributeOrder& order)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        QStringList names;
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            names.append(attribute.qualifiedName().toString());
        // A repeated element adds only the names not yet listed: x, y from the first and z, x from
        // the second give x, y, z.
        AppendAttributeOrder(order, {{reader.name().toString(), names}});
    }
}

// Markup characters of a text as the toolkit's writer escapes them; in an
// attribute value also the quote and the white space a reader would fold.
QString EscapeXml(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // Each source character is replaced at most once, so the ampersand of an inserted
        // reference is not escaped again. XML forbids "]]>" in character data, so ">" is replaced
        // only after "]]" and stays as it is in "a>b".
        if (ch == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (ch == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (attribute && ch == QLatin1Char('"'))
            out += QLatin1String("&quot;");
        else if (ch == QLatin1Char('>') && out.endsWith(QLatin1String("]]")))
            out += QLatin1String("&gt;");
        else if (attribute && ch == QLatin1Char('\n'))
            out += QLatin1String("&#xa;");
        else if (attribute && ch == QLatin1Char('\r'))
            out += QLatin1String("&#xd;");
        else if (attribute && ch == QLatin1Char('\t'))
            out += QLatin1String("&#x9;");
        else
            out += ch;
    }
    return out;
}

void WriteOrdered(const QDomElement& element, const XmlAttributeOrder& order, int depth, QString& out)
{
    const QString indent(depth, QLatin1Char(' '));
    out += indent + QLatin1Char('<') + element.tagName();
    const QDomNamedNodeMap attributes = element.attributes();
    QStringList names;
    for (int i = 0; i < attributes.count(); ++i)
        names.append(attributes.item(i).nodeName());
    // Names that order does not list all share the rank listed.size(), so the stable sort leaves
    // them in the alphabetical order made here. With b, a listed, the attributes d, a, c, b become
    // a, b, c, d and then b, a, c, d.
    std::sort(names.begin(), names.end());
    const QStringList listed = order.value(element.tagName());
    std::stable_sort(names.begin(), names.end(), [&listed](const QString& a, const QString& b) {
        const int ia = listed.indexOf(a);
        const int ib = listed.indexOf(b);
        return (ia < 0 ? listed.size() : ia) < (ib < 0 ? listed.size() : ib);
    });
    for (const QString& name : qAsConst(names))
        out += QLatin1Char(' ') + name + QLatin1String("=\"") + EscapeXml(element.attribute(name), true)
            + QLatin1Char('"');
    if (!element.hasChildNodes()) {
        out += QLatin1String("/>\n");
        return;
    }
    out += QLatin1Char('>');
    bool elementsInside = false;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isElement()) {
            // Each child element ends its own line, so only the first one needs a break after the
            // opening tag. An element with text alone stays on one line, as added white space
            // would become part of its text.
            if (!elementsInside)
                out += QLatin1Char('\n');
            elementsInside = true;
            WriteOrdered(node.toElement(), order, depth + 1, out);
        } else if (node.isText()) {
            out += EscapeXml(node.nodeValue(), false);
        }
    }
    if (elementsInside)
        out += indent;
    out += QLatin1String("</") + element.tagName() + QLatin1String(">\n");
}

} // namespace

void AppendAttributeOrder(XmlAttributeOrder& into, const XmlAttributeOrder& from)
{
    for (auto it = from.cbegin(); it != from.cend(); ++it) {
        QStringList& names = into[it.key()];
        for (const QString& name : it.value()) {
            if (!names.contains(name))
                names.append(name);
        }
    }
}

QString OrderedXmlText(const QDomElement& element, const XmlAttributeOrder& order)
{
    QString text;
    WriteOrdered(element, order, 0, text);
    return text;
}

bool ReadLenientXmlFile(const QString& path, QDomDocument& document, XmlAttributeOrder* order)
{
    QFile file(path);
    QString notRegular;
    if (path.isEmpty() || !OpenRegularFile(file, notRegular))
        return false;
    QByteArray bytes;
    if (!ReadAllBounded(file, kMaxSmallTextFileBytes, bytes))
        return false;
    file.close();
    return ReadLenientXml(bytes, document, order);
}

bool ReadLenientXml(const QByteArray& bytes, QDomDocument& document, XmlAttributeOrder* order, QTextCodec* codec)
{
    // Line ends of any kind (LF, CR LF, a lone CR) become LF.
    QString text = DecodeTextBytes(bytes, codec);

    const int declaration = text.indexOf(QLatin1String("<?xml"));
    const int markup = text.indexOf(QLatin1Char('<'));
    const int xml = text.indexOf(QLatin1String("xml"));
    // The full declaration is tested first because it contains "xml" too. For text that starts
    // with ?xml and has its first "<" later, xml is 1, so one character goes and "<?" is put in
    // front. In junk<a/> markup is 4 and four characters go. Text with neither "<" nor "xml" is
    // left alone and fails in the parser.
    if (declaration >= 0) {
        text.remove(0, declaration);
    } else if (xml >= 0 && (markup < 0 || xml < markup)) {
        text.remove(0, xml);
        text.prepend(QLatin1String("<?"));
    } else if (markup > 0) {
        text.remove(0, markup);
    }

    // The stream reader, unlike the DOM's own parser, keeps character
    // references beyond the basic plane whole.
    QXmlStreamReader reader(text);
    // Parsing into a local document leaves the caller's document and order as they were on
    // failure.
    QDomDocument parsed;
    if (!parsed.setContent(&reader, false) || parsed.documentElement().isNull())
        return false;
    document = parsed;
    if (order)
        GatherAttributeOrder(text, *order);
    return true;
}
