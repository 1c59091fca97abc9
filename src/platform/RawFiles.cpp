/*
 * File operations on paths held as bytes, so a name that is not valid text still reaches the
 * system. On Unix each one calls POSIX directly and reports an errno value, which failureNumber
 * turns into the program's numbers. Elsewhere the same calls go through Qt with UTF-8 paths and
 * report ENOENT or EACCES. duplicate tries a hard link first and falls back to copyFile, which
 * checks that the source is a plain file both before and after opening it.
 */
#include "platform/RawFiles.h"

#include "platform/Cp1252.h"
#include "platform/ErrorNumbers.h"

#include <QStringDecoder>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDir>
#include <QFile>
#include <QFileInfo>
#endif

namespace zv::platform::RawFiles {

QString displayName(const QByteArray& name)
{
    // The name is read as UTF-8 first; a name that fails is read again as Windows-1252, which
    // gives a character for every byte, so any name can be shown.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(name);
    return utf8.hasError() ? fromCp1252(name) : text;
}

int failureNumber(int error)
{
    // ENOTDIR counts as missing: a part of the path is a file, so the name cannot exist.
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return kErrFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
        return kErrPermissionDenied;
    case ENOSPC:
        return kErrDiskFull;
    case ENOMEM:
        return kErrOutOfMemory;
    case ENAMETOOLONG:
        return kErrBadFileName;
    default:
        return kErrPathFileAccess;
    }
}

#ifdef Q_OS_UNIX

namespace {

Status fromStat(const struct stat& st)
{
    Status s;
    if (S_ISREG(st.st_mode))
        s.kind = Status::Kind::Regular;
    else if (S_ISDIR(st.st_mode))
        s.kind = Status::Kind::Folder;
    else
        s.kind = Status::Kind::Special;
    s.size = st.st_size;
    // Nanoseconds are cut, not rounded: 5 s and 999999999 ns give 5999 ms.
    s.modifiedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return s;
}

// A descriptor closed on every way out.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int d)
        : fd(d)
    {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

bool writeAll(int fd, const char* data, ssize_t length)
{
    while (length > 0) {
        // write may take fewer bytes than asked, so the rest is written again; an interrupted call
        // is repeated.
        const ssize_t n = ::write(fd, data, size_t(length));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        length -= n;
    }
    return true;
}

// Copies every byte; the side that failed and its errno otherwise.
CopyResult copyBytes(int from, int to)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return {CopyResult::Side::Source, errno};
        }
        // errno still holds the failed write's code, because writeAll returns straight after that
        // write.
        if (!writeAll(to, buffer, n))
            return {CopyResult::Side::Target, errno};
    }
    // On the disk before the original may go.
    if (::fdatasync(to) != 0 && errno != EINVAL && errno != EROFS)
        return {CopyResult::Side::Target, errno};
    return {};
}

} // namespace

int forEachEntry(const QByteArray& folder, const std::function<void(QByteArrayView, bool)>& visit)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return errno;
    for (;;) {
        // readdir returns null both at the end and on failure. Only errno, cleared here, tells
        // them apart, and it is saved before closedir can change it.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        const QByteArrayView name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        // Only DT_DIR counts as a folder: a link to a folder, or an entry whose type the file
        // system does not report, is passed as not a folder.
        visit(name, entry->d_type == DT_DIR);
    }
    const int error = errno;
    ::closedir(dir);
    return error;
}

Status status(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) == 0)
        return fromStat(st);
    // stat follows links, so when it fails, lstat tells apart a link whose target is missing; that
    // link gets its own size and time.
    if (::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        Status s = fromStat(st);
        s.kind = Status::Kind::Dangling;
        return s;
    }
    return {};
}

CopyResult copyFile(const QByteArray& from, const QByteArray& to)
{
    // A device is not even opened (opening some has effects of its own);
    // and the opening neither blocks nor takes a terminal, so a pipe or a
    // device put in place of the file since is seen and closed at once.
    struct stat before {};
    // When stat fails, the open below decides.
    if (::stat(from.constData(), &before) == 0 && !S_ISREG(before.st_mode))
        return {CopyResult::Side::Source, S_ISDIR(before.st_mode) ? EISDIR : EINVAL};
    Descriptor source(::open(from.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (source.fd < 0)
        return {CopyResult::Side::Source, errno};
    struct stat st {};
    // The type is checked again on the open descriptor, since the name may now point at something
    // else; after this check the blocking mode is restored for the reads.
    if (::fstat(source.fd, &st) != 0)
        return {CopyResult::Side::Source, errno};
    if (!S_ISREG(st.st_mode))
        return {CopyResult::Side::Source, S_ISDIR(st.st_mode) ? EISDIR : EINVAL};
    ::fcntl(source.fd, F_SETFL, ::fcntl(source.fd, F_GETFL) & ~O_NONBLOCK);

    ::unlink(to.constData());
    // The old target was unlinked first, so a link or another file at that name is replaced, not
    // written through.
    Descriptor target(::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (target.fd < 0)
        return {CopyResult::Side::Target, errno};
    const CopyResult result = copyBytes(source.fd, target.fd);
    if (!result.ok())
        ::unlink(to.constData());
    return result;
}

CopyResult duplicate(const QByteArray& from, const QByteArray& to)
{
    struct stat st {};
    if (::stat(from.constData(), &st) != 0)
        return {CopyResult::Side::Source, errno};
    if (!S_ISREG(st.st_mode))
        return {CopyResult::Side::Source, S_ISDIR(st.st_mode) ? EISDIR : EINVAL};
    // A link needs no right to read; whoever gets the second name does.
    {
        Descriptor readable(::open(from.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (readable.fd < 0)
            return {CopyResult::Side::Source, errno};
    }
    ::unlink(to.constData());
    // The old name is removed first because linkat refuses an existing name; AT_SYMLINK_FOLLOW
    // links the file that a source link points to.
    if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0)
        return {};
    // Another file system, one without links, or a file the user may not
    // link (owned by someone else): a copy.
    return copyFile(from, to);
}

int remove(const QByteArray& path)
{
    return ::unlink(path.constData()) == 0 ? 0 : errno;
}

#else

// Elsewhere names are UTF-16 and UTF-8 carries every one of them.

int forEachEntry(const QByteArray& folder, const std::function<void(QByteArrayView, bool)>& visit)
{
    const QDir dir(QString::fromUtf8(folder));
    if (!dir.exists())
        return ENOENT;
    // Once the folder exists the result is 0; errors from the listing itself are not reported.
    const QFileInfoList entries
        = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& e : entries)
        visit(e.fileName().toUtf8(), e.isDir());
    return 0;
}

Status status(const QByteArray& path)
{
    const QFileInfo info(QString::fromUtf8(path));
    Status s;
    // exists() follows links, so a link with no target shows as missing and yet as a link.
    if (info.isSymLink() && !info.exists())
        s.kind = Status::Kind::Dangling;
    else if (!info.exists())
        return s;
    else
        s.kind = info.isDir() ? Status::Kind::Folder : info.isFile() ? Status::Kind::Regular : Status::Kind::Special;
    s.size = info.size();
    s.modifiedMs = info.lastModified().toMSecsSinceEpoch();
    return s;
}

CopyResult copyFile(const QByteArray& from, const QByteArray& to)
{
    const QString source = QString::fromUtf8(from);
    const QString target = QString::fromUtf8(to);
    if (!QFileInfo(source).isFile())
        return {CopyResult::Side::Source, ENOENT};
    // QFile::copy does not overwrite, hence the removal first.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return {QFile(source).open(QIODevice::ReadOnly) ? CopyResult::Side::Target : CopyResult::Side::Source, EACCES};
    return {};
}

CopyResult duplicate(const QByteArray& from, const QByteArray& to)
{
    return copyFile(from, to);
}

int remove(const QByteArray& path)
{
    QFile f(QString::fromUtf8(path));
    // Write permission is granted first so that a file marked read-only can still be removed; any
    // failure reads as EACCES.
    f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    return f.remove() ? 0 : EACCES;
}

#endif

} // namespace zv::platform::RawFiles
