// libFuzzer entry for the curve calculation's files and its command
// interpreter. One input is three files cut at NUL bytes:
//
//   <curve table (.ccl)> NUL <CurveAlgorithm.set> NUL <allplugin.set>
//
// The algorithm and library lists go into the language folder of a program
// folder of the target's own, which also holds the stand-in libraries
// "scale" (in english/plugins) and "HarmonicCompute"; the table is read from
// the working folder, written back and read again, and run on a small
// three-phase record, and the result handed over as the runner takes it.

#include "fuzzsupport.h"

#include "cformulacompute.h"
#include "curvefileline.h"
#include "curveformulalist.h"
#include "cwavetoolenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString work = FuzzSupport::Prepare();
    static const QString program = [] {
        const QString folder = work + QStringLiteral("/program");
        QDir().mkpath(folder + QStringLiteral("/english/plugins"));
        // The stand-ins as the build made them, writable by their owner only.
        const std::pair<const char*, QString> libraries[] = {
            {QUILL_PLUGIN_SCALE, folder + QStringLiteral("/english/plugins/libscale.so")},
            {QUILL_PLUGIN_HARMONICCOMPUTE, folder + QStringLiteral("/libHarmonicCompute.so")},
        };
        for (const auto& library : libraries) {
            if (!QFile::copy(QString::fromUtf8(library.first), library.second)
                || !QFile::setPermissions(library.second, QFileDevice::ReadOwner
                                                              | QFileDevice::WriteOwner
                                                              | QFileDevice::ExeOwner)) {
                std::fprintf(stderr, "cannot install %s\n", library.first);
                std::abort();
            }
        }
        SetCurveProgramFolder(folder);
        return folder;
    }();
    static CComtradeFile& source = FuzzSupport::SmallRecord(work);
    if (size > 65536)
        return 0;

    const QList<QByteArray> parts = FuzzSupport::SplitInput(data, size, 3);
    FuzzSupport::WriteFile(work + QStringLiteral("/table.ccl"), parts.at(0));
    FuzzSupport::WriteFile(program + QStringLiteral("/english/CurveAlgorithm.set"), parts.at(1));
    FuzzSupport::WriteFile(program + QStringLiteral("/english/allplugin.set"), parts.at(2));
    CWaveToolEnv::GetInstance()->m_language = 2;

    CFormulaCompute compute;
    compute.SetWaveList(source);
    compute.m_formulas.Load(QStringLiteral("table.ccl"));
    // What the table dialog writes reads back.
    compute.m_formulas.Save(QStringLiteral("copy.ccl"));
    compute.m_formulas.Load(QStringLiteral("copy.ccl"));
    compute.Compute();
    QFile::remove(CurveFormulaList::TracePath());

    // The runner's side: the parameters and channels handed back, sorted
    // onto pages.
    ParamGroupList params;
    compute.GetParam(&params);
    CComtradeFile output;
    if (compute.GetWaveList(&output) == 0)
        CurvePagesOf(params, output);
    return 0;
}
