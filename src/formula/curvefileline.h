#ifndef CURVEFILELINE_H
#define CURVEFILELINE_H

#include <QString>
#include <QStringList>

// The line grammar shared by the curve table files (.ccl) and the algorithm
// file "CurveAlgorithm.set", and where the curve calculation's files lie.
//
// A line whose first character is ";" is a comment. A line whose first
// non-blank character is "[" is a section line; it opens an entry when the
// "[" is directly followed by the organisation string (translated in the
// general context), a blank, and later a "]": the entry's name is the text
// between that blank and the first "]". Any other line is a key line when
// its first "=" stands after its first character: key before the first "=",
// value after it, both untrimmed. Values may therefore hold "[" and "]".
// Keys are translated texts of the general context, so a file reads back
// only under the translation it was written in.

struct CurveFileLine
{
    enum Kind {
        Skipped,  // comment, empty, or fitting no rule
        Section,  // a section line that opens nothing
        Opening,  // a section line that opens an entry called name
        KeyValue, // a key line
    };
    Kind kind = Skipped;
    QString name;
    QString key;
    QString value;
};

CurveFileLine ClassifyCurveFileLine(const QString& line);

// The organisation string as the section lines carry it (translated).
QString CurveOrganisation();

// A file name of the curve calculation made absolute against the working
// directory (CWaveToolEnv::GetCurrentPath); an absolute name stays as it is.
// Only data goes there: curve tables and the trace.
QString CurveWorkPath(const QString& name);

// The program's own folder (QCoreApplication::applicationDirPath(), links
// resolved): the language folders with the algorithm and library lists and
// the harmonic library lie there, and code is loaded from nowhere else, never
// from the working folder or a record's folder. Empty without an
// application object, and then nothing is read or loaded.
QString CurveProgramFolder();
// Puts the program folder elsewhere (tests, tools that run a copy of the
// program's files); an empty folder restores the program's own.
void SetCurveProgramFolder(const QString& folder);
// A name inside the program folder: the folder, "/", the name; empty while
// the program folder is unknown.
QString CurveProgramPath(const QString& name);

// The language folder of the curve calculation's algorithm and library
// lists, by the display environment's language value (CWaveToolEnv::
// m_language) at the time of the call: 1 "cylier", 2 "english", any other
// value "chinese".
QString CurveLanguageFolder();

// Whether a library file may be loaded: a regular file (symbolic links
// resolved), owned by the user running the program or by root, and
// writable by its owner alone. A hard link is judged like any other name of
// its file: the owner and the permissions belong to the file, so a link to
// a file that someone else owns or may write is refused, whatever folder
// the link stands in.
bool IsTrustedLibraryFile(const QString& path);

// The lines of a text file, decoded by the codec rule (UTF-8, else GBK, else
// the local encoding), LF and CR LF ending a line. False when the file cannot
// be opened.
bool ReadCurveFileLines(const QString& path, QStringList& lines);

#endif // CURVEFILELINE_H
