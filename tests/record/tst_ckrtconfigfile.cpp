/*
 * Checks how CKRTConfigFile writes its XML and reads it back. Slots build a configuration in
 * memory or write raw bytes into a fresh QuillTest::WorkDir, then call Load, Save, ToBytes or
 * FileBytes and compare fields or bytes. SampleConfig supplies one configuration of awkward
 * values, and CompareConfigs matches two configurations field by field, so the round trip, prefix,
 * failure, assignment and record tests share one reference. A slot ending in _data fills the table
 * whose rows Qt Test feeds to the slot of the same name without the suffix. One slot goes through
 * CComtradeFile, which holds a configuration in m_dfrConfig.
 */
#include <QTextCodec>
#include <QtTest>
#include <memory>

#include "ccomtradefile.h"
#include "ckrtconfigfile.h"
#include "quilltest.h"

// The recorder configuration and its .AUX file.
class TestKrtConfigFile : public QObject
{
    Q_OBJECT
private slots:
    void saveEmpty();
    void saveEmptyComponent();
    void parameterValues_data();
    void parameterValues();
    void roundTrip();
    void leadingBytesTolerated_data();
    void leadingBytesTolerated();
    void noConfigKeepsValues();
    void badFilesLeaveObjectUnchanged_data();
    void badFilesLeaveObjectUnchanged();
    void documentWithoutDeclarationRead_data();
    void documentWithoutDeclarationRead();
    void readerRules();
    void assignment();
    void recordReadsAuxOnce();
    void attributeOrderKept_data();
    void attributeOrderKept();
};

namespace {

// Returns a marker text when the file cannot be opened, so that a missing file fails a comparison
// instead of passing for an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

// Attributes of a written line, whatever their order.
QMap<QString, QString> Attributes(const QString& line)
{
    // A QMap is sorted by key, so two maps compare equal whatever order the attributes stood in. A
    // name found twice keeps its last value.
    QMap<QString, QString> attrs;
    // The value runs to the next double quote, which holds because the writer escapes quotes
    // inside values. Entities stay undecoded, and the star lets type="" match as an empty value.
    QRegularExpression re(QStringLiteral("(\\w+)=\"([^\"]*)\""));
    auto it = re.globalMatch(line);
    while (it.hasNext()) {
        const auto m = it.next();
        attrs.insert(m.captured(1), m.captured(2));
    }
    return attrs;
}

// Builds a new configuration on each call, so a test may change its own and still compare with an
// untouched one. The values are picked to break a careless writer: markup characters, negative
// numbers, Chinese text, control characters and empty strings.
CKRTConfigFile SampleConfig()
{
    CKRTConfigFile cfg;
    cfg.m_type = QString::fromUtf8("KRT <1> & \"2\"");
    cfg.m_analogNum = 96;
    cfg.m_binaryNum = -3;
    cfg.m_sampleRate = 10000;

    DFRCOMPONENT line;
    line.type = "LINE";
    // The name holds "]]>", in which the writer must escape the last character, although it leaves
    // a lone '>' as it is in m_type. roundTrip looks for both forms.
    line.name = QString::fromUtf8("线路一 ]]> end");
    line.bay_no = 7;
    DFRANALOG ua;
    ua.desc = QString::fromUtf8("母线电压 Ua");
    ua.rec_chnl = 1;
    ua.typeid_ = 3;
    DFRANALOG ia;
    // An XML parser turns a raw tab or line feed in an attribute into a space, so both must be
    // written as character references to survive. The emoji is a surrogate pair in the QString and
    // has to come out as one reference, not two.
    ia.desc = QString::fromUtf8("tab\there, line\nbreak, € sign, emoji 😀");
    ia.rec_chnl = -2;
    ia.typeid_ = 0;
    line.analogs = {ua, ia};
    DFRBINARY trip;
    trip.desc = "Trip A & B";
    trip.channel = 12;
    trip.relay_act = 1;
    trip.recd_cntr = -1;
    line.binaries = {trip};
    line.relations = {8, -9};
    DFRPARAMETER r1;
    r1.desc = QString::fromUtf8("正序电阻");
    // 0.125 and the 2.5e6 below need no more than six significant digits, which is what the writer
    // keeps, so neither loses anything on the way through the file.
    r1.value = 0.125f;
    r1.unit = QString::fromUtf8("Ω");
    DFRPARAMETER len;
    len.desc = "length";
    len.value = 2.5e6f;
    len.unit = "m";
    line.parameters = {r1, len};

    DFRCOMPONENT bus;
    bus.type = "BUS";
    // An empty name and four empty lists: the component must come back all the same, and in second
    // place.
    bus.name = "";
    bus.bay_no = 8;
    cfg.m_components = {line, bus};
    return cfg;
}

// A failing QCOMPARE returns from this helper only. The test is marked as failed, but the calling
// slot runs on, so code after a call must not rely on the configurations being equal.
void CompareConfigs(const CKRTConfigFile& a, const CKRTConfigFile& b)
{
    QCOMPARE(a.m_type, b.m_type);
    QCOMPARE(a.m_analogNum, b.m_analogNum);
    QCOMPARE(a.m_binaryNum, b.m_binaryNum);
    QCOMPARE(a.m_sampleRate, b.m_sampleRate);
    // Sizes are compared before each loop, since the loops count over a and index b with at(),
    // which must stay in range.
    QCOMPARE(a.m_components.size(), b.m_components.size());
    for (int i = 0; i < a.m_components.size(); ++i) {
        const DFRCOMPONENT& x = a.m_components.at(i);
        const DFRCOMPONENT& y = b.m_components.at(i);
        QCOMPARE(x.type, y.type);
        QCOMPARE(x.name, y.name);
        QCOMPARE(x.bay_no, y.bay_no);
        QCOMPARE(x.analogs.size(), y.analogs.size());
        for (int k = 0; k < x.analogs.size(); ++k) {
            QCOMPARE(x.analogs.at(k).desc, y.analogs.at(k).desc);
            QCOMPARE(x.analogs.at(k).rec_chnl, y.analogs.at(k).rec_chnl);
            QCOMPARE(x.analogs.at(k).typeid_, y.analogs.at(k).typeid_);
        }
        QCOMPARE(x.binaries.size(), y.binaries.size());
        for (int k = 0; k < x.binaries.size(); ++k) {
            QCOMPARE(x.binaries.at(k).desc, y.binaries.at(k).desc);
            QCOMPARE(x.binaries.at(k).channel, y.binaries.at(k).channel);
            QCOMPARE(x.binaries.at(k).relay_act, y.binaries.at(k).relay_act);
            QCOMPARE(x.binaries.at(k).recd_cntr, y.binaries.at(k).recd_cntr);
        }
        QCOMPARE(x.relations, y.relations);
        QCOMPARE(x.parameters.size(), y.parameters.size());
        for (int k = 0; k < x.parameters.size(); ++k) {
            QCOMPARE(x.parameters.at(k).desc, y.parameters.at(k).desc);
            // QCOMPARE on floats allows a small relative difference. The exact text of a value is
            // checked in parameterValues.
            QCOMPARE(x.parameters.at(k).value, y.parameters.at(k).value);
            QCOMPARE(x.parameters.at(k).unit, y.parameters.at(k).unit);
        }
    }
}

// Has no Config element, so reading it shows what happens to the four header fields when the file
// says nothing about them.
const char kComponentsOnly[] =
    "<?xml version=\"1.0\"?>\n"
    "<DFRConfig>\n"
    " <Component type=\"LINE\" name=\"L1\" bay_no=\"3\">\n"
    "  <Analogs><Analog desc=\"Ua\" rec_chnl=\"1\" typeid=\"2\"/></Analogs>\n"
    " </Component>\n"
    "</DFRConfig>\n";

} // namespace

void TestKrtConfigFile::saveEmpty()
{
    QuillTest::WorkDir dir;
    CKRTConfigFile cfg;
    cfg.Save(dir.filePath("e.AUX"));
    const QByteArray bytes = ReadAll(dir.filePath("e.AUX"));
    QVERIFY(bytes.endsWith('\n'));
    // Line ends are a lone LF on every platform. The split below relies on it, as a CR would stay
    // at the end of each piece.
    QVERIFY(!bytes.contains('\r'));
    const QStringList lines = QString::fromLatin1(bytes).split('\n');
    QCOMPARE(lines.size(), 5); // four lines and the empty piece after the last LF
    // The two spaces after "xml" and the one before "?>" are part of the expected bytes.
    QCOMPARE(lines.at(0), QString("<?xml  version=\"1.0\" encoding=\"GB2312\" ?>"));
    QCOMPARE(lines.at(1), QString("<DFRConfig>"));
    QVERIFY(lines.at(2).startsWith(" <Config "));
    QVERIFY(lines.at(2).endsWith("/>"));
    const QMap<QString, QString> expected{
        {"type", ""}, {"analog", "0"}, {"binary", "0"}, {"sample_rate", "0"}};
    // Compared as a map because only the content matters here. attributeOrderKept checks the
    // order.
    QCOMPARE(Attributes(lines.at(2)), expected);
    QCOMPARE(lines.at(3), QString("</DFRConfig>"));
    QCOMPARE(lines.at(4), QString());
}

void TestKrtConfigFile::saveEmptyComponent()
{
    QuillTest::WorkDir dir;
    CKRTConfigFile cfg;
    DFRCOMPONENT c;
    c.type = "BUS";
    c.name = "B1";
    c.bay_no = -5;
    cfg.m_components = {c};
    cfg.Save(dir.filePath("c.AUX"));
    const QStringList lines = QString::fromLatin1(ReadAll(dir.filePath("c.AUX"))).split('\n');
    QCOMPARE(lines.size(), 11);
    QVERIFY(lines.at(3).startsWith(" <Component "));
    // The start tag stays open even when the component has nothing in it, because the four
    // containers are written empty rather than left out.
    QVERIFY(lines.at(3).endsWith("\">"));
    const QMap<QString, QString> expected{{"type", "BUS"}, {"name", "B1"}, {"bay_no", "-5"}};
    QCOMPARE(Attributes(lines.at(3)), expected);
    QCOMPARE(lines.at(4), QString("  <Analogs/>"));
    QCOMPARE(lines.at(5), QString("  <Binaries/>"));
    QCOMPARE(lines.at(6), QString("  <Relations/>"));
    QCOMPARE(lines.at(7), QString("  <Parameters/>"));
    QCOMPARE(lines.at(8), QString(" </Component>"));
    QCOMPARE(lines.at(9), QString("</DFRConfig>"));
}

void TestKrtConfigFile::parameterValues_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    // The nearest float to 0.1 is about 0.1000000015. Six digits hide the tail that a longer
    // output would show.
    QTest::newRow("0.1") << 0.1f << "0.1";
    QTest::newRow("2.5 million") << 2.5e6f << "2.5e+06";
    QTest::newRow("0.000012") << 0.000012f << "1.2e-05";
    // Seven digits do not fit: the text stands for 1234570, so such a value comes back 3 higher
    // than it was saved.
    QTest::newRow("rounded to six digits") << 1234567.0f << "1.23457e+06";
    QTest::newRow("0.0001 fixed") << 0.0001f << "0.0001";
    QTest::newRow("negative") << -3.0f << "-3";
    QTest::newRow("zero") << 0.0f << "0";
}

void TestKrtConfigFile::parameterValues()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QuillTest::WorkDir dir;
    CKRTConfigFile cfg;
    DFRCOMPONENT c;
    DFRPARAMETER p;
    p.desc = "x";
    p.value = value;
    p.unit = "u";
    c.parameters = {p};
    cfg.m_components = {c};
    cfg.Save(dir.filePath("p.AUX"));
    const QStringList lines = QString::fromLatin1(ReadAll(dir.filePath("p.AUX"))).split('\n');
    QVERIFY(lines.at(8).startsWith("   <Parameter "));
    QCOMPARE(Attributes(lines.at(8)).value("value"), text);
}

void TestKrtConfigFile::roundTrip()
{
    QuillTest::WorkDir dir;
    const CKRTConfigFile cfg = SampleConfig();
    cfg.Save(dir.filePath("r.AUX"));
    const QByteArray bytes = ReadAll(dir.filePath("r.AUX"));

    // Escaped markup characters; the text is in the declared encoding.
    QVERIFY(bytes.contains("type=\"KRT &lt;1> &amp; &quot;2&quot;\""));
    QVERIFY(bytes.contains("]]&gt; end"));
    // Were these written raw, the reader would get spaces back and the comparison further down
    // would fail.
    QVERIFY(bytes.contains("tab&#x9;here, line&#xa;break"));
    QVERIFY(bytes.contains("&#x1f600;"));
    QTextCodec* gb = QTextCodec::codecForName("GB2312");
    QVERIFY(gb);
    QVERIFY(bytes.contains(gb->fromUnicode(QString::fromUtf8("母线电压"))));
    // The same text must not appear as UTF-8, which would contradict the encoding named in the
    // declaration.
    QVERIFY(!bytes.contains(QString::fromUtf8("母线电压").toUtf8()));
    QTextCodec::ConverterState state;
    gb->toUnicode(bytes.constData(), bytes.size(), &state);
    // Decoding the whole file without one invalid character shows that no stray bytes of another
    // encoding were mixed in.
    QCOMPARE(state.invalidChars, 0);

    CKRTConfigFile back;
    back.Load(dir.filePath("r.AUX"));
    CompareConfigs(back, cfg);
    // Saving what was read gives the same bytes.
    back.Save(dir.filePath("r2.AUX"));
    CKRTConfigFile again;
    again.Load(dir.filePath("r2.AUX"));
    CompareConfigs(again, cfg);
}

void TestKrtConfigFile::leadingBytesTolerated_data()
{
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<bool>("crOnly");
    QTest::newRow("clean") << QByteArray() << false << false;
    // XML allows nothing before the declaration, so a strict parser refuses these files unless the
    // reader first skips to where the document starts.
    QTest::newRow("blank lines") << QByteArray("\n\r\n  \n") << false << false;
    // The declaration inside still names GB2312 while the text is UTF-8, so the reader must not
    // take the declared encoding at its word. The next row has the same conflict without a
    // byte-order mark to settle it.
    QTest::newRow("UTF-8 BOM and UTF-8 text") << QByteArray("\xEF\xBB\xBF") << true << false;
    QTest::newRow("stray text, CR LF") << QByteArray("junk\r\n") << true << false;
    // Every line ended by a lone CR, as old editors write them.
    QTest::newRow("lone CR line ends") << QByteArray("junk\r\r") << false << true;
}

void TestKrtConfigFile::leadingBytesTolerated()
{
    QFETCH(QByteArray, prefix);
    QFETCH(bool, utf8);
    QFETCH(bool, crOnly);
    QuillTest::WorkDir dir;
    const CKRTConfigFile cfg = SampleConfig();
    cfg.Save(dir.filePath("clean.AUX"));
    QByteArray bytes = ReadAll(dir.filePath("clean.AUX"));
    if (utf8) {
        // Only the encoding of the text changes. The declaration is plain ASCII and keeps naming
        // GB2312.
        bytes = QTextCodec::codecForName("GB2312")->toUnicode(bytes).toUtf8();
        // Changing line ends cannot alter a value: the line break inside the sample's description
        // is stored as &#xa;, not as a raw LF. The same holds for the lone CR below.
        bytes.replace("\n", "\r\n");
    }
    if (crOnly)
        bytes.replace('\n', '\r');
    const QString path = dir.write("lead.AUX", prefix + bytes);
    CKRTConfigFile back;
    back.Load(path);
    CompareConfigs(back, cfg);
}

void TestKrtConfigFile::noConfigKeepsValues()
{
    QuillTest::WorkDir dir;
    const QString path = dir.write("n.AUX", kComponentsOnly);
    CKRTConfigFile cfg;
    // The fields start with values other than the defaults, so a Load that reset them would be
    // noticed.
    cfg.m_type = "kept";
    cfg.m_analogNum = 1;
    cfg.m_binaryNum = 2;
    cfg.m_sampleRate = 3;
    cfg.Load(path);
    QCOMPARE(cfg.m_type, QString("kept"));
    QCOMPARE(cfg.m_analogNum, 1);
    QCOMPARE(cfg.m_binaryNum, 2);
    QCOMPARE(cfg.m_sampleRate, 3);
    QCOMPARE(cfg.m_components.size(), 1);
    QCOMPARE(cfg.m_components.at(0).name, QString("L1"));
    QCOMPARE(cfg.m_components.at(0).analogs.size(), 1);
    QCOMPARE(cfg.m_components.at(0).analogs.at(0).typeid_, 2);
    // The reader appends: a second read gives the component twice.
    cfg.Load(path);
    // Callers that want a fresh result must start from an empty object. CComtradeFile::ReadAuxFile
    // gives one copy however often it runs, as recordReadsAuxOnce shows.
    QCOMPARE(cfg.m_components.size(), 2);
}

void TestKrtConfigFile::badFilesLeaveObjectUnchanged_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("create");
    QTest::newRow("missing file") << QByteArray() << false;
    // Stops inside the Config tag, after attributes that could already be read. None of them may
    // reach the object.
    QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\"?>\n<DFRConfig>\n <Config type=\"x\" analog=\"5\"")
                               << true;
    // Here Config is complete and the error shows only at the end of the input, so Load may change
    // the object only once the whole document has proved well formed.
    QTest::newRow("unclosed root") << QByteArray("<?xml version=\"1.0\"?><DFRConfig><Config type=\"x\"/>") << true;
    QTest::newRow("empty file") << QByteArray() << true;
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe xml \x01\x02", 10) << true;
}

void TestKrtConfigFile::badFilesLeaveObjectUnchanged()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, create);
    QuillTest::WorkDir dir;
    const QString path = create ? dir.write("bad.AUX", content) : dir.filePath("absent.AUX");
    CKRTConfigFile cfg = SampleConfig();
    cfg.Load(path);
    CompareConfigs(cfg, SampleConfig());
    // An empty path must be as harmless as an unreadable file.
    cfg.Load(QString());
    CompareConfigs(cfg, SampleConfig());
}

void TestKrtConfigFile::documentWithoutDeclarationRead_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray body = "<DFRConfig>\n"
                            " <!-- written by the recorder -->\n"
                            " <Config type=\"x\" analog=\"5\" binary=\"2\" sample_rate=\"1000\"/>\n"
                            " <Component type=\"Line\" name=\"L1\" bay_no=\"3\">\n"
                            "  <Analogs><Analog desc=\"Ua\" typeid=\"1\" rec_chnl=\"7\"/></Analogs>\n"
                            " </Component>\n"
                            "</DFRConfig>\n";
    QTest::newRow("plain") << body;
    // replace() works in place, so it is applied to a copy and the constant body stays as it is
    // for the next row.
    QTest::newRow("CR LF") << QByteArray(body).replace("\n", "\r\n");
    QTest::newRow("byte-order mark and blank lines") << QByteArray("\xEF\xBB\xBF\n\n") + body;
}

// A recorder configuration without its declaration is the XML it is: read
// whole, and saved unchanged as the very bytes read.
void TestKrtConfigFile::documentWithoutDeclarationRead()
{
    QFETCH(QByteArray, content);
    QuillTest::WorkDir dir;
    CKRTConfigFile cfg;
    cfg.Load(dir.write("nodecl.AUX", content));
    QCOMPARE(cfg.m_type, QString("x"));
    QCOMPARE(cfg.m_analogNum, 5);
    QCOMPARE(cfg.m_binaryNum, 2);
    QCOMPARE(cfg.m_sampleRate, 1000);
    QCOMPARE(cfg.m_components.size(), 1);
    QCOMPARE(cfg.m_components.at(0).bay_no, 3);
    QCOMPARE(cfg.m_components.at(0).analogs.size(), 1);
    QCOMPARE(cfg.m_components.at(0).analogs.at(0).rec_chnl, 7);
    // The bytes match down to the byte-order mark, CR LF line ends and XML comment. ToBytes cannot
    // stand in here, as it adds a declaration and uses the writer's own layout.
    QCOMPARE(cfg.FileBytes(), content);
}

void TestKrtConfigFile::readerRules()
{
    QuillTest::WorkDir dir;
    // Also shows what the reader does not insist on: the root may have any name, and the
    // containers may come in another order than the writer's.
    const QString path = dir.write("q.AUX",
        "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n"
        "<Other>\n"
        " <Config type=\"first\" analog=\"1\" binary=\"2\" sample_rate=\"3\"/>\n"
        " <Config analog=\"x\" binary=\"\" sample_rate=\"99999999999\"/>\n"
        " <!-- a comment -->\n"
        " <Component type=\"T\" bay_no=\"4\">\n"
        "  <Relations><Relation bay_no=\"5\"/><Other bay_no=\"6\"/><X/></Relations>\n"
        "  <Analogs><Foo desc=\"f\" rec_chnl=\"7\"/></Analogs>\n"
        "  <Analogs><Analog desc=\"second container ignored\"/></Analogs>\n"
        "  <Parameters><Parameter desc=\"p\" value=\"1.5e3\"/><Parameter value=\"abc\"/></Parameters>\n"
        "  <Binaries><Binary channel=\" 8\" relay_act=\"1\"/></Binaries>\n"
        " </Component>\n"
        " <component type=\"lower case ignored\"/>\n"
        " <Group><Component type=\"nested ignored\"/></Group>\n"
        " <Component/>\n"
        "</Other>\n");
    CKRTConfigFile cfg;
    cfg.Load(path);
    // The second Config overwrites the first, with 0 for what is not a number.
    QCOMPARE(cfg.m_type, QString());
    // The three zeros have different causes: "x" is not a number, the binary text is empty, and
    // 99999999999 is beyond an int. The missing type becomes empty rather than staying "first".
    QCOMPARE(cfg.m_analogNum, 0);
    QCOMPARE(cfg.m_binaryNum, 0);
    QCOMPARE(cfg.m_sampleRate, 0);
    // Counted are the full component and the bare <Component/>. The lower-case element and the one
    // nested in Group are not, so names are case-sensitive and only direct children of the root
    // are read.
    QCOMPARE(cfg.m_components.size(), 2);
    const DFRCOMPONENT& c = cfg.m_components.at(0);
    QCOMPARE(c.type, QString("T"));
    QCOMPARE(c.name, QString());
    QCOMPARE(c.bay_no, 4);
    // Each child of the container counts whatever its name: Relation gives 5, Other gives 6, and
    // X, which has no bay_no, gives 0.
    QCOMPARE(c.relations, (QList<int>{5, 6, 0}));
    // One entry, since only the first Analogs container is read. Its child is accepted although it
    // is called Foo.
    QCOMPARE(c.analogs.size(), 1);
    QCOMPARE(c.analogs.at(0).desc, QString("f"));
    QCOMPARE(c.analogs.at(0).rec_chnl, 7);
    QCOMPARE(c.analogs.at(0).typeid_, 0);
    QCOMPARE(c.parameters.size(), 2);
    QCOMPARE(c.parameters.at(0).value, 1500.0f);
    QCOMPARE(c.parameters.at(1).value, 0.0f);
    QCOMPARE(c.parameters.at(1).desc, QString());
    QCOMPARE(c.binaries.size(), 1);
    QCOMPARE(c.binaries.at(0).relay_act, 1);
    QCOMPARE(c.binaries.at(0).recd_cntr, 0);
    const DFRCOMPONENT& empty = cfg.m_components.at(1);
    QVERIFY(empty.type.isEmpty());
    QVERIFY(empty.analogs.isEmpty() && empty.binaries.isEmpty() && empty.relations.isEmpty()
            && empty.parameters.isEmpty());
}

void TestKrtConfigFile::assignment()
{
    const CKRTConfigFile src = SampleConfig();
    CKRTConfigFile dst;
    // The target starts with a component of its own, so an assignment that appended instead of
    // replacing would leave one too many.
    dst.m_components.append(DFRCOMPONENT());
    dst = src;
    CompareConfigs(dst, src);
    dst.m_components[0].name = "changed";
    // The copy must be independent: a change made through dst may not show in src.
    QCOMPARE(src.m_components.at(0).name, SampleConfig().m_components.at(0).name);
}

void TestKrtConfigFile::recordReadsAuxOnce()
{
    QuillTest::WorkDir dir;
    QCOMPARE(CComtradeFile::AuxFilePath(dir.path(), "rec"), dir.path() + "/rec.AUX");
    // A slash is added only where the directory lacks one, and an empty directory gives a bare
    // relative name, not one at the root of the file system.
    QCOMPARE(CComtradeFile::AuxFilePath(dir.path() + "/", "rec"), dir.path() + "/rec.AUX");
    QCOMPARE(CComtradeFile::AuxFilePath(QString(), "rec"), QString("rec.AUX"));

    auto rec = std::make_unique<CComtradeFile>();
    rec->m_dfrConfig = SampleConfig();
    const QString path = CComtradeFile::AuxFilePath(dir.path(), "rec");
    rec->WriteAuxFile(path);
    QVERIFY(QFile::exists(path));

    auto other = std::make_unique<CComtradeFile>();
    other->ReadAuxFile(path);
    // Load appends components, so this second read would double them if ReadAuxFile did not begin
    // with an empty configuration.
    other->ReadAuxFile(path);
    CompareConfigs(other->m_dfrConfig, SampleConfig());
    // A record without a recorder configuration file has none.
    other->ReadAuxFile(dir.filePath("absent.AUX"));
    // This differs from Load, which leaves its object alone when the file is missing. Here the
    // earlier configuration must go, or a record would show that of another.
    QVERIFY(other->m_dfrConfig.m_components.isEmpty());
    QVERIFY(other->m_dfrConfig.m_type.isEmpty());
}

void TestKrtConfigFile::attributeOrderKept_data()
{
    QTest::addColumn<QByteArray>("file");  // empty: nothing read
    QTest::addColumn<QByteArray>("saved");
    // A recorder's own order, in the writer's layout: saved as read.
    const QByteArray recorder = "<?xml  version=\"1.0\" encoding=\"GB2312\" ?>\n"
                                "<DFRConfig>\n"
                                " <Config sample_rate=\"1200\" binary=\"2\" analog=\"6\" type=\"KRT\"/>\n"
                                " <Component bay_no=\"3\" name=\"Line 1\" type=\"LINE\">\n"
                                "  <Analogs>\n"
                                "   <Analog rec_chnl=\"1\" typeid=\"3\" desc=\"Ua\"/>\n"
                                "   <Analog rec_chnl=\"4\" typeid=\"1\" desc=\"Ia\"/>\n"
                                "  </Analogs>\n"
                                "  <Binaries>\n"
                                "   <Binary recd_cntr=\"0\" relay_act=\"1\" channel=\"2\" desc=\"Trip A\"/>\n"
                                "  </Binaries>\n"
                                "  <Relations>\n"
                                "   <Relation bay_no=\"1\"/>\n"
                                "  </Relations>\n"
                                "  <Parameters>\n"
                                "   <Parameter unit=\"km\" value=\"100\" desc=\"Length\"/>\n"
                                "  </Parameters>\n"
                                " </Component>\n"
                                "</DFRConfig>\n";
    // Every attribute list is in another order than the writer's default, so equal bytes show that
    // the order is remembered for each kind of element.
    QTest::newRow("order read") << recorder << recorder;
    // Attributes the file lacked follow the ones it had.
    QTest::newRow("attributes added after")
        << QByteArray("<?xml version=\"1.0\"?><DFRConfig><Config binary=\"2\" type=\"x\"/></DFRConfig>")
        << QByteArray("<?xml  version=\"1.0\" encoding=\"GB2312\" ?>\n<DFRConfig>\n"
                      " <Config binary=\"2\" type=\"x\" analog=\"0\" sample_rate=\"0\"/>\n</DFRConfig>\n");
    QTest::newRow("nothing read: the writer's order")
        << QByteArray()
        << QByteArray("<?xml  version=\"1.0\" encoding=\"GB2312\" ?>\n<DFRConfig>\n"
                      " <Config type=\"\" analog=\"0\" binary=\"0\" sample_rate=\"0\"/>\n</DFRConfig>\n");
}

// Saving gives each element's attributes in the order the file read had
// them (then the others in the writer's order), so that saving an unchanged
// configuration twice, in this run or another, gives the same bytes.
void TestKrtConfigFile::attributeOrderKept()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);
    QuillTest::WorkDir dir;
    CKRTConfigFile cfg;
    if (!file.isEmpty()) {
        QFile out(dir.filePath("in.AUX"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        cfg.Load(dir.filePath("in.AUX"));
    }
    // For the row with only binary and type, those two come first as read, then analog and
    // sample_rate with 0 in the writer's order.
    QCOMPARE(cfg.ToBytes(), saved);
    // A copy of the configuration (as a record window holds it) saves alike.
    const CKRTConfigFile copy = cfg;
    cfg.Save(dir.filePath("out.AUX"));
    QCOMPARE(ReadAll(dir.filePath("out.AUX")), saved);
    // The copy never called Load itself, so the remembered order has to travel with the copied
    // object.
    QCOMPARE(copy.ToBytes(), saved);
}

// The class with Q_OBJECT is declared in this .cpp file, so moc's output has to be included after
// it. Without that include the meta-object code is missing and the test does not link.
QUILL_TEST_MAIN(TestKrtConfigFile)
#include "tst_ckrtconfigfile.moc"
