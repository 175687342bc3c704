// libFuzzer entry for the recorder configuration file (.AUX, an XML
// document). One input is one .AUX file: it is read into a record's
// configuration, written back and read again, and opened beside a record
// as part of its set.

#include "fuzzsupport.h"

#include "ckrtconfigfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString work = FuzzSupport::Prepare();
    static bool opened = [] {
        CComtradeFile record;
        FuzzSupport::OpenSmallRecord(record, work);
        return true;
    }();
    (void)opened;
    if (size > 65536)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));

    const QString path = work + QStringLiteral("/input.AUX");
    FuzzSupport::WriteFile(path, bytes);
    CComtradeFile holder;
    holder.ReadAuxFile(path);
    const QString copy = work + QStringLiteral("/copy.AUX");
    holder.WriteAuxFile(copy);
    CKRTConfigFile again;
    again.Load(copy);
    QFile::remove(copy);

    // Beside a record, as the open finds it.
    FuzzSupport::WriteFile(work + QStringLiteral("/small.AUX"), bytes);
    CComtradeFile record;
    record.OpenFile(work + QLatin1Char('/'), QStringLiteral("small.DAT"));
    QFile::remove(work + QStringLiteral("/small.AUX"));
    return 0;
}
