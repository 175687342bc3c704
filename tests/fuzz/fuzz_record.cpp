// libFuzzer entry for the record readers. One input is a record set:
//
//   <flags character> <.CFG bytes> NUL <.DAT bytes>
//
// The flags character's low three bits switch the environment's unfolding
// of low-rate segments (1), the phasor pass of the preparation (2) and the
// day-first date order (4), so one seed in text form reads "3S,1,1999...".
// The pair is written into a temporary folder and opened as the tool opens
// a record. Besides crashes and sanitizer reports, a refusal without a
// reason counts as a finding.

#include "ccomtradefile.h"
#include "cwavetoolenv.h"
#include "datparse.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir* const dir = [] {
        // Records a few kilobytes long cannot hold more than this; the
        // limit keeps the fuzzer's own memory ceiling out of the way.
        SetRecordMemoryLimit(qint64(256) << 20);
        return new QTemporaryDir;
    }();
    if (size < 1 || size > (1u << 24))
        return 0;

    const int flags = data[0] & 7;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    const int nul = rest.indexOf('\0');
    WriteFile(dir->filePath(QStringLiteral("rec.CFG")), nul < 0 ? rest : rest.left(nul));
    WriteFile(dir->filePath(QStringLiteral("rec.DAT")), nul < 0 ? QByteArray() : rest.mid(nul + 1));

    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_extensive = (flags & 1) != 0;
    env->m_baseCompute = (flags & 2) != 0;
    env->m_dateOption = (flags & 4) ? 1 : 0;

    CComtradeFile rec;
    if (rec.OpenFile(dir->path() + QLatin1Char('/'), QStringLiteral("rec.DAT"))) {
        // What the record window shows of a record that opened.
        QString text;
        rec.WriteCfgText(text);
        rec.WriteCfgHeaderText(text);
    } else if (rec.m_lastError.trimmed().isEmpty()) {
        std::fprintf(stderr, "refused without a reason\n");
        std::abort();
    }
    return 0;
}
