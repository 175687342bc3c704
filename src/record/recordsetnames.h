#ifndef RECORDSETNAMES_H
#define RECORDSETNAMES_H

#include <QString>

// How the files of one record set are named and found: one base name in
// one folder, extensions .HDR, .CFG, .DAT, .INF and .AUX in any case.

// The base name of the set a picked file belongs to: the name without a
// trailing .DAT, .CFG, .HDR, .INF or .AUX (any case), cut once and never
// down to nothing; a name without such an ending is the base name itself.
// Empty only for an empty name.
QString OpenBaseName(const QString& fileName);

// The base name Save As writes under: trailing .DAT, .CFG, .HDR and .INF
// endings (any case) are cut one after the other ("a.cfg.dat" gives "a"),
// never down to nothing (".DAT" stays ".DAT"). Empty only for an empty name.
QString SaveBaseName(const QString& fileName);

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
