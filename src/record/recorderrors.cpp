#include "recorderrors.h"

#include "ccomtradefile.h"

QString PathError(const QString& text, const QString& path)
{
    return text + QLatin1String(": ") + path;
}

// The values go in with one arg() call, so that a path holding "%2" stays as
// it is.
QString CfgLineError(const QString& path, int line, const QString& what)
{
    return CComtradeFile::tr("Configuration file %1, line %2: %3").arg(path, QString::number(line), what);
}

QString DataLineError(const QString& path, qint64 record)
{
    return CComtradeFile::tr("Data file %1, record %2: wrong format").arg(path, QString::number(record));
}
