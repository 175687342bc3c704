// The channels that the harmonic and sequence functions derive, through the
// formula editor's compute run (FormulaRunner, without a window) and its two
// operations, and the formula computation run through the stand-in for the
// dialogs. The sequence channel's own phasor and the computation without the
// editor are tested in tst_formulaengine; the editor dialog's own run in
// tst_formulaeditordlg.
//
// The record: 1200 Hz, so the filter's cycle is N = (1200 + 25) / 50 = 24
// samples and w = 2 pi / 24 per sample; factor a = 1;
//   Ia = round(1000 sin(w n + 0.1) + 200 sin(3 w n)),
//   Ib, Ic = round(1000 sin(w n + 0.1 -+ 2 pi / 3)).
// A full-cycle transform of A sin(w k n + p) at order k gives the effective
// value A / sqrt(2) and, at output i, the angle of the sine at sample i:
// 360 i / N + p in degrees, wrapped into -180 .. 180. The rounding of the
// samples moves these by far less than the distance of the expected values
// from the next whole number.

#include <QtTest>
#include <cmath>
#include <memory>

#include "cformulaeditor.h"
#include "formularecord.h"
#include "formularunner.h"
#include "quilltest.h"
#include "recordingformuladialogs.h"
#include "tstranslator.h"

using namespace FormulaRecord;

Q_DECLARE_METATYPE(Segment)
Q_DECLARE_METATYPE(QList<Segment>)

namespace {

// The editor's work as the dialog's owner prepares it, on a copy of the
// record.
std::unique_ptr<FormulaRunner> EditorOf(const CComtradeFile& record)
{
    auto editor = std::make_unique<FormulaRunner>();
    editor->m_record = record;
    editor->UpdateChannelPattern();
    return editor;
}

// The editor's work on the fixture.
std::unique_ptr<FormulaRunner> Editor(const QList<Segment>& segments = {{1200, 240}},
                                      const QStringList& names = {"Ia", "Ib", "Ic"})
{
    CComtradeFile record;
    Fill(record, segments, names);
    return EditorOf(record);
}

// Computes the lines as the compute button does.
void Compute(FormulaRunner& editor, const QString& lines)
{
    editor.Compute(lines.split(QLatin1Char('\n')));
}

// The angle of the fixture's fundamental at output i, in -180 .. 180.
double FundamentalAngle(int i)
{
    double degrees = 360.0 * i / 24 + kPhase * 180 / kPi;
    while (degrees > 180)
        degrees -= 360;
    return degrees;
}

// A derived channel as every one is built: the record's length, the four
// series, the phasor flag.
void CheckShape(const CAnaChannel& channel, int total)
{
    QCOMPARE(channel.m_raw.size(), total);
    QCOMPARE(channel.m_valid.size(), total);
    QCOMPARE(channel.m_re.size(), total);
    QCOMPARE(channel.m_im.size(), total);
    QCOMPARE(channel.m_rms.size(), total);
    QCOMPARE(channel.m_angle.size(), total);
    QVERIFY(channel.m_hasPhasor);
}

int AllValid(const CAnaChannel& channel, int first, int end)
{
    int valid = 0;
    for (int i = first; i < end; ++i)
        valid += channel.m_valid.testBit(i) ? 1 : 0;
    return valid == end - first;
}

bool NoneValid(const CAnaChannel& channel, int first, int end)
{
    for (int i = first; i < end; ++i) {
        if (channel.m_valid.testBit(i))
            return false;
    }
    return true;
}

} // namespace

class TestFormulaChannels : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuillTest::seam().clear(); }

    void harmonic_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("series");  // 0 re, 1 im, 2 rms, 3 angle
        QTest::addColumn<double>("amplitude");
        // The effective value of the component, in every sample.
        QTest::newRow("harm_e 3") << "y=harm_e(\"Ia\",3)" << 703 << 2 << kThirdHarmonic;
        QTest::newRow("harm_s 3") << "y=harm_s(\"Ia\",3)" << 303 << 2 << kThirdHarmonic;
        QTest::newRow("harm_e 1") << "y=harm_e(\"Ia\",1)" << 701 << 2 << kFundamental;
        // The angle of the fundamental, and its real and imaginary parts:
        // A / sqrt(2) times cos and sin of that angle.
        QTest::newRow("harm_a 1") << "y=harm_a(\"Ia\",1)" << 601 << 3 << 0.0;
        QTest::newRow("harm_r 1") << "y=harm_r(\"Ia\",1)" << 401 << 0 << kFundamental;
        QTest::newRow("harm_i 1") << "y=harm_i(\"Ia\",1)" << 501 << 1 << kFundamental;
    }
    void harmonic()
    {
        QFETCH(QString, line);
        QFETCH(int, code);
        QFETCH(int, series);
        QFETCH(double, amplitude);
        auto editor = Editor();
        Compute(*editor, line);
        const QString name = QStringLiteral("y_H%1").arg(code % 100);
        QCOMPARE(editor->m_varNames, QStringList{name});
        QCOMPARE(editor->m_resultTexts, QStringList{"Generate Channel: Name is " + name});
        QCOMPARE(editor->m_view,
                 "Output:" + line + "Result:" + name + " = Generate Channel: Name is " + name
                     + "\n");
        QVERIFY(editor->m_channelMade);
        QVERIFY(QuillTest::seam().messages.isEmpty());

        QCOMPARE(Names(editor->m_record), (QStringList{"Ia", "Ib", "Ic", name}));
        QCOMPARE(editor->m_record.m_analogCount, 4);
        QCOMPARE(editor->m_record.m_totalChannels, 4);
        const CAnaChannel& channel = editor->m_record.m_analogs.last();
        CheckShape(channel, 240);
        QCOMPARE(channel.m_showMode, code);
        QCOMPARE(channel.m_unit, QStringLiteral("A"));
        // No value in the first cycle (24 samples at 1200 Hz), where the
        // one-cycle window is not full; every sample after it has one.
        QVERIFY(NoneValid(channel, 0, 24));
        QVERIFY(AllValid(channel, 24, 240));

        // The closed form of each sample's value.
        auto value = [series, amplitude](int i) {
            const double angle = FundamentalAngle(i);
            switch (series) {
            case 0: return amplitude * std::cos(angle * kPi / 180);
            case 1: return amplitude * std::sin(angle * kPi / 180);
            case 3: return angle;
            default: return amplitude;
            }
        };
        const QVector<double>* phasor[4] = {&channel.m_re, &channel.m_im, &channel.m_rms,
                                            &channel.m_angle};
        for (int i = 0; i < 240; ++i) {
            QVERIFY2(std::fabs(phasor[series]->at(i) - value(i)) < 0.5,
                     qPrintable(QString::number(i)));
            // Truncated toward zero: -3.7 gives -3, not -4.
            QCOMPARE(channel.m_raw.at(i), int(phasor[series]->at(i)));
        }
        // Magnitudes and angles of the fixture lie well away from whole
        // numbers, so their truncation is known from the closed form too.
        if (series >= 2)
            QCOMPARE_SAMPLES(channel, 0, 240, [&value](int i) { return int(value(i)); });
        // The negative angles of the second half cycle are truncated toward 0.
        if (series == 3) {
            QCOMPARE(channel.m_raw.mid(0, 3), (QVector<int>{5, 20, 35}));
            QCOMPARE(channel.m_raw.mid(11, 3), (QVector<int>{170, -174, -159}));
        }
    }

    // A source whose name holds blanks, inside or at its end, is found by
    // its exact name: the fundamental's effective value of the fixture.
    void harmonicOfNameWithBlanks_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("inner blanks") << "Line 1 Phase A";
        QTest::newRow("trailing blank") << "IA ";
    }
    void harmonicOfNameWithBlanks()
    {
        QFETCH(QString, source);
        auto editor = Editor({{1200, 240}}, {source, "Ib", "Ic"});
        Compute(*editor, "y = harm_e(\"" + source + "\", 1)");
        QVERIFY(QuillTest::seam().messages.isEmpty());
        QCOMPARE(editor->m_resultTexts, QStringList{"Generate Channel: Name is y_H1"});
        QCOMPARE(Names(editor->m_record), (QStringList{source, "Ib", "Ic", "y_H1"}));
        const CAnaChannel& channel = editor->m_record.m_analogs.last();
        for (int i = 0; i < 240; ++i)
            QVERIFY2(std::fabs(channel.m_rms.at(i) - kFundamental) < 0.5,
                     qPrintable(QString::number(i)));
    }

    // The source keeps its samples: the derived channel has its own.
    void sourceUnchanged()
    {
        CComtradeFile record;
        Fill(record);
        auto editor = EditorOf(record);
        Compute(*editor, QStringLiteral("y=harm_e(\"Ia\",3)"));
        QCOMPARE(editor->m_record.m_analogs.at(0).m_raw, record.m_analogs.at(0).m_raw);
        QCOMPARE(record.m_analogs.at(0).m_raw, IaSamples(240));
    }

    void harmonicRefused_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("segments");
        QTest::addColumn<QString>("box");
        QTest::newRow("order 0")
            << 0 << 1 << "The Order Of Harmonic Sholud Be Greater Than 0";
        // 9 > 24 / 3.
        QTest::newRow("order 9") << 9 << 1 << "The Order Of Harmonic Sholud Be Less Than nn";
        // Every segment is refused; the box shows once.
        QTest::newRow("order 9, three segments")
            << 9 << 3 << "The Order Of Harmonic Sholud Be Less Than nn";
    }
    void harmonicRefused()
    {
        QFETCH(int, order);
        QFETCH(int, segments);
        QFETCH(QString, box);
        QList<Segment> table;
        for (int k = 0; k < segments; ++k)
            table.append({1200, 240});
        auto editor = Editor(table);
        Compute(*editor, QStringLiteral("y=harm_e(\"Ia\",%1)").arg(order));
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(QuillTest::seam().messages.first().title, QStringLiteral("Info"));
        QCOMPARE(QuillTest::seam().lastText(), box);
        const QString name = QStringLiteral("y_H%1").arg(order);
        QCOMPARE(editor->m_varNames, QStringList{name});
        const CAnaChannel* channel = Find(editor->m_record, name);
        QVERIFY(channel);
        CheckShape(*channel, 240 * segments);
        QCOMPARE(channel->m_showMode, 700 + order);
        QCOMPARE_SAMPLES(*channel, 0, 240 * segments, Constant(0));
    }

    // A record without a cycle to analyse: the harmonic and sequence
    // functions make no channel, and the run says why once, however many
    // lines ask; the next run says it again.
    void cycleRefusal_data()
    {
        QTest::addColumn<QList<Segment>>("table");
        QTest::addColumn<QString>("reason");
        // 200 Hz: 4 samples a cycle of 50 Hz, fewer than 8.
        QTest::newRow("coarse") << QList<Segment>{{200, 400}}
                                << "Sampled at 200 Hz, a cycle of 50 Hz holds";
        // 1200 Hz: one cycle and a sample is 25 samples.
        QTest::newRow("short") << QList<Segment>{{1200, 24}}
                               << "The record holds 24 samples, fewer than one cycle";
    }
    void cycleRefusal()
    {
        QFETCH(QList<Segment>, table);
        QFETCH(QString, reason);
        auto editor = Editor(table);
        const int before = editor->m_record.m_analogs.size();
        const QString lines = QStringLiteral(
            "y=harm_e(\"Ia\",3)\nz=seq_e(\"Ia\",\"Ib\",\"Ic\",1)\nw=harm_e(\"Ib\",2)");
        for (int run = 1; run <= 2; ++run) {
            Compute(*editor, lines);
            QCOMPARE(QuillTest::seam().messages.size(), run);
            const QuillTest::ShownMessage& box = QuillTest::seam().messages.last();
            QCOMPARE(box.icon, int(CUiSeam::Warning));
            QVERIFY2(box.text.startsWith(reason), qPrintable(box.text));
            QVERIFY2(box.text.endsWith(
                         QStringLiteral("The harmonic and sequence channels are not computed.")),
                     qPrintable(box.text));
            QCOMPARE(editor->m_record.m_analogs.size(), before);
            // Nothing to hand over: OK closes the editor without a page.
            QVERIFY(!editor->Confirm());
        }
    }

    // A quoted name must be a channel's whole name: "Ia2" holds Ia but names
    // no channel, so the checker refuses the line with its unknown-name
    // warning and nothing is made (it used to pass, report "Generate
    // Channel: Name is y" and make nothing).
    void partialChannelNameRefused_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::newRow("harmonic") << "y=harm_e(\"Ia2\",3)" << "Ia2";
        QTest::newRow("sequence") << "z=seq_e(\"Ia\",\"Ib\",\"Ic2\",1)" << "Ic2";
    }
    void partialChannelNameRefused()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        auto editor = Editor();
        Compute(*editor, line);
        QCOMPARE(editor->m_record.m_analogs.size(), 3);
        QVERIFY(editor->m_varNames.isEmpty());
        QVERIFY(!editor->m_channelMade);
        QVERIFY2(editor->m_view.contains(
                     QStringLiteral("Warning: The Name %1 is Invalid!").arg(name)),
                 qPrintable(editor->m_view));
    }

    // Two channels of one name: harmonic takes the first, sequence the last.
    void duplicateNames()
    {
        CComtradeFile record;
        Fill(record);
        AddChannel(record, QStringLiteral("Ia"), QVector<int>(240, 0));
        auto editor = EditorOf(record);
        Compute(*editor, QStringLiteral("y=harm_e(\"Ia\",1)\nz=seq_e(\"Ia\",\"Ib\",\"Ic\",0)"));
        // The first Ia: its fundamental. With the last Ia (zeros) the sum of
        // the phasors is Pb + Pc = -Pa of the balanced set, 707.1.
        QCOMPARE_SAMPLES(*Find(editor->m_record, "y_H1"), 0, 240, Constant(707));
        QCOMPARE_SAMPLES(*Find(editor->m_record, "z_3I0"), 0, 240, Constant(707));
    }

    void twoHarmonicsOnOneLine()
    {
        auto editor = Editor();
        Compute(*editor, QStringLiteral("y=harm_e(\"Ia\",3)+harm_e(\"Ib\",5)"));
        QCOMPARE(Names(editor->m_record), (QStringList{"Ia", "Ib", "Ic", "y_H3", "y_H3_H5"}));
        QCOMPARE(editor->m_varNames, QStringList{"y_H3_H5"});
        QCOMPARE_SAMPLES(editor->m_record.m_analogs.at(3), 0, 240, Constant(141));
        // Ib has no fifth harmonic.
        QCOMPARE_SAMPLES(editor->m_record.m_analogs.at(4), 0, 240, Constant(0));
        QCOMPARE(editor->m_record.m_analogs.at(4).m_showMode, 705);
    }

    void sequence_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("function");
        QTest::addColumn<int>("selector");
        // Amplitude and factor of phases B and C (a factor of A is 1).
        QTest::addColumn<double>("amplitudeB");
        QTest::addColumn<double>("factorB");
        QTest::addColumn<double>("amplitudeC");
        QTest::addColumn<double>("factorC");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        // Expected raw sample; INT_MIN: the angle of Ia's fundamental.
        QTest::addColumn<int>("expected");
        const QStringList currents{"Ia", "Ib", "Ic"};
        // The balanced set: I1 = 707.1, I2 = I0 = 0.
        QTest::newRow("I1") << currents << "seq_e" << 1 << 1000.0 << 1.0 << 1000.0 << 1.0
                            << "z_I1" << 700 << 707;
        QTest::newRow("I2") << currents << "seq_e" << 2 << 1000.0 << 1.0 << 1000.0 << 1.0
                            << "z_I2" << 700 << 0;
        QTest::newRow("I0") << currents << "seq_e" << 0 << 1000.0 << 1.0 << 1000.0 << 1.0
                            << "z_3I0" << 700 << 0;
        // The positive sequence turns with Ia.
        QTest::newRow("angle I1") << currents << "seq_a" << 1 << 1000.0 << 1.0 << 1000.0 << 1.0
                                  << "z_I1" << 600 << INT_MIN;
        // Ia alone: I1 = I2 = 707.1 / 3 = 235.7; I0, the plain sum, 707.1.
        QTest::newRow("Ia alone I1") << currents << "seq_e" << 1 << 0.0 << 1.0 << 0.0 << 1.0
                                     << "z_I1" << 700 << 235;
        QTest::newRow("Ia alone I2") << currents << "seq_e" << 2 << 0.0 << 1.0 << 0.0 << 1.0
                                     << "z_I2" << 700 << 235;
        QTest::newRow("Ia alone I0") << currents << "seq_e" << 0 << 0.0 << 1.0 << 0.0 << 1.0
                                     << "z_3I0" << 700 << 707;
        // Ib's raw samples count twice: fed as 1000, the balanced set.
        QTest::newRow("Ib factor 2") << currents << "seq_e" << 1 << 500.0 << 2.0 << 1000.0
                                     << 1.0 << "z_I1" << 700 << 707;
        // A factor of 0 feeds the raw samples as they are.
        QTest::newRow("Ib factor 0") << currents << "seq_e" << 1 << 1000.0 << 0.0 << 1000.0
                                     << 1.0 << "z_I1" << 700 << 707;
        // Stored in the raw units of the channel they describe: 235.7 / 2
        // in Ib's, 707.1 / 4 in Ic's.
        QTest::newRow("I2 in Ib's units") << currents << "seq_e" << 2 << 0.0 << 2.0 << 0.0
                                          << 1.0 << "z_I2" << 700 << 117;
        QTest::newRow("I0 in Ic's units") << currents << "seq_e" << 0 << 0.0 << 1.0 << 0.0
                                          << 4.0 << "z_3I0" << 700 << 176;
        QTest::newRow("voltages") << QStringList{"Ua", "Ub", "Uc"} << "seq_e" << 1 << 1000.0
                                  << 1.0 << 1000.0 << 1.0 << "z_U1" << 700 << 707;
        // The zero sequence is named for what it holds, the phasor sum 3U0:
        // Ua alone gives 707.1 there.
        QTest::newRow("voltages 3U0") << QStringList{"Ua", "Ub", "Uc"} << "seq_e" << 0 << 0.0
                                      << 1.0 << 0.0 << 1.0 << "z_3U0" << 700 << 707;
        QTest::newRow("word for current")
            << QStringList{"Current A", "Current B", "Uc"} << "seq_e" << 1 << 1000.0 << 1.0
            << 1000.0 << 1.0 << "z_I1" << 700 << 707;
        // The letter test is case-sensitive.
        QTest::newRow("lower case") << QStringList{"ia", "ib", "ic"} << "seq_e" << 1 << 1000.0
                                    << 1.0 << 1000.0 << 1.0 << "z_U1" << 700 << 707;
    }
    void sequence()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, function);
        QFETCH(int, selector);
        QFETCH(double, amplitudeB);
        QFETCH(double, factorB);
        QFETCH(double, amplitudeC);
        QFETCH(double, factorC);
        QFETCH(QString, name);
        QFETCH(int, code);
        QFETCH(int, expected);
        CComtradeFile record;
        Fill(record, {{1200, 240}}, {});
        AddChannel(record, names.at(0), Sine(240, 1000, 0));
        AddChannel(record, names.at(1), Sine(240, amplitudeB, -kThird), factorB);
        AddChannel(record, names.at(2), Sine(240, amplitudeC, kThird), factorC);
        auto editor = EditorOf(record);
        const QString line = QStringLiteral("z=%1(\"%2\",\"%3\",\"%4\",%5)")
                                 .arg(function, names.at(0), names.at(1), names.at(2))
                                 .arg(selector);
        if (line.contains(QLatin1Char(' '))) {
            // Formulas drop every blank, quoted names included: such a name
            // reaches the operation only directly.
            editor->m_varNames = QStringList{"z"};
            QCOMPARE(editor->MakeSequenceChannel(code, names.at(0), names.at(1), names.at(2),
                                                 selector),
                     0);
        } else {
            Compute(*editor, line);
            QCOMPARE(editor->m_resultTexts, QStringList{"Generate Channel: Name is " + name});
        }
        QCOMPARE(editor->m_varNames, QStringList{name});
        QCOMPARE(editor->m_record.m_analogs.size(), 4);
        QCOMPARE(editor->m_record.m_analogCount, 4);
        QCOMPARE(editor->m_record.m_totalChannels, 4);
        const CAnaChannel& channel = editor->m_record.m_analogs.last();
        QCOMPARE(channel.m_name, name);
        CheckShape(channel, 240);
        QCOMPARE(channel.m_showMode, code);
        // No value in the first cycle (24 samples at 1200 Hz), where the
        // one-cycle window is not full; every sample after it has one.
        QVERIFY(NoneValid(channel, 0, 24));
        QVERIFY(AllValid(channel, 24, 240));
        // Positive from A's description, negative from B's, zero from C's.
        const int described[3] = {2, 0, 1};
        QCOMPARE(channel.m_a, editor->m_record.m_analogs.at(described[selector]).m_a);
        if (expected == INT_MIN)
            QCOMPARE_SAMPLES(channel, 0, 240, [](int i) { return int(FundamentalAngle(i)); });
        else
            QCOMPARE_SAMPLES(channel, 0, 240, Constant(expected));
        QVERIFY(QuillTest::seam().messages.isEmpty());
    }

    // A derived magnitude shows the magnitude of the values a r + b: the
    // offset b of the sources is a constant that no harmonic or sequence
    // component holds, so the shown value is a x (truncated RMS), b = 0.
    void magnitudeWithoutOffset_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("expected");
        // Unchanged case: no offset.
        QTest::newRow("harm_e 3, b 0") << "y=harm_e(\"Ia\",3)" << 1.0 << 0.0 << kThirdHarmonic;
        // A 141.4 A third harmonic stored with b = 44.6 would show 186.
        QTest::newRow("harm_e 3, b 44.6")
            << "y=harm_e(\"Ia\",3)" << 1.0 << 44.6 << kThirdHarmonic;
        // The fundamental RMS, 707.1 x a = 70.71 A, with b = 10 on every
        // phase would show 80.71.
        QTest::newRow("harm_s 1, a 0.1, b 10")
            << "y=harm_s(\"Ia\",1)" << 0.1 << 10.0 << 0.1 * kFundamental;
        // The balanced set's positive sequence: 707.1 x a.
        QTest::newRow("seq_e I1, b 10")
            << "z=seq_e(\"Ia\",\"Ib\",\"Ic\",1)" << 0.1 << 10.0 << 0.1 * kFundamental;
    }
    void magnitudeWithoutOffset()
    {
        QFETCH(QString, line);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, expected);
        CComtradeFile record;
        Fill(record);
        for (CAnaChannel& channel : record.m_analogs) {
            channel.m_a = a;
            channel.m_b = b;
        }
        auto editor = EditorOf(record);
        Compute(*editor, line);
        QCOMPARE(editor->m_record.m_analogs.size(), 4);
        const CAnaChannel& channel = editor->m_record.m_analogs.last();
        QCOMPARE(channel.m_b, 0.0);
        for (int k : {30, 120, 239}) {
            double value = 0.0;
            channel.GetValue(k, 1, value);
            // Truncation of the raw RMS costs less than one raw step a.
            QVERIFY2(value <= expected + 1e-9 && value > expected - a,
                     qPrintable(QString("%1 at %2").arg(value).arg(k)));
        }
    }

    void sequenceWithoutChannel_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("selector 3") << "z=seq_e(\"Ia\",\"Ib\",\"Ic\",3)";
        // (A name of no channel is refused by the checker: see
        // partialChannelNameRefused.)
    }
    void sequenceWithoutChannel()
    {
        QFETCH(QString, line);
        auto editor = Editor();
        Compute(*editor, line);
        QCOMPARE(editor->m_record.m_analogs.size(), 3);
        QCOMPARE(editor->m_varNames, QStringList{"z"});
        QCOMPARE(editor->m_view,
                 "Output:" + line + "Result:z = Generate Channel: Name is z\n");
        QVERIFY(editor->m_channelMade);
    }

    void timeStamped()
    {
        CComtradeFile record;
        Fill(record);
        record.m_byTimestamp = true;
        auto editor = EditorOf(record);
        editor->m_varNames = QStringList{"z"};
        QCOMPARE(editor->MakeSequenceChannel(700, "Ia", "Ib", "Ic", 1), -1);
        QVERIFY(editor->m_channelMade);
        QCOMPARE(editor->m_varNames, QStringList{"z"});
        QCOMPARE(editor->m_record.m_analogs.size(), 3);
        // The harmonic operation does not look at the time base.
        QCOMPARE(editor->MakeHarmonicChannel(700, "Ia", 3), 0);
        QCOMPARE(editor->m_varNames, QStringList{"z_H3"});
    }

    // A record without samples: sequence channels keep their interim codes.
    void noSamples_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("code");
        QTest::newRow("I0") << QStringList{"Ia", "Ib", "Ic"} << 0 << 121;
        QTest::newRow("I1") << QStringList{"Ia", "Ib", "Ic"} << 1 << 122;
        QTest::newRow("I2") << QStringList{"Ia", "Ib", "Ic"} << 2 << 123;
        QTest::newRow("U0") << QStringList{"Ua", "Ub", "Uc"} << 0 << 124;
        QTest::newRow("U1") << QStringList{"Ua", "Ub", "Uc"} << 1 << 125;
        QTest::newRow("U2") << QStringList{"Ua", "Ub", "Uc"} << 2 << 126;
    }
    void noSamples()
    {
        QFETCH(QStringList, names);
        QFETCH(int, selector);
        QFETCH(int, code);
        auto editor = Editor({}, names);
        editor->m_varNames = QStringList{"z"};
        QCOMPARE(editor->MakeSequenceChannel(700, names.at(0), names.at(1), names.at(2), selector),
                 0);
        QCOMPARE(editor->m_record.m_analogs.size(), 4);
        QCOMPARE(editor->m_record.m_analogs.last().m_showMode, code);
        QVERIFY(editor->m_record.m_analogs.last().m_raw.isEmpty());
    }

    // A segment the filter refuses (20 Hz: N = 0) stays 0, the others are
    // computed at their own positions, and each box shows once per call.
    void segments_data()
    {
        QTest::addColumn<QList<Segment>>("table");
        QTest::addColumn<int>("refused");  // first sample of the refused ones
        QTest::addColumn<int>("refusedEnd");
        QTest::addColumn<int>("computed");
        QTest::newRow("refused last") << QList<Segment>{{1200, 240}, {20, 10}} << 240 << 250 << 0;
        QTest::newRow("refused first") << QList<Segment>{{20, 10}, {1200, 240}} << 0 << 10 << 10;
        QTest::newRow("two refused")
            << QList<Segment>{{20, 10}, {20, 10}, {1200, 240}} << 0 << 20 << 20;
    }
    void segments()
    {
        QFETCH(QList<Segment>, table);
        QFETCH(int, refused);
        QFETCH(int, refusedEnd);
        QFETCH(int, computed);
        auto editor = Editor(table);
        Compute(*editor, QStringLiteral("y=harm_e(\"Ia\",3)\nz=seq_e(\"Ia\",\"Ib\",\"Ic\",1)"));
        QCOMPARE(QuillTest::seam().messages.size(), 2);
        for (const QuillTest::ShownMessage& message : QuillTest::seam().messages)
            QCOMPARE(message.text, QStringLiteral("Smapling Data Reading Error"));

        // The segment's own cycle: the magnitudes do not depend on where in
        // the record the segment starts.
        const CAnaChannel& harmonic = *Find(editor->m_record, "y_H3");
        QCOMPARE_SAMPLES(harmonic, refused, refusedEnd, Constant(0));
        QCOMPARE_SAMPLES(harmonic, computed, computed + 240, Constant(141));
        // No value in the computed segment's first cycle (24 samples).
        QVERIFY(NoneValid(harmonic, computed, computed + 24));
        QVERIFY(AllValid(harmonic, computed + 24, computed + 240));
        // The refused samples keep the source's bits: the fixture has none.
        QVERIFY(!harmonic.m_valid.testBit(refused));
        const CAnaChannel& sequence = *Find(editor->m_record, "z_I1");
        QCOMPARE_SAMPLES(sequence, refused, refusedEnd, Constant(0));
        QCOMPARE_SAMPLES(sequence, computed, computed + 240, Constant(707));
        // Fewer than 8 samples a cycle: no value.
        QVERIFY(NoneValid(sequence, refused, refusedEnd));
        QVERIFY(NoneValid(sequence, computed, computed + 24));
        QVERIFY(AllValid(sequence, computed + 24, computed + 240));
    }

    // The sequence channel's phasor series hold zero at the refused samples
    // too, and the balanced set's positive sequence (1000 / sqrt 2) at the
    // computed ones.
    void sequencePhasorsOfRefusedSamples_data() { segments_data(); }
    void sequencePhasorsOfRefusedSamples()
    {
        QFETCH(QList<Segment>, table);
        QFETCH(int, refused);
        QFETCH(int, refusedEnd);
        QFETCH(int, computed);
        auto editor = Editor(table);
        Compute(*editor, QStringLiteral("z=seq_e(\"Ia\",\"Ib\",\"Ic\",1)"));
        const CAnaChannel& sequence = *Find(editor->m_record, "z_I1");
        for (int i = refused; i < refusedEnd; ++i) {
            QCOMPARE(sequence.m_re.at(i), 0.0);
            QCOMPARE(sequence.m_im.at(i), 0.0);
            QCOMPARE(sequence.m_rms.at(i), 0.0);
            QCOMPARE(sequence.m_angle.at(i), 0.0);
        }
        for (int i = computed; i < computed + 240; ++i)
            QVERIFY(std::fabs(sequence.m_rms.at(i) - kFundamental) < 0.5);
    }

    // A slow segment between fast ones (1200 / 50 / 1200 Hz; at 50 Hz one
    // sample a cycle) has no phasors: the harmonic and sequence channels
    // show no value there, without a message, and the fast segments keep
    // theirs from their first full cycle on (the third harmonic
    // 200 / sqrt 2 = 141.4, the positive sequence 1000 / sqrt 2 = 707.1).
    void slowSegmentHasNoValue()
    {
        auto editor = Editor({{1200, 240}, {50, 10}, {1200, 240}});
        Compute(*editor, QStringLiteral("y=harm_e(\"Ia\",3)\nz=seq_e(\"Ia\",\"Ib\",\"Ic\",1)"));
        QVERIFY(QuillTest::seam().messages.isEmpty());
        const struct
        {
            const char* name;
            double value;
        } expected[] = {{"y_H3", kThirdHarmonic}, {"z_I1", kFundamental}};
        for (const auto& e : expected) {
            const CAnaChannel& channel = *Find(editor->m_record, e.name);
            CheckShape(channel, 490);
            double value = 0.0;
            PhasorValue phasor;
            for (int i = 240; i < 250; ++i) {
                QVERIFY2(!channel.ShownValue(i, 1, value), e.name);
                QVERIFY2(!channel.PhasorAt(i, phasor), e.name);
            }
            for (int i : {100, 239, 274, 489}) {
                QVERIFY2(channel.ShownValue(i, 1, value), e.name);
                QVERIFY2(std::fabs(value - e.value) < 1.0,
                         qPrintable(QStringLiteral("%1 at %2: %3").arg(e.name).arg(i).arg(value)));
            }
        }
    }

    // A channel shorter than the record: the samples it lacks read as 0.
    void shortChannel()
    {
        CComtradeFile record;
        Fill(record, {{1200, 240}}, {});
        AddChannel(record, QStringLiteral("Ia"), Sine(240, 1000, 0, 100));
        AddChannel(record, QStringLiteral("Ib"), Sine(240, 1000, -kThird, 100));
        AddChannel(record, QStringLiteral("Ic"), Sine(240, 1000, kThird, 100));
        auto editor = EditorOf(record);
        Compute(*editor, QStringLiteral("y=harm_e(\"Ia\",1)\nz=seq_e(\"Ia\",\"Ib\",\"Ic\",1)"));
        for (const char* name : {"y_H1", "z_I1"}) {
            const CAnaChannel& channel = *Find(editor->m_record, name);
            CheckShape(channel, 240);
            // Windows within the 100 samples (outputs 24 to 100, and the
            // first cycle repeating the second), and windows past them.
            QCOMPARE_SAMPLES(channel, 0, 101, Constant(707));
            QCOMPARE_SAMPLES(channel, 124, 240, Constant(0));
        }
    }

    // ---- The formula computation ----

    // An edited line computed again: the page gets this run's channel.
    void staleChannelNotHandedOver_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("dialogResult");
        QTest::newRow("other source") << "y=harm_e(\"Ib\",3)" << 0;
        QTest::newRow("no channel function") << "a=1" << -1;
    }
    void staleChannelNotHandedOver()
    {
        QFETCH(QString, second);
        QFETCH(int, dialogResult);
        CComtradeFile source;
        Fill(source);
        CFormulaEditor compute;
        compute.SetWaveList(source);
        // The editor as its dialog runs it: computed twice, then confirmed;
        // the record and the names go back only when it is accepted.
        QuillTest::RecordingFormulaDialogs dialogs;
        dialogs.formulas = [&](CComtradeFile& record, QStringList& resultNames) {
            auto editor = EditorOf(record);
            Compute(*editor, QStringLiteral("y=harm_e(\"Ia\",3)"));
            Compute(*editor, second);
            if (!editor->Confirm())
                return false;
            record = editor->m_record;
            resultNames = editor->m_resultNames;
            return true;
        };
        QCOMPARE(compute.ParamDialog(), dialogResult);
        if (dialogResult < 0)
            return;
        CComtradeFile out;
        QCOMPARE(compute.GetWaveList(&out), 0);
        QCOMPARE(Names(out), QStringList{"y_H3"});
        // Ib's third harmonic, not Ia's 141.
        QCOMPARE_SAMPLES(out.m_analogs.first(), 0, 240, Constant(0));
    }

    // Under the Chinese translation the word for current is translated, and
    // so is the group name of a new parameter list.
    void chineseTranslation()
    {
        QuillTest::TsTranslator chinese;
        QVERIFY(chinese.loadTs(QStringLiteral(QUILL_SOURCE_DIR "/src/images/comtrade_zh.ts")));
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        const QStringList names{QString::fromUtf8("A相电流"), QString::fromUtf8("B相电流"),
                                QStringLiteral("Uc")};
        auto editor = Editor({{1200, 240}}, names);
        editor->m_varNames = QStringList{"z"};
        editor->MakeSequenceChannel(700, names.at(0), names.at(1), names.at(2), 1);
        CFormulaEditor compute;
        QList<ParamGroup> list;
        compute.SetParamValue(&list, QStringLiteral("Order"), QStringLiteral("3"));
        QCoreApplication::removeTranslator(&chinese);
        QCOMPARE(editor->m_varNames, QStringList{"z_I1"});
        QCOMPARE(list.first().first, QString::fromUtf8("故障测距"));
    }

};

QUILL_TEST_MAIN(TestFormulaChannels)
#include "tst_formulachannels.moc"
