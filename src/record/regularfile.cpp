#include "regularfile.h"

#include "ccomtradefile.h"

#include <QFile>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace {

#if defined(Q_OS_UNIX)
// What the file of this mode is, for the refusal.
QString KindOfFile(mode_t mode)
{
    if (S_ISFIFO(mode))
        return CComtradeFile::tr("a named pipe, not a regular file");
    if (S_ISDIR(mode))
        return CComtradeFile::tr("a folder, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return CComtradeFile::tr("a device, not a regular file");
    if (S_ISSOCK(mode))
        return CComtradeFile::tr("a socket, not a regular file");
    return CComtradeFile::tr("not a regular file");
}
#endif

} // namespace

bool OpenRegularFile(QFile& file, QString& notRegular)
{
    notRegular.clear();
#if defined(Q_OS_UNIX)
    const QString path = file.fileName();
    // Without O_NONBLOCK a named pipe waits in open(2) for a writer, and a
    // terminal or modem device for its carrier.
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        notRegular = KindOfFile(info.st_mode);
        ::close(fd);
        return false;
    }
    // Reads of a regular file never wait; the flag goes all the same, so
    // that the file behaves as any other the program opened.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    const QFileInfo info(file.fileName());
    if (info.exists() && !info.isFile()) {
        notRegular = info.isDir() ? CComtradeFile::tr("a folder, not a regular file")
                                  : CComtradeFile::tr("not a regular file");
        return false;
    }
    return file.open(QIODevice::ReadOnly);
#endif
}
