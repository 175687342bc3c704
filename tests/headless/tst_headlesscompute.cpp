// The computations in a process without any window: no widget library is
// linked, the application object is a QCoreApplication and no display is
// needed. Parameters are answered through the recording stand-in of the
// computations' dialogs, or by the headless default, which cancels.

#include <QCoreApplication>
#include <QtTest>
#include <cmath>
#include <memory>

#include "../compute/computefixture.h"
#include "cbasecompute.h"
#include "ccomtradefile.h"
#include "cfaultlocation.h"
#include "cfaultphasecompute.h"
#include "cformulaeditor.h"
#include "charmoniccompute.h"
#include "cimpedcompute.h"
#include "cplugininterface.h"
#include "cpowercompute.h"
#include "recordingcomputedialogs.h"

using namespace ComputeFixture;

namespace {

// Six channels of 50 Hz at 1200 Hz over 240 samples: currents Ia, Ib, Ic of
// 10 A peak at 0, -120 and 120 degrees, voltages Ua, Ub, Uc of 200 V peak
// 30 degrees ahead of their currents.
void BalancedRecord(CComtradeFile& record)
{
    const int n = 240;
    const double rate = 1200.0;
    SetSegments(record, {rate}, {n});
    record.m_lineFreq = 50.0;
    const double deg = M_PI / 180.0;
    const double currents[3] = {0.0, -120.0, 120.0};
    const char* phase = "abc";
    // cos(x + d) = sin(x + d + 90 degrees).
    for (int k = 0; k < 3; ++k)
        AddAnalog(record, QStringLiteral("I%1").arg(phase[k]), n,
                  Sine(10000.0, 50.0, rate, (currents[k] + 90.0) * deg), 0.001, 0.0, "A");
    for (int k = 0; k < 3; ++k)
        AddAnalog(record, QStringLiteral("U%1").arg(phase[k]), n,
                  Sine(20000.0, 50.0, rate, (currents[k] + 30.0 + 90.0) * deg), 0.01, 0.0, "V");
}

std::unique_ptr<CPluginInterface> Computation(const QString& key)
{
    if (key == QLatin1String("power"))
        return std::make_unique<CPowerCompute>();
    if (key == QLatin1String("impedance"))
        return std::make_unique<CImpedCompute>();
    if (key == QLatin1String("harmonic"))
        return std::make_unique<CHarmonicCompute>();
    if (key == QLatin1String("base"))
        return std::make_unique<CBaseCompute>();
    if (key == QLatin1String("fault phase"))
        return std::make_unique<CFaultPhaseCompute>();
    if (key == QLatin1String("fault location"))
        return std::make_unique<CFaultLocation>();
    return std::make_unique<CFormulaEditor>();
}

} // namespace

class TestHeadlessCompute : public QObject
{
    Q_OBJECT

private slots:
    void parametersCancelledWithoutDialogs_data()
    {
        QTest::addColumn<QString>("key");
        for (const char* key : {"power", "impedance", "harmonic", "base", "fault phase",
                                "fault location", "formula editor"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }

    // With no dialogs installed every parameter question is cancelled at
    // once: no window, no wait.
    void parametersCancelledWithoutDialogs()
    {
        QFETCH(QString, key);
        CComtradeFile record;
        BalancedRecord(record);
        const std::unique_ptr<CPluginInterface> compute = Computation(key);
        compute->SetWaveList(record);
        QCOMPARE(compute->ParamDialog(), -1);
        QCOMPARE(compute->ShowResult(), 0);
    }

    // A whole three-phase power run: the stand-in chooses the channels, the
    // computation computes.
    void powerRunThroughTheStandIn()
    {
        CComtradeFile record;
        BalancedRecord(record);
        CPowerCompute compute;
        ParamGroupList list = List({{"Calculation Type", "Three-Phase Power Analysis"}});
        compute.SetParam(&list);
        compute.SetWaveList(record);

        QuillTest::RecordingComputeDialogs dialogs;
        dialogs.power = [](PowerSettings& s) {
            s.singlePhase = false;
            s.phases = {"Ia", "Ib", "Ic", "Ua", "Ub", "Uc"};
            s.algorithm = 0;
            return true;
        };
        QCOMPARE(compute.ParamDialog(), 0);
        QCOMPARE(dialogs.asked, QStringList({"power"}));
        QCOMPARE(compute.Compute(), 0);
        CComtradeFile out;
        QCOMPARE(compute.GetWaveList(&out), 0);
        QCOMPARE(Names(out), QStringList({"_P", "_Q", "_S", "_Cos"}));
        // Balanced, one cycle in: P = 3 x (10/sqrt2)(200/sqrt2) cos 30 =
        // 2598.076, Q = 3 x 1000 sin 30 = 1500, S = 3000, cos = 0.866;
        // within the input rounding.
        QVERIFY(std::fabs(ValueAt(out.m_analogs.at(0), 120) - 2598.076) < 0.5);
        QVERIFY(std::fabs(ValueAt(out.m_analogs.at(1), 120) - 1500.0) < 0.5);
        QVERIFY(std::fabs(ValueAt(out.m_analogs.at(2), 120) - 3000.0) < 0.5);
        QVERIFY(std::fabs(ValueAt(out.m_analogs.at(3), 120) - 0.866) < 0.001);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestHeadlessCompute test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_headlesscompute.moc"
