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

    // Appends the file's algorithms. A file that cannot be opened adds
    // nothing, gives false and is named in one warning.
    bool Load();
    // The first algorithm with exactly this name, or null. Valid while the
    // list is unchanged.
    const CurveAlgorithm* Find(const QString& name) const;

    // The path of the file: "<program folder>/<language folder>/
    // CurveAlgorithm.set" (CurveProgramFolder, CurveLanguageFolder); empty
    // while the program folder is unknown.
    static QString FilePath();
};

#endif // CURVEALGORITHMLIST_H
