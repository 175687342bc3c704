#ifndef LENIENTXML_H
#define LENIENTXML_H

#include <QString>

class QDomDocument;

// Reads an XML file the way recorder tools write them: the text is decoded
// with the codec SelectTextCodec chooses from the content (the encoding the
// declaration names plays no part), everything before the first "xml" (a
// byte-order mark, blank lines, stray bytes) is dropped and "<?" put in
// front, so that the declaration opens the text again; a text without "xml"
// keeps all of it behind the "<?". False when the file cannot be opened,
// the text is not well-formed or it has no document element.
bool ReadLenientXmlFile(const QString& path, QDomDocument& document);

#endif // LENIENTXML_H
