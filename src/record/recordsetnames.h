#ifndef RECORDSETNAMES_H
#define RECORDSETNAMES_H

#include <QString>
#include <QStringList>

// How the files of one record set are named and found: one base name in
// one folder, extensions .HDR, .CFG, .DAT, .INF and .AUX in any case.

// The base name of the set a picked file belongs to: the name without a
// trailing .DAT, .CFG, .HDR, .INF or .AUX (any case), cut once and never
// down to nothing; a name without such an ending is the base name itself.
// Empty only for an empty name.
QString OpenBaseName(const QString& fileName);

// The name with each of the endings, taken in the order given, cut off its
// end when it is there (any case) and cutting it leaves something. Only
// trailing endings count: "my.data.DAT" loses ".DAT" alone.
QString CutRecordEndings(const QString& fileName, const QStringList& endings);

// The base name a record set is written or named under: CutRecordEndings
// with .DAT, .CFG, .HDR and .INF in this order ("a.cfg.dat" gives "a",
// "X.DAT.CFG" gives "X.DAT", ".DAT" stays ".DAT"). Empty only for an empty
// name.
QString SaveBaseName(const QString& fileName);

// The name of the folder's file called fileName without regard to case (a
// later one in the folder's sorted listing wins, as in FindRecordSet), or
// fileName itself when the folder holds none.
QString FileNameInFolder(const QString& folder, const QString& fileName);

// Absolute paths of the set's files in the folder, empty where none exists.
struct RecordSetPaths
{
    QString hdr;
    QString cfg;
    QString dat;
    QString inf;
    QString aux;
};

// Looks through the folder's entries (sorted by name without regard to
// case, hidden ones left out) for files whose name without its last four
// characters is the base name, without regard to case. Folders never count.
// A later file of the same kind replaces an earlier one.
RecordSetPaths FindRecordSet(const QString& folder, const QString& baseName);

#endif // RECORDSETNAMES_H
