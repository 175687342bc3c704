#ifndef FORMULAFILE_H
#define FORMULAFILE_H

#include <QString>

// Formula text files (.set): the formula editor's text as it stands, one
// formula line per line, no header and no line end added.

// Writes the text in the platform's local 8-bit encoding when that encoding
// can hold every character, else in UTF-8 (which the reader tries first).
// The file is replaced only once the whole text is written: on false the
// old file is untouched.
bool WriteFormulaFile(const QString& path, const QString& text);

// Reads the whole file, decoded as UTF-8 when it decodes cleanly, else as
// GBK when that does, else in the local encoding. A line end written as a
// carriage return and a line feed reads as a line feed. False, with text
// unchanged, when the file cannot be opened.
bool ReadFormulaFile(const QString& path, QString& text);

#endif // FORMULAFILE_H
