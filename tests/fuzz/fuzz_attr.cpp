// libFuzzer entry for attribute files. One input is one attribute file,
// read the ways the tool reads such files from the working folder: as a
// plain list (and written back and read again), as the two environment
// files "wavetoolenv.ini" and "WaveEnvSet.ini", as the information file
// (.INF) of a record being opened, and as the attribute file a computation
// takes its settings from, the computation then running on a small
// three-phase record.

#include "fuzzsupport.h"

#include "cfaultphasecompute.h"
#include "charmoniccompute.h"
#include "cimpedcompute.h"
#include "cpowercompute.h"
#include "cwavetoolenv.h"
#include "paramgroup.h"

#include <memory>

namespace {

template <class Computation>
void RunWith(ParamGroupList list, const CComtradeFile& source)
{
    const auto computation = std::make_unique<Computation>();
    CComtradeFile record;
    record = source;
    computation->SetParam(&list);
    computation->SetWaveList(record);
    computation->Compute();
    ParamGroupList output;
    computation->GetParam(&output);
    CComtradeFile produced;
    computation->GetWaveList(&produced);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString work = FuzzSupport::Prepare();
    static const CComtradeFile& source = FuzzSupport::SmallRecord(work);
    if (size > 65536)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));

    const QString path = work + QStringLiteral("/input.attr");
    FuzzSupport::WriteFile(path, bytes);
    ParamGroupList list;
    if (!list.Load(path))
        std::abort();
    list.GetValue(QStringLiteral("Type"), QStringLiteral("0"));
    list.FindGroup(QStringLiteral("WaveToolEnv"), QStringLiteral("Language"));
    const QString copy = work + QStringLiteral("/copy.attr");
    list.Save(copy);
    ParamGroupList again;
    again.Load(copy);

    // The environment files, read as a fresh start reads them.
    FuzzSupport::WriteFile(work + QStringLiteral("/wavetoolenv.ini"), bytes);
    FuzzSupport::WriteFile(work + QStringLiteral("/WaveEnvSet.ini"), bytes);
    {
        const FuzzSupport::CurrentFolder inside(work);
        CWaveToolEnv::RebuildInstance();
        QFile::remove(work + QStringLiteral("/wavetoolenv.ini"));
        QFile::remove(work + QStringLiteral("/WaveEnvSet.ini"));
        CWaveToolEnv::RebuildInstance();
    }

    // The information file of a record set.
    FuzzSupport::WriteFile(work + QStringLiteral("/small.INF"), bytes);
    CComtradeFile record;
    record.OpenFile(work + QLatin1Char('/'), QStringLiteral("small.DAT"));
    QFile::remove(work + QStringLiteral("/small.INF"));

    RunWith<CHarmonicCompute>(list, source);
    RunWith<CPowerCompute>(list, source);
    RunWith<CImpedCompute>(list, source);
    RunWith<CFaultPhaseCompute>(list, source);
    return 0;
}
