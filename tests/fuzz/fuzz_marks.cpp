// libFuzzer entry for mark files (.LABEL). One input is one mark file: it
// is read into the marks of a small record, the marks are looked up under
// a few points as the wave view does, written back and read again.

#include "fuzzsupport.h"

#include "wavelabel.h"

#include <QPoint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString work = FuzzSupport::Prepare();
    static const CComtradeFile& source = FuzzSupport::SmallRecord(work);
    if (size > 65536)
        return 0;

    FuzzSupport::WriteFile(work + QStringLiteral("/input.LABEL"),
                           QByteArray(reinterpret_cast<const char*>(data), int(size)));
    CComtradeFile record;
    record = source;
    if (!LoadLabelFile(record.m_labels, work, QStringLiteral("input")))
        std::abort();
    for (const QPoint& p : {QPoint(0, 0), QPoint(10, 10), QPoint(100, 40), QPoint(-5, 300)})
        record.LabelAt(p);
    SaveLabelFile(record.m_labels, work, QStringLiteral("copy"));
    QList<WAVELABEL> again;
    LoadLabelFile(again, work, QStringLiteral("copy"));
    return 0;
}
