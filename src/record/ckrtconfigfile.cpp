/*
 * Reads a small XML configuration file into plain fields and lists, and turns them back into bytes
 * that keep the look of the file they came from. Load picks a text codec, parses leniently, lets
 * ReadXml fill the fields, and notes the file's attribute order, declaration, line ends and
 * encoding. ToBytes goes the other way: WriteXml builds a document tree from the fields and
 * EncodeDocument renders it using those notes. Load ends by handing m_read the file's bytes
 * together with that rendering, and FileBytes later asks the same object for the bytes that go
 * with the current one.
 */
#include "ckrtconfigfile.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>

#include "lenientxml.h"

namespace {

// Takes whole decimal numbers within int range: "12" gives 12, while "12.5" gives 0, which
// WriteXml then writes back as 0.
int IntAttribute(const QDomElement& e, const QString& name)
{
    return e.attribute(name).toInt(); // 0 when missing or not a number
}

// Every child element of the container, whatever its name.
template <typename Fn>
void ForEachChildElement(const QDomElement& container, Fn fn)
{
    // A null container has no first child, so a missing list simply yields no calls. Text and XML
    // comments between the elements are passed over.
    for (QDomElement e = container.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        fn(e);
}

} // namespace

// Zero counts are what HasContent takes for "nothing set".
CKRTConfigFile::CKRTConfigFile()
    : m_analogNum(0),
      m_binaryNum(0),
      m_sampleRate(0)
{
}

namespace {

// The order in which WriteXml gives each element's attributes, for a
// configuration that was not read from a file or lacked some of them.
const XmlAttributeOrder& WriterAttributeOrder()
{
    // Built on the first call and shared afterwards. The order of the setAttribute calls in
    // WriteXml does not fix the order in the output, so an attribute added there needs its place
    // here too. Container elements such as Analogs carry no attributes and have no entry.
    static const XmlAttributeOrder order{
        {QStringLiteral("Config"),
         {QStringLiteral("type"), QStringLiteral("analog"), QStringLiteral("binary"), QStringLiteral("sample_rate")}},
        {QStringLiteral("Component"), {QStringLiteral("type"), QStringLiteral("name"), QStringLiteral("bay_no")}},
        {QStringLiteral("Analog"), {QStringLiteral("desc"), QStringLiteral("typeid"), QStringLiteral("rec_chnl")}},
        {QStringLiteral("Binary"),
         {QStringLiteral("desc"), QStringLiteral("channel"), QStringLiteral("relay_act"), QStringLiteral("recd_cntr")}},
        {QStringLiteral("Relation"), {QStringLiteral("bay_no")}},
        {QStringLiteral("Parameter"), {QStringLiteral("desc"), QStringLiteral("value"), QStringLiteral("unit")}},
    };
    return order;
}

} // namespace

// Returns without a result on failure, and up to the end of parsing works on locals only, so a
// file that cannot be opened, read or parsed leaves the object as it was. On success components
// are appended to those already held, while the Config values are replaced.
void CKRTConfigFile::Load(const QString& path, const QByteArray& named)
{
    QFile file(path);
    QByteArray bytes;
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)
        || !ReadAllBounded(file, kMaxSmallTextFileBytes, bytes))
        return;
    file.close();
    QTextCodec* codec = TextFileCodec(NormalizeTextBytes(bytes), named);
    QDomDocument doc;
    XmlAttributeOrder order;
    if (!ReadLenientXml(bytes, doc, &order, codec))
        return;
    // The root's own name is not checked; only its children count.
    ReadXml(doc.documentElement());
    AppendAttributeOrder(m_attributeOrder, order);

    m_declaration = bytes.contains("<?xml");
    m_crlf = UsesCrLf(bytes);
    if (codec) {
        // The codec's own name is kept, which may be spelled differently from the one in the
        // file's declaration.
        m_encoding = codec->name();
    } else {
        // Plain ASCII: the encoding the declaration names, where there is
        // one the toolkit knows, is kept for text added later.
        const int at = bytes.indexOf("<?xml");
        const QString data = at < 0 ? QString() : QString::fromLatin1(bytes.mid(at, bytes.indexOf("?>", at) - at));
        static const QRegularExpression kEncoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
        // For encoding="UTF-8" the capture is UTF-8. Without a match it is empty, and then, as for
        // a name no codec answers to, GB2312 is used.
        const QByteArray declared = kEncoding.match(data).captured(1).toLatin1();
        m_encoding = !declared.isEmpty() && QTextCodec::codecForName(declared) ? declared : QByteArray("GB2312");
    }
    // Has to come last: ToBytes depends on the fields, attribute order, declaration flag, line
    // ends and encoding set above, and a rendering made earlier would differ from later ones
    // although nothing was edited.
    m_read.Keep(bytes, ToBytes());
}

QByteArray CKRTConfigFile::FileBytes() const
{
    return m_read.BytesFor(ToBytes());
}

// Since Load reports nothing, this tells whether a fresh object received anything. A file whose
// Config is all empty or zero and which has no Component also counts as having no content.
bool CKRTConfigFile::HasContent() const
{
    return !m_components.isEmpty() || !m_type.isEmpty() || m_analogNum != 0 || m_binaryNum != 0
        || m_sampleRate != 0;
}

// Writes the rendering of the current fields, not the result of FileBytes.
void CKRTConfigFile::Save(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(ToBytes());
}

// The root is written as DFRConfig whatever the file called it. The declaration node is passed on
// separately because EncodeDocument renders only the root element and adds the declaration itself,
// if m_declaration is set.
QByteArray CKRTConfigFile::ToBytes() const
{
    QDomDocument doc;
    const QDomProcessingInstruction declaration = doc.createProcessingInstruction(
        QStringLiteral("xml"),
        QStringLiteral(" version=\"1.0\" encoding=\"%1\" ").arg(QString::fromLatin1(m_encoding)));
    doc.appendChild(declaration);
    QDomElement root = doc.createElement(QStringLiteral("DFRConfig"));
    doc.appendChild(root);
    WriteXml(root);
    return EncodeDocument(doc, declaration);
}

QByteArray CKRTConfigFile::EncodeDocument(const QDomDocument& doc,
                                          const QDomProcessingInstruction& declaration) const
{
    // The toolkit's writer would encode for the declared codec itself, but
    // it escapes a character outside the basic plane as two references to
    // its surrogate halves, which no reader accepts, and it gives the
    // attributes in hash order. So the document is written as plain
    // Unicode in a fixed attribute order and encoded here, one code point
    // at a time.
    XmlAttributeOrder order = m_attributeOrder;
    // The file's own order goes first and the built-in one after it, on a copy, so the stored
    // order stays as read.
    AppendAttributeOrder(order, WriterAttributeOrder());
    QString text = OrderedXmlText(doc.documentElement(), order);
    if (m_declaration)
        text.prepend(QStringLiteral("<?") + declaration.target() + QLatin1Char(' ') + declaration.data()
                     + QStringLiteral("?>\n"));

    QTextCodec* codec = QTextCodec::codecForName(m_encoding);
    QString encodable;
    encodable.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // Tag and attribute names written here are all ASCII, so they never become character
        // references, which XML does not allow in names.
        if (ch.unicode() < 0x80) {
            encodable += ch;
            continue;
        }
        uint code = ch.unicode();
        QString piece(ch);
        // The halves D842 and DFB7 join to code 20BB7, written as one reference &#x20bb7; if the
        // codec lacks it. Advancing i past the low half keeps it from being taken for a broken
        // pair on the next turn.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(ch, text.at(i + 1));
            piece += text.at(++i);
        } else if (ch.isSurrogate()) {
            code = QChar::ReplacementCharacter; // a broken pair has no character
            piece = QChar(QChar::ReplacementCharacter);
        }
        if (codec && codec->canEncode(piece))
            encodable += piece;
        else
            encodable += QStringLiteral("&#x") + QString::number(code, 16) + QLatin1Char(';');
    }
    // Without a codec each non-ASCII character has already become a reference, so the text is pure
    // ASCII here and Latin-1 loses nothing.
    const QByteArray bytes = codec ? codec->fromUnicode(encodable) : encodable.toLatin1();
    return m_crlf ? WithCrLf(bytes) : bytes;
}

// Goes through the root's direct children in file order. A second Config overwrites the first,
// each Component adds one entry, and elements of other names are skipped, so they do not appear in
// what WriteXml produces.
void CKRTConfigFile::ReadXml(const QDomElement& element)
{
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement e = node.toElement();
        if (e.isNull())
            continue;
        if (e.tagName() == QLatin1String("Config")) {
            m_type = e.attribute(QStringLiteral("type"));
            m_analogNum = IntAttribute(e, QStringLiteral("analog"));
            m_binaryNum = IntAttribute(e, QStringLiteral("binary"));
            m_sampleRate = IntAttribute(e, QStringLiteral("sample_rate"));
        } else if (e.tagName() == QLatin1String("Component")) {
            DFRCOMPONENT c;
            c.type = e.attribute(QStringLiteral("type"));
            c.name = e.attribute(QStringLiteral("name"));
            c.bay_no = IntAttribute(e, QStringLiteral("bay_no"));
            // Only the first Analogs container is read, and its children are taken whatever their
            // name; WriteXml names them Analog again. The same holds for the three lists below.
            ForEachChildElement(e.firstChildElement(QStringLiteral("Analogs")),
                                [&c](const QDomElement& a) {
                                    DFRANALOG analog;
                                    analog.desc = a.attribute(QStringLiteral("desc"));
                                    analog.rec_chnl = IntAttribute(a, QStringLiteral("rec_chnl"));
                                    // The trailing underscore is needed because typeid is a C++
                                    // keyword.
                                    analog.typeid_ = IntAttribute(a, QStringLiteral("typeid"));
                                    c.analogs.append(analog);
                                });
            ForEachChildElement(e.firstChildElement(QStringLiteral("Binaries")),
                                [&c](const QDomElement& b) {
                                    DFRBINARY binary;
                                    binary.desc = b.attribute(QStringLiteral("desc"));
                                    binary.channel = IntAttribute(b, QStringLiteral("channel"));
                                    binary.relay_act = IntAttribute(b, QStringLiteral("relay_act"));
                                    binary.recd_cntr = IntAttribute(b, QStringLiteral("recd_cntr"));
                                    c.binaries.append(binary);
                                });
            ForEachChildElement(e.firstChildElement(QStringLiteral("Relations")),
                                [&c](const QDomElement& r) {
                                    // A relation is just a bay number, so the list holds plain
                                    // integers; a missing number becomes 0.
                                    c.relations.append(IntAttribute(r, QStringLiteral("bay_no")));
                                });
            ForEachChildElement(e.firstChildElement(QStringLiteral("Parameters")),
                                [&c](const QDomElement& p) {
                                    DFRPARAMETER parameter;
                                    parameter.desc = p.attribute(QStringLiteral("desc"));
                                    // Expects a decimal point whatever the user's locale; text
                                    // that is not a number gives 0.
                                    parameter.value = p.attribute(QStringLiteral("value")).toFloat();
                                    parameter.unit = p.attribute(QStringLiteral("unit"));
                                    c.parameters.append(parameter);
                                });
            m_components.append(c);
        }
    }
}

// Appends to the given element, which must already belong to a document because new nodes are
// created through its owner.
void CKRTConfigFile::WriteXml(QDomElement& element) const
{
    QDomDocument doc = element.ownerDocument();
    // Qt's DOM elements are handles to shared nodes, so attributes set on the returned copy land
    // in the tree even though it was appended first.
    auto add = [&doc](QDomElement& parent, const QString& name) {
        QDomElement child = doc.createElement(name);
        parent.appendChild(child);
        return child;
    };

    QDomElement config = add(element, QStringLiteral("Config"));
    config.setAttribute(QStringLiteral("type"), m_type);
    config.setAttribute(QStringLiteral("analog"), m_analogNum);
    config.setAttribute(QStringLiteral("binary"), m_binaryNum);
    config.setAttribute(QStringLiteral("sample_rate"), m_sampleRate);

    for (const DFRCOMPONENT& c : m_components) {
        QDomElement component = add(element, QStringLiteral("Component"));
        component.setAttribute(QStringLiteral("type"), c.type);
        component.setAttribute(QStringLiteral("name"), c.name);
        component.setAttribute(QStringLiteral("bay_no"), c.bay_no);

        // Each of the four containers is written even when its list is empty, and an empty one
        // reads back as an empty list.
        QDomElement analogs = add(component, QStringLiteral("Analogs"));
        for (const DFRANALOG& a : c.analogs) {
            QDomElement e = add(analogs, QStringLiteral("Analog"));
            e.setAttribute(QStringLiteral("desc"), a.desc);
            e.setAttribute(QStringLiteral("typeid"), a.typeid_);
            e.setAttribute(QStringLiteral("rec_chnl"), a.rec_chnl);
        }
        QDomElement binaries = add(component, QStringLiteral("Binaries"));
        for (const DFRBINARY& b : c.binaries) {
            QDomElement e = add(binaries, QStringLiteral("Binary"));
            e.setAttribute(QStringLiteral("desc"), b.desc);
            e.setAttribute(QStringLiteral("channel"), b.channel);
            e.setAttribute(QStringLiteral("relay_act"), b.relay_act);
            e.setAttribute(QStringLiteral("recd_cntr"), b.recd_cntr);
        }
        QDomElement relations = add(component, QStringLiteral("Relations"));
        for (int bay : c.relations) {
            QDomElement e = add(relations, QStringLiteral("Relation"));
            e.setAttribute(QStringLiteral("bay_no"), bay);
        }
        QDomElement parameters = add(component, QStringLiteral("Parameters"));
        for (const DFRPARAMETER& p : c.parameters) {
            QDomElement e = add(parameters, QStringLiteral("Parameter"));
            e.setAttribute(QStringLiteral("desc"), p.desc);
            // Six significant digits hide the noise of widening a float: 0.1 is written as 0.1,
            // not 0.10000000149. Longer values are rounded, so 1234.567 becomes 1234.57 and
            // 1234567 becomes 1.23457e+06.
            e.setAttribute(QStringLiteral("value"), QString::number(double(p.value), 'g', 6));
            e.setAttribute(QStringLiteral("unit"), p.unit);
        }
    }
}
