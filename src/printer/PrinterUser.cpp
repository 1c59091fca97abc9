/*
 * Finds the user who printed a job, in the system user database or in a passwd-format list named
 * by an environment variable, and switches the process to that user. findUser picks the source,
 * and its result is what becomeUser takes. Every failure throws JobRefused with a message for the
 * queue.
 */
#include "printer/PrinterUser.h"

#include "printer/JobRefused.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zv::printer {

namespace {

std::string unknownUser(const std::string& name)
{
    return "o usuário \"" + name + "\" não existe neste computador; nada foi gravado.";
}

PrinterUser fromPasswd(const passwd& entry)
{
    // A null pw_dir becomes an empty home, which the spool lookup then refuses as lying outside
    // the home.
    return {entry.pw_name, entry.pw_uid, entry.pw_gid, entry.pw_dir ? entry.pw_dir : ""};
}

PrinterUser fromSystem(const std::string& name)
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // Any lookup error, such as an entry too large for the buffer, is reported as an unknown user
    // as well.
    if (getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        throw JobRefused(unknownUser(name));
    return fromPasswd(entry);
}

// The list named by kUserListVariable, trusted only when nobody but its
// owner (root or this program's user) could have written it.
PrinterUser fromList(const char* listPath, const std::string& name)
{
    // O_NOFOLLOW plus fstat on the open descriptor check the very file that is then read, not a
    // name that could change in between.
    const int fd = open(listPath, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    struct stat info {};
    // Refused unless it is a regular file, has no group or other write bit (022), and is owned by
    // root or the effective user.
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 022)
        || (info.st_uid != 0 && info.st_uid != geteuid())) {
        if (fd >= 0)
            close(fd);
        throw JobRefused(std::string("a lista de usuários \"") + listPath
                         + "\" não pode ser usada (precisa ser do administrador e só ele pode alterá-la).");
    }
    // fclose closes the descriptor that fdopen took over; if fdopen fails, the loop does not run
    // and the name is reported unknown.
    std::unique_ptr<FILE, int (*)(FILE*)> file(fdopen(fd, "r"), fclose);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    while (file && fgetpwent_r(file.get(), &entry, buffer.data(), buffer.size(), &found) == 0) {
        // Entries with uid 0 are skipped, so the list can never keep the backend running as root.
        if (name == entry.pw_name && entry.pw_uid != 0)
            return fromPasswd(entry);
    }
    throw JobRefused(unknownUser(name));
}

} // namespace

PrinterUser findUser(const std::string& name)
{
    if (name.empty())
        throw JobRefused("o trabalho não diz quem o imprimiu; nada foi gravado.");
    // A variable that is set but empty falls back to the system database.
    if (const char* list = std::getenv(kUserListVariable); list && *list)
        return fromList(list, name);
    return fromSystem(name);
}

void becomeUser(const PrinterUser& user)
{
    // Without root, no switch is possible: only a user with the current effective uid is served.
    if (geteuid() != 0) {
        if (user.uid != geteuid())
            throw JobRefused("o programa da impressora não roda como administrador e não pode gravar para \""
                             + user.name + "\" (instale-o com dono root e modo 0700).");
        return;
    }
    if (user.uid == 0)
        return;
    // Groups and gid are set before setuid, because they can no longer be changed afterwards. Both
    // ids are then checked, and a setuid(0) that succeeds means root could still be regained, so
    // that also refuses the job.
    if (initgroups(user.name.c_str(), user.gid) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0
        || getuid() != user.uid || geteuid() != user.uid || setuid(0) == 0)
        throw JobRefused("não foi possível assumir a identidade do usuário \"" + user.name + "\"; nada foi gravado.");
}

} // namespace zv::printer
