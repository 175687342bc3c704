#ifndef LENIENTXML_H
#define LENIENTXML_H

#include <QHash>
#include <QString>
#include <QStringList>

class QDomDocument;
class QDomElement;
class QTextCodec;

// For each element name, the names of its attributes in the order a
// document first gives them.
using XmlAttributeOrder = QHash<QString, QStringList>;

// Adds the names of from to into, each after the ones into already has.
void AppendAttributeOrder(XmlAttributeOrder& into, const XmlAttributeOrder& from);

// Reads an XML file the way recorder tools write them: the text is decoded
// with the codec TextFileCodec chooses from the content (the encoding the
// declaration names plays no part). Everything before the declaration (a
// byte-order mark, blank lines, stray bytes) is dropped; a document without
// a declaration is read from its first markup on, as the XML it is. (A text
// whose first "xml" comes before any "<" gets "<?" put in front, so that a
// declaration that lost its opening opens the text again.) False when the
// file cannot be opened, the text is not well-formed or it has no document
// element. When order is given, it gets the attribute order of the file's
// elements.
bool ReadLenientXmlFile(const QString& path, QDomDocument& document, XmlAttributeOrder* order = nullptr);
// The same for a file's bytes, decoded with the codec given (null: the one
// TextFileCodec chooses).
bool ReadLenientXml(const QByteArray& bytes, QDomDocument& document, XmlAttributeOrder* order = nullptr,
                    QTextCodec* codec = nullptr);

// The element and everything in it as the toolkit's writer puts it (one
// space of indent a level, empty elements closed in their tag, the same
// escapes), but with each element's attributes in a fixed order: the ones
// order lists for its name in that order, then the others by name. (The
// toolkit keeps attributes in a hash, so its own writer gives them in an
// order that changes from run to run.) The text ends with a line end.
QString OrderedXmlText(const QDomElement& element, const XmlAttributeOrder& order);

#endif // LENIENTXML_H
