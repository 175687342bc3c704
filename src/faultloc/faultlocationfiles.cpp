/*
 * Turns the line data of the dialog into a recorder configuration, either as a complete new text
 * or by changing the XML document that is already there. EditedRecorderConfig also draws on
 * BuildRecorderConfigText: when the document has no line to change, it parses that text and
 * imports its components. Both use the same type numbers, units and bay relation, so a change to
 * one must be made in the other. The remaining functions replace a file behind a backup, check
 * that an outside program can be started, and tell from two notes of a file whether it was written
 * in between. Nothing is kept between calls.
 */
#include "faultlocationfiles.h"

#include <QDomElement>
#include <QDomProcessingInstruction>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QFileInfo>
#include <QStringList>
#include <QTextCodec>

#include "texthelpers.h"

namespace {

QString Escaped(const QString& text)
{
    // Ampersand, less-than, greater-than and the double quote become entity
    // references; nothing else changes.
    return text.toHtmlEscaped();
}

QString Number(int n)
{
    return QString::number(n);
}

QString Rated(double value)
{
    // Six significant digits without trailing zeros: 110000 gives "110000", but 1000000 gives
    // "1e+06".
    return QString::number(value, 'g', 6);
}

QString AnalogLine(int typeId, const QString& name, int number)
{
    // The three texts go into one arg call, which fills the places in a single pass. With chained
    // calls a channel name containing "%3" would itself be filled in. This is why Number gives a
    // string.
    return QStringLiteral("<Analog typeid=\"%1\" desc=\"%2\" rec_chnl=\"%3\"></Analog>")
        .arg(Number(typeId), Escaped(name), Number(number));
}

QString ParameterLine(const QString& desc, const QString& value, const QString& unit)
{
    // The description goes in unescaped, so it must hold no markup characters; the callers pass
    // fixed names. Value and unit come from the input and are escaped.
    return QStringLiteral("<Parameter desc=\"%1\" value=\"%2\" unit=\"%3\"></Parameter>")
        .arg(desc, Escaped(value), Escaped(unit));
}

// The analogue and binary entries of a component: the three channels with
// the type numbers from firstTypeId on, a fourth entry repeating the first
// channel's name with the number after the third, and one binary entry.
QStringList ChannelBlock(int firstTypeId, const AuxChannelChoice& first,
                         const AuxChannelChoice& second, const AuxChannelChoice& third,
                         int binaryChannel)
{
    // With firstTypeId 5 and a third channel numbered 3, the entries carry types 5, 6, 7 and 8,
    // and the fourth has channel number 4.
    return {
        QStringLiteral("<Analogs>"),
        AnalogLine(firstTypeId, first.name, first.number),
        AnalogLine(firstTypeId + 1, second.name, second.number),
        AnalogLine(firstTypeId + 2, third.name, third.number),
        AnalogLine(firstTypeId + 3, first.name, third.number + 1),
        QStringLiteral("</Analogs>"),
        QStringLiteral("<Binaries>"),
        QStringLiteral("<Binary desc=\"Bus1_BIN_1\" channel=\"%1\" relay_act=\"0\" "
                       "recd_cntr=\"0\"></Binary>")
            .arg(binaryChannel),
        QStringLiteral("</Binaries>"),
    };
}

} // namespace

QString BuildRecorderConfigText(const AuxTextInput& in)
{
    const QString ohm = QStringLiteral("ohm");
    const QString microFarad = QString(QChar(0x03BC)) + QLatin1Char('F');
    // The bay number 101 of the bus comes back in the line's Relation further down. The two must
    // stay equal, because the bus of a line is found by comparing them.
    QStringList lines{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"GB18030\" ?>"),
        QStringLiteral("<DFRConfig>"),
        QStringLiteral("<Component type=\"voltage\" name=\"Bus1\" bay_no=\"101\">"),
    };
    // Voltages take the type numbers from 1 and currents those from 5, the same starts that
    // EditedRecorderConfig passes to SetAnalogEntry.
    lines << ChannelBlock(1, in.ua, in.ub, in.uc, 1);
    lines << QStringList{
        QStringLiteral("<Parameters>"),
        ParameterLine(QStringLiteral("Rated U1n"), Rated(in.uaPrimary), in.uaUnit),
        ParameterLine(QStringLiteral("Rated U2n"), Rated(in.uaSecondary), in.uaUnit),
        QStringLiteral("</Parameters>"),
        QStringLiteral("</Component>"),
        QStringLiteral("<Component type=\"line current\" name=\"Line1\" bay_no=\"1\">"),
    };
    lines << ChannelBlock(5, in.ia, in.ib, in.ic, 2);
    lines << QStringList{
        QStringLiteral("<Parameters>"),
        ParameterLine(QStringLiteral("Rated I1n"), Rated(in.iaPrimary), in.iaUnit),
        ParameterLine(QStringLiteral("Rated I2n"), Rated(in.iaSecondary), in.iaUnit),
        ParameterLine(QStringLiteral("R1"), in.r1, ohm),
        ParameterLine(QStringLiteral("X1"), in.x1, ohm),
        ParameterLine(QStringLiteral("R0"), in.r0, ohm),
        ParameterLine(QStringLiteral("X0"), in.x0, ohm),
        ParameterLine(QStringLiteral("C1"), in.c1, microFarad),
        ParameterLine(QStringLiteral("Length"), in.length, QStringLiteral("kM")),
        QStringLiteral("</Parameters>"),
        QStringLiteral("<Relations>"),
        QStringLiteral("<Relation bay_no=\"101\"></Relation>"),
        QStringLiteral("</Relations>"),
        QStringLiteral("</Component>"),
        QStringLiteral("</DFRConfig>"),
    };
    const QString crlf = QStringLiteral("\r\n");
    // The join puts a line end only between lines, so the last line gets its own.
    return lines.join(crlf) + crlf;
}

QByteArray RecorderConfigBytes(const QString& text)
{
    QTextCodec* codec = QTextCodec::codecForName("GB18030");
    return codec ? codec->fromUnicode(text) : text.toUtf8();
}

namespace {

// The first child element of `parent` with the name; a new one appended
// when there is none.
QDomElement ChildElement(QDomElement parent, const QString& name)
{
    // A QDomElement is a handle to a shared node, so a parent passed by value still changes the
    // document.
    QDomElement child = parent.firstChildElement(name);
    if (child.isNull()) {
        child = parent.ownerDocument().createElement(name);
        parent.appendChild(child);
    }
    return child;
}

// The entries of a container, every child element whatever its name, as the
// recorder configuration reader takes them.
QList<QDomElement> ChildElements(const QDomElement& container)
{
    // Text and comments between the elements are skipped, so a position in this list counts
    // elements only.
    QList<QDomElement> children;
    for (QDomElement e = container.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        children.append(e);
    return children;
}

// Sets analogue entry `index` of the component to the channel; entries
// missing before it are added with the type numbers from firstTypeId on.
void SetAnalogEntry(QDomElement component, int index, int firstTypeId,
                    const AuxChannelChoice& channel)
{
    // The entry is found by its position, not by its type number. With firstTypeId 5, one entry
    // present and index 2, the loop adds types 6 and 7 with channel 0, and the second of them then
    // takes the channel.
    QDomElement analogs = ChildElement(component, QStringLiteral("Analogs"));
    QList<QDomElement> entries = ChildElements(analogs);
    while (entries.size() <= index) {
        QDomElement entry = component.ownerDocument().createElement(QStringLiteral("Analog"));
        entry.setAttribute(QStringLiteral("typeid"), firstTypeId + entries.size());
        entry.setAttribute(QStringLiteral("desc"), QString());
        entry.setAttribute(QStringLiteral("rec_chnl"), 0);
        analogs.appendChild(entry);
        // The list has to grow along with the container: its size ends the loop and gives the next
        // type number.
        entries.append(entry);
    }
    // Only name and channel number are set, so an entry that was already there keeps its type
    // number and other attributes.
    entries[index].setAttribute(QStringLiteral("desc"), channel.name);
    entries[index].setAttribute(QStringLiteral("rec_chnl"), channel.number);
}

// Sets the value of the component's parameter `desc` (the first of that
// description), adding the parameter with the unit when it is missing.
void SetParameter(QDomElement component, const QString& desc, const QString& value,
                  const QString& unit)
{
    QDomElement parameters = ChildElement(component, QStringLiteral("Parameters"));
    // A parameter that is found keeps its own unit; the unit passed in serves a new one only.
    // Values are set unescaped here, since saving the document escapes them.
    for (QDomElement p : ChildElements(parameters)) {
        if (p.attribute(QStringLiteral("desc")) == desc) {
            p.setAttribute(QStringLiteral("value"), value);
            return;
        }
    }
    QDomElement p = component.ownerDocument().createElement(QStringLiteral("Parameter"));
    p.setAttribute(QStringLiteral("desc"), desc);
    p.setAttribute(QStringLiteral("value"), value);
    p.setAttribute(QStringLiteral("unit"), unit);
    parameters.appendChild(p);
}

// The first relation's bay number of a "line current" component, or false
// when it has none.
bool FirstRelation(const QDomElement& component, int* bay)
{
    // A part of the type is enough for a match, so further words around "line current" do no harm.
    if (!component.attribute(QStringLiteral("type")).contains(QLatin1String("line current")))
        return false;
    // Without a Relations element this is a null element, whose first child is null too, so one
    // check covers both cases. A bay number that is missing or no number reads as 0 and still
    // counts as a relation.
    const QDomElement relations = component.firstChildElement(QStringLiteral("Relations"));
    const QDomElement first = relations.firstChildElement();
    if (first.isNull())
        return false;
    *bay = first.attribute(QStringLiteral("bay_no")).toInt();
    return true;
}

// The encoding a document's declaration names, empty when none.
QString DeclaredEncoding(const QDomDocument& document)
{
    for (QDomNode n = document.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomProcessingInstruction pi = n.toProcessingInstruction();
        if (pi.isNull() || pi.target() != QLatin1String("xml"))
            continue;
        // Single or double quotes are accepted. Without a match the capture is empty, which the
        // caller treats like a missing declaration.
        const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
        return encoding.match(pi.data()).captured(1);
    }
    return QString();
}

} // namespace

QByteArray EditedRecorderConfig(QDomDocument document, const AuxTextInput& in,
                                const AuxEdits& edits)
{
    // Copies of a QDomDocument share their nodes, so the changes made here, including the removal
    // of the declaration, also show in the caller's document.
    QDomElement root = document.documentElement();
    QDomElement line;
    int bay = 0;
    // The first line component with a relation is taken; one without a relation is passed over.
    // The bay number is set only by the match that ends the search.
    for (QDomElement c = root.firstChildElement(QStringLiteral("Component")); !c.isNull();
         c = c.nextSiblingElement(QStringLiteral("Component"))) {
        if (FirstRelation(c, &bay)) {
            line = c;
            break;
        }
    }

    if (line.isNull()) {
        // No line to change: the whole line as the dialog shows it goes in
        // beside what the file holds.
        QDomDocument own;
        // The edit flags are not consulted on this path, because there are no earlier values to
        // keep.
        own.setContent(BuildRecorderConfigText(in));
        // The nodes belong to the other document, so deep copies are imported. Both the bus and
        // the line go in, which keeps the relation between them whole.
        for (const QDomElement& c : ChildElements(own.documentElement()))
            root.appendChild(document.importNode(c, true));
    } else {
        const std::pair<bool, const AuxChannelChoice*> currents[] = {
            {edits.ia, &in.ia}, {edits.ib, &in.ib}, {edits.ic, &in.ic}};
        // Channels the user left alone are not written, so what the file says about them survives.
        for (int e = 0; e < 3; ++e) {
            if (currents[e].first)
                SetAnalogEntry(line, e, 5, *currents[e].second);
        }
        const std::pair<bool, const AuxChannelChoice*> voltages[] = {
            {edits.ua, &in.ua}, {edits.ub, &in.ub}, {edits.uc, &in.uc}};
        // The bus is looked up, and if need be created, only for an edited voltage; otherwise a
        // file without a bus stays without one.
        if (edits.ua || edits.ub || edits.uc) {
            QDomElement bus;
            for (QDomElement c = root.firstChildElement(QStringLiteral("Component")); !c.isNull();
                 c = c.nextSiblingElement(QStringLiteral("Component"))) {
                if (c.attribute(QStringLiteral("type")).contains(QLatin1String("voltage"))
                    && c.attribute(QStringLiteral("bay_no")).toInt() == bay) {
                    bus = c;
                    break;
                }
            }
            // The new bus takes the bay number from the line's relation, so the next search finds
            // it. Bay 7 gives the name "Bus7".
            if (bus.isNull()) {
                bus = document.createElement(QStringLiteral("Component"));
                bus.setAttribute(QStringLiteral("type"), QStringLiteral("voltage"));
                bus.setAttribute(QStringLiteral("name"), QStringLiteral("Bus%1").arg(bay));
                bus.setAttribute(QStringLiteral("bay_no"), bay);
                root.appendChild(bus);
            }
            for (int e = 0; e < 3; ++e) {
                // If only Ub is edited on a new bus, SetAnalogEntry first adds an empty entry of
                // type 1 and then puts Ub into the one of type 2.
                if (voltages[e].first)
                    SetAnalogEntry(bus, e, 1, *voltages[e].second);
            }
        }
        const QString ohm = QStringLiteral("ohm");
        const struct
        {
            bool edited;
            const char* desc;
            const QString* value;
            QString unit;
        } constants[] = {
            {edits.r1, "R1", &in.r1, ohm},
            {edits.x1, "X1", &in.x1, ohm},
            {edits.r0, "R0", &in.r0, ohm},
            {edits.x0, "X0", &in.x0, ohm},
            {edits.c1, "C1", &in.c1, QString(QChar(0x03BC)) + QLatin1Char('F')},
            {edits.length, "Length", &in.length, QStringLiteral("kM")},
        };
        // Each unit is used only when the parameter has to be added.
        for (const auto& constant : constants) {
            if (constant.edited)
                SetParameter(line, QLatin1String(constant.desc), *constant.value, constant.unit);
        }
    }

    // The declaration is written here, naming the encoding actually used.
    QString encoding = DeclaredEncoding(document);
    QTextCodec* codec = encoding.isEmpty() ? nullptr : QTextCodec::codecForName(encoding.toLatin1());
    // Name and codec change together, so that the declaration written below agrees with the codec
    // picked here. An encoding Qt does not know is handled like a missing one.
    if (!codec) {
        encoding = QStringLiteral("GB18030");
        codec = QTextCodec::codecForName("GB18030");
    }
    for (QDomNode n = document.firstChild(); !n.isNull();) {
        // The next node is fetched before the removal, because a removed node no longer has a
        // sibling to go on to.
        const QDomNode next = n.nextSibling();
        if (n.isProcessingInstruction() && n.toProcessingInstruction().target() == QLatin1String("xml"))
            document.removeChild(n);
        n = next;
    }
    QString body;
    {
        QTextStream out(&body);
        // UTF-8 covers all of Unicode, so saving has no reason to replace a character; the loop
        // below decides that for the real encoding. The stream ends with this block, before body
        // is read.
        out.setCodec("UTF-8");
        document.save(out, 1);
    }
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\" ?>\n").arg(encoding);
    text.reserve(text.size() + body.size());
    for (int i = 0; i < body.size(); ++i) {
        QString piece(body.at(i));
        uint code = body.at(i).unicode();
        // A character beyond U+FFFF takes two QChars and must be tested and written as one. D840
        // DC00 becomes U+20000, and the extra step of i keeps the second half from being handled
        // again.
        if (body.at(i).isHighSurrogate() && i + 1 < body.size() && body.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(body.at(i), body.at(i + 1));
            piece += body.at(++i);
        }
        // ASCII, and with it the markup, passes without asking the codec. A character the encoding
        // lacks becomes a numeric reference: U+03BC in ISO-8859-1 is written as "&#x3bc;".
        if (code < 0x80 || (codec && codec->canEncode(piece)))
            text += piece;
        else
            text += QStringLiteral("&#x") + QString::number(code, 16) + QLatin1Char(';');
    }
    return codec ? codec->fromUnicode(text) : text.toUtf8();
}

bool ReplaceFileKeepingBackup(const QString& path, const QByteArray& bytes)
{
    if (QFileInfo::exists(path)) {
        const QString backup = path + QStringLiteral(".bak");
        // A backup that exists is not replaced, so it keeps the content from before the first
        // change. If the copy fails, the function returns before the file itself is touched.
        if (!QFileInfo::exists(backup) && !QFile::copy(path, backup))
            return false;
    }
    return WriteWholeFile(path, bytes);
}

bool IsStartableLocator(const QString& program, const QString& runningProgram)
{
    if (program.isEmpty())
        return false;
    const QFileInfo info(program);
    if (!info.exists() || !info.isFile() || !info.isExecutable())
        return false;
    // Canonical paths resolve symbolic links, so a link to the running program is recognised as
    // that program and refused. The path is empty when the running program's file cannot be found,
    // and the comparison is then skipped.
    const QString self = QFileInfo(runningProgram).canonicalFilePath();
    return self.isEmpty() || info.canonicalFilePath() != self;
}

FileNote NoteFile(const QString& path)
{
    FileNote note;
    const QFileInfo info(path);
    note.exists = !path.isEmpty() && info.exists();
    // Time and size are filled in only for a file that exists, so IsNewFile looks at the exists
    // flags first.
    if (note.exists) {
        note.modified = info.lastModified();
        note.size = info.size();
    }
    return note;
}

bool IsNewFile(const FileNote& before, const FileNote& after)
{
    if (!after.exists)
        return false;
    // The size is compared as well because two writes close together can carry the same time: 120
    // bytes before and 134 after count as new even then. Equal time and size count as unchanged.
    return !before.exists || before.modified != after.modified || before.size != after.size;
}
