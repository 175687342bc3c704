#include "faultlocationfiles.h"

#include <QFile>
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
    return QString::number(value, 'g', 6);
}

QString AnalogLine(int typeId, const QString& name, int number)
{
    return QStringLiteral("<Analog typeid=\"%1\" desc=\"%2\" rec_chnl=\"%3\"></Analog>")
        .arg(Number(typeId), Escaped(name), Number(number));
}

QString ParameterLine(const QString& desc, const QString& value, const QString& unit)
{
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
    QStringList lines{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"GB18030\" ?>"),
        QStringLiteral("<DFRConfig>"),
        QStringLiteral("<Component type=\"voltage\" name=\"Bus1\" bay_no=\"101\">"),
    };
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
    return lines.join(crlf) + crlf;
}

QByteArray RecorderConfigBytes(const QString& text)
{
    QTextCodec* codec = QTextCodec::codecForName("GB18030");
    return codec ? codec->fromUnicode(text) : text.toUtf8();
}

bool ReplaceFileKeepingBackup(const QString& path, const QByteArray& bytes)
{
    if (QFileInfo::exists(path)) {
        const QString backup = path + QStringLiteral(".bak");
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
    const QString self = QFileInfo(runningProgram).canonicalFilePath();
    return self.isEmpty() || info.canonicalFilePath() != self;
}

FileNote NoteFile(const QString& path)
{
    FileNote note;
    const QFileInfo info(path);
    note.exists = !path.isEmpty() && info.exists();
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
    return !before.exists || before.modified != after.modified || before.size != after.size;
}
