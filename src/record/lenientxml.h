#ifndef LENIENTXML_H
#define LENIENTXML_H

#include <QHash>
#include <QString>
#include <QStringList>

class QDomDocument;
class QDomElement;

// For each element name, the names of its attributes in the order a
// document first gives them.
using XmlAttributeOrder = QHash<QString, QStringList>;

// Adds the names of from to into, each after the ones into already has.
void AppendAttributeOrder(XmlAttributeOrder& into, const XmlAttributeOrder& from);

// Reads an XML file the way recorder tools write them: the text is decoded
// with the codec SelectTextCodec chooses from the content (the encoding the
// declaration names plays no part), everything before the first "xml" (a
// byte-order mark, blank lines, stray bytes) is dropped and "<?" put in
// front, so that the declaration opens the text again; a text without "xml"
// keeps all of it behind the "<?". False when the file cannot be opened,
// the text is not well-formed or it has no document element.
// When order is given, it gets the attribute order of the file's elements.
bool ReadLenientXmlFile(const QString& path, QDomDocument& document, XmlAttributeOrder* order = nullptr);

// The element and everything in it as the toolkit's writer puts it (one
// space of indent a level, empty elements closed in their tag, the same
// escapes), but with each element's attributes in a fixed order: the ones
// order lists for its name in that order, then the others by name. (The
// toolkit keeps attributes in a hash, so its own writer gives them in an
// order that changes from run to run.) The text ends with a line end.
QString OrderedXmlText(const QDomElement& element, const XmlAttributeOrder& order);

#endif // LENIENTXML_H
