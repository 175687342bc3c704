#ifndef REGULARFILE_H
#define REGULARFILE_H

#include <QString>

class QFile;

// Opens the file named by file.fileName() for reading when it is a regular
// file, and only then. Something else under that name (a named pipe, a
// directory, a device, a socket) is never opened in a way that waits: a
// named pipe with no writer would block an ordinary open for ever, and a
// device may never end. It is refused with notRegular saying what it is
// ("a named pipe, not a regular file"). A file that cannot be opened for an
// ordinary reason (missing, no permission) gives false with notRegular
// empty. The check is made on the file opened, so nothing put in its place
// meanwhile slips through. Once open, the QFile has no name of its own (it
// reads a handle): keep the path for messages.
bool OpenRegularFile(QFile& file, QString& notRegular);

#endif // REGULARFILE_H
