#ifndef RECORDERRORS_H
#define RECORDERRORS_H

#include <QString>

// Error texts of a record's files, translated in the record's context
// "CComtradeFile". Every text that names a file keeps the path apart from
// the words before it.

// The translated text, ": ", the path.
QString PathError(const QString& text, const QString& path);
// The same followed by " (why)" when there is a why.
QString PathError(const QString& text, const QString& path, const QString& why);
// A companion file of a record set that the open leaves unread (the record
// opens without it); why says what it is instead of a regular file.
QString CompanionNotReadWarning(const QString& path, const QString& why);
// The configuration file at path cannot be read at line `line`; what says
// why.
QString CfgLineError(const QString& path, int line, const QString& what);
// The data file at path has a line (ASCII) or record (BINARY), numbered
// from 1, that does not fit the configuration.
QString DataLineError(const QString& path, qint64 record);
// The data file at path ends after `records` lines or records of the
// `expected` the configuration announces.
QString DataEndsError(const QString& path, qint64 records, qint64 expected);
// The data file at path has a line, numbered from 1, holding a value that
// no sample can hold.
QString DataRangeError(const QString& path, qint64 record);

// The data file at path has time stamps from which no sampling rates can be
// derived, found at the record numbered from 1.
QString DataStampError(const QString& path, qint64 record);
// The configuration file at path has size bytes, more than the bound any
// configuration file the reader accepts can have.
QString CfgTooLargeError(const QString& path, qint64 size, qint64 bound);
// The same for a header file.
QString HdrTooLargeError(const QString& path, qint64 size, qint64 bound);

#endif // RECORDERRORS_H
