/*
 * makeFile makes and restricts the parent folder through makeFolder before it creates the file. On
 * Unix both end in an explicit chmod or fchmod; elsewhere restrict only checks that the path
 * exists.
 */
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zv::platform::PrivateFiles {

namespace {

#ifdef Q_OS_UNIX
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}
#endif

} // namespace

bool makeFolder(const QString& path)
{
    // An existing folder is not made again, but it is still restricted.
    if (path.isEmpty() || (!QFileInfo(path).isDir() && !QDir().mkpath(path)))
        return false;
    return restrict(path);
}

bool makeFile(const QString& path)
{
    if (!makeFolder(QFileInfo(path).absolutePath()))
        return false;
#ifdef Q_OS_UNIX
    // There is no O_TRUNC, so an existing file keeps its contents. The mode given to open is
    // masked by the umask, hence the fchmod.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, kFileMode);
    if (fd < 0)
        return false;
    const bool restricted = ::fchmod(fd, kFileMode) == 0;
    ::close(fd);
    return restricted;
#else
    QFile f(path);
    return f.open(QIODevice::Append);
#endif
}

bool restrict(const QString& path)
{
#ifdef Q_OS_UNIX
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    return setMode(path, info.isDir() ? kFolderMode : kFileMode);
#else
    // The profile's folders are the user's own there.
    return QFileInfo::exists(path);
#endif
}

} // namespace zv::platform::PrivateFiles
