// libFuzzer entry for the display-option file ("displayoption.attr" in the
// working folder). One input is one such file, read into the display block
// of a small record that has been opened and prepared.

#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString work = FuzzSupport::Prepare();
    static const CComtradeFile& source = FuzzSupport::SmallRecord(work);
    if (size > 65536)
        return 0;

    FuzzSupport::WriteFile(work + QStringLiteral("/displayoption.attr"),
                           QByteArray(reinterpret_cast<const char*>(data), int(size)));
    CComtradeFile record;
    record = source;
    {
        const FuzzSupport::CurrentFolder inside(work);
        record.LoadDisplayOption();
    }
    // The preparation runs again before a record is shown.
    record.PrepareAfterLoad();
    return 0;
}
