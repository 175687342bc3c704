/*
 * Turns a path and the facts of a failure into one finished message, holding no state and touching
 * no file itself. The two PathError overloads join text supplied by the caller to the path, the
 * longer one building on the shorter. The others look up a whole sentence through
 * CComtradeFile::tr and then fill its numbered places, so a translation may reorder them. Line and
 * record numbers are mostly plain digits, while sizes and totals follow the default locale.
 */
#include "recorderrors.h"

#include "ccomtradefile.h"

#include <QLocale>

QString PathError(const QString& text, const QString& path)
{
    return text + QLatin1String(": ") + path;
}

QString PathError(const QString& text, const QString& path, const QString& why)
{
    // Only the suffix goes through arg(), so a percent sign in the path stays untouched; "Cannot
    // open", "a.cfg" and "denied" give "Cannot open: a.cfg (denied)".
    return why.isEmpty() ? PathError(text, path) : PathError(text, path) + QStringLiteral(" (%1)").arg(why);
}

QString CompanionNotReadWarning(const QString& path, const QString& why)
{
    return CComtradeFile::tr("%1 is not read: it is %2").arg(path, why);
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

// The counts are written with the user's digit grouping: they can run into
// the billions.
QString DataEndsError(const QString& path, qint64 records, qint64 expected)
{
    const QLocale locale;
    return CComtradeFile::tr("Data file %1: the data ends after record %2 of %3")
        .arg(path, locale.toString(records), locale.toString(expected));
}

QString DataRangeError(const QString& path, qint64 record)
{
    return CComtradeFile::tr("Data file %1, record %2: a value lies outside the range of a sample")
        .arg(path, QString::number(record));
}

QString DataStampError(const QString& path, qint64 record)
{
    return CComtradeFile::tr("Data file %1, record %2: time stamp error").arg(path, QString::number(record));
}

QString CfgTooLargeError(const QString& path, qint64 size, qint64 bound)
{
    const QLocale locale;
    return CComtradeFile::tr("Configuration file %1 is too large for a configuration file: %2 bytes, at most %3")
        .arg(path, locale.toString(size), locale.toString(bound));
}

QString HdrTooLargeError(const QString& path, qint64 size, qint64 bound)
{
    const QLocale locale;
    return CComtradeFile::tr("Header file %1 is too large for a header file: %2 bytes, at most %3")
        .arg(path, locale.toString(size), locale.toString(bound));
}
