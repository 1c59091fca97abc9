/*
 * Copies a PDF print job from a descriptor into a private hidden file in the spool folder's
 * parent, flushes it to disk, and then moves it into the spool folder under the first free
 * numbered name. readSome and writeAll move the bytes in 64 KiB chunks and check the cancel flag
 * after interrupted calls. PartialFile owns the temporary file and unlinks it unless place has
 * marked it placed. Every failure throws JobRefused, so that destructor cleans up on the way out.
 */
#include "printer/JobWriter.h"

#include "printer/JobRefused.h"
#include "printer/SpoolTarget.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zv::printer {

// volatile sig_atomic_t lets a signal handler set it and the loops below see it after an
// interrupted read or write.
volatile std::sig_atomic_t jobCancelled = 0;

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// Upper bound of the name search in place: once a million names are taken, the job is refused.
constexpr unsigned long kMaxNumber = 1000000;
// sizeof counts the terminating NUL, hence the "- 1" wherever it is compared.
const char kPdfMagic[] = "%PDF-";

// Fills `buffer` with up to its size; answers how much was read, 0 at the
// end of the input.
std::size_t readSome(int input, std::vector<char>& buffer)
{
    std::size_t filled = 0;
    // Keeps reading until the buffer is full or the input ends, so a pipe that delivers small
    // pieces still yields full chunks, and only the last one is short.
    while (filled < buffer.size()) {
        const ssize_t n = read(input, buffer.data() + filled, buffer.size() - filled);
        if (n == 0)
            break;
        if (n < 0) {
            // An interrupted read is retried, unless the interruption came with the cancel signal.
            if (errno == EINTR && !jobCancelled)
                continue;
            if (jobCancelled)
                throw JobRefused("o trabalho foi cancelado; nada foi gravado.");
            throw JobRefused("o trabalho não pôde ser lido (" + describeError(errno) + "); nada foi gravado.");
        }
        filled += static_cast<std::size_t>(n);
    }
    // Checked after a successful fill as well, because the signal can arrive between two reads.
    if (jobCancelled)
        throw JobRefused("o trabalho foi cancelado; nada foi gravado.");
    return filled;
}

void writeAll(int fd, const char* data, std::size_t size, const std::string& folder)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR && !jobCancelled)
            continue;
        // A write that returns 0 for a nonzero size is reported as a full disk (ENOSPC).
        if (n <= 0)
            throw JobRefused("o trabalho não pôde ser gravado em \"" + folder + "\" ("
                             + describeError(n < 0 ? errno : ENOSPC) + "); nada foi gravado.");
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// A hidden file that is removed again unless the job reached the spool.
class PartialFile {
public:
    explicit PartialFile(const std::string& folder)
        : m_path(folder + "/.zorvelanta-job-XXXXXX")
    {
        // mkostemp replaces the six X's inside m_path in place with a unique suffix, so m_path
        // then names the real file; O_CLOEXEC keeps the descriptor out of child processes.
        m_fd = mkostemp(m_path.data(), O_CLOEXEC);
        if (m_fd < 0)
            throw JobRefused("a pasta \"" + folder + "\" não pode ser gravada (" + describeError(errno)
                             + "); nada foi gravado.");
        fchmod(m_fd, S_IRUSR | S_IWUSR);
    }
    ~PartialFile()
    {
        if (m_fd >= 0)
            close(m_fd);
        // Runs on every exception path between construction and placed(), so no hidden file stays
        // behind.
        if (!m_placed)
            unlink(m_path.c_str());
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    int fd() const { return m_fd; }
    const std::string& path() const { return m_path; }
    // Flushes the file to the disk and closes it: a full disk shows here at
    // the latest.
    void finish(const std::string& folder)
    {
        // m_fd is already -1 before fsync and close, so the destructor never closes the descriptor
        // a second time, even when either call fails.
        const int fd = std::exchange(m_fd, -1);
        if (fsync(fd) != 0 || close(fd) != 0)
            throw JobRefused("o trabalho não pôde ser gravado em \"" + folder + "\" (" + describeError(errno)
                             + "); nada foi gravado.");
    }
    void placed() { m_placed = true; }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_placed = false;
};

// Moves `from` to `folder`/`name` unless that name is taken; false when it is.
bool moveIfFree(const std::string& from, int folderFd, const std::string& name)
{
    // RENAME_NOREPLACE makes the check and the move one step, so a name that another job takes in
    // between is not overwritten.
    if (renameat2(AT_FDCWD, from.c_str(), folderFd, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without the no-replace move: a hard link is refused
        // just the same when the name is taken.
        if (linkat(AT_FDCWD, from.c_str(), folderFd, name.c_str(), 0) == 0) {
            // The job now has two names; dropping the temporary one completes the move.
            unlink(from.c_str());
            return true;
        }
        if (errno == EEXIST)
            return false;
    }
    // Any other failure, including a fallback link error other than EEXIST, ends the job.
    throw JobRefused("o trabalho não pôde ser colocado na pasta de spool (" + describeError(errno)
                     + "); nada foi gravado.");
}

std::string place(PartialFile& partial, const SpoolTarget& target)
{
    // O_NOFOLLOW refuses a spool folder that is itself a symbolic link; the names below are then
    // resolved against this descriptor.
    const int folderFd = open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0)
        throw JobRefused("a pasta de spool \"" + target.folder + "\" não pode ser aberta (" + describeError(errno)
                         + "); nada foi gravado.");
    for (unsigned long number = 1; number <= kMaxNumber; ++number) {
        const std::string name = target.pattern.name(number);
        struct stat existing {};
        // Skips taken names without following links, so a dangling link also counts as taken;
        // moveIfFree still guards the race.
        if (fstatat(folderFd, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        try {
            if (moveIfFree(partial.path(), folderFd, name)) {
                // Marked before returning so that the destructor leaves the placed file alone.
                partial.placed();
                close(folderFd);
                return target.folder + "/" + name;
            }
        } catch (...) {
            close(folderFd);
            throw;
        }
    }
    close(folderFd);
    throw JobRefused("a pasta de spool \"" + target.folder + "\" não tem mais nomes livres; nada foi gravado.");
}

std::string parentOf(const std::string& folder)
{
    const std::size_t slash = folder.find_last_of('/');
    // Example: "/home/a/spool" gives "/home/a", and "/spool" gives "/".
    return slash == 0 ? std::string("/") : folder.substr(0, slash);
}

} // namespace

std::string writeJob(int input, const SpoolTarget& target)
{
    std::vector<char> buffer(kChunk);
    std::size_t size = readSome(input, buffer);
    // Only the first chunk is checked: fewer than five bytes, or a start other than the magic,
    // refuses the job before any file is created.
    if (size < sizeof kPdfMagic - 1 || std::memcmp(buffer.data(), kPdfMagic, sizeof kPdfMagic - 1) != 0)
        throw JobRefused("o trabalho não chegou em PDF depois da conversão; nada foi gravado.");

    // Created in the parent folder, so it shares a disk with the spool folder for the move, and
    // the spool folder never shows a partial job.
    PartialFile partial(parentOf(target.folder));
    // Writes the chunk already read, then reads the next one; a size of zero marks the end of the
    // input.
    while (size > 0) {
        writeAll(partial.fd(), buffer.data(), size, target.folder);
        size = readSome(input, buffer);
    }
    // Flushed before place, so a job that appears in the spool is whole on disk.
    partial.finish(target.folder);
    return place(partial, target);
}

} // namespace zv::printer
