#ifndef RECORDFILEWRITERS_H
#define RECORDFILEWRITERS_H

#include <QString>

class CComtradeFile;
class QIODevice;

// The writers of a record's configuration and data files, apart from the
// files they end up in, so that Save As can prepare both before replacing
// either.

enum class CfgTextKind {
    File,   // the .CFG: every line, rate lines as running sums
    Page,   // the configuration page: as the file, rate lines as stored
            // unless the end samples were cumulative
    Header, // the header page: without the channel lines, running sums
};

// The configuration text of the record, LF line ends.
QString BuildCfgText(const CComtradeFile& rec, CfgTextKind kind);

// Writes the .CFG content (local 8-bit encoding). False when the device
// refused bytes.
bool WriteCfgToDevice(const CComtradeFile& rec, QIODevice& out);

// Writes the .DAT content in the record's format. False with a reason in
// error when a value cannot be written (a raw value outside 16 bits in a
// BINARY file) or the device refused bytes (error then empty).
bool WriteDatToDevice(const CComtradeFile& rec, QIODevice& out, QString& error);

#endif // RECORDFILEWRITERS_H
