#ifndef CURVEALGORITHMLIST_H
#define CURVEALGORITHMLIST_H

#include <QList>
#include <QString>

#include "curveformula.h"

// The algorithms of the language folder's "CurveAlgorithm.set", in file
// order. One section per algorithm, "[<organisation> <name>]", with the keys
// "Algorithm Display Name", "C<i>Display Name" (i 1 to 6), "K<i>Display
// Name" (1 to 3), "N1Display Name" and any number of "Execution" lines (keys
// translated in the general context; see curvefileline.h).
class CurveAlgorithmList : public QList<CurveAlgorithm>
{
public:
    // An empty list, then Load().
    CurveAlgorithmList();

    // Shows the file's path in an information box (on every load, whether
    // the file exists or not), then appends the file's algorithms. A file
    // that cannot be opened adds nothing and gives false.
    bool Load();
    // The first algorithm with exactly this name, or null. Valid while the
    // list is unchanged.
    const CurveAlgorithm* Find(const QString& name) const;

    // The path of the file: the working directory, "/", then
    // "/<language folder>/CurveAlgorithm.set" (the two slashes stand
    // together; the file system takes them as one).
    static QString FilePath();
};

#endif // CURVEALGORITHMLIST_H
