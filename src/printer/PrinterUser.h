#pragma once
#include <string>
#include <sys/types.h>

namespace zv::printer {

// The user a job was printed by, as the system knows them.
struct PrinterUser {
    std::string name;
    uid_t uid = 0;
    gid_t gid = 0;
    std::string home;
};

// The environment variable that names a user list in the passwd format to
// use instead of the system's user database. Meant for tests, which set it
// through their own print service's configuration; the list must belong to
// root (or to the user running the backend) and be writable by its owner
// alone, and an entry for user id 0 is never used.
inline constexpr const char* kUserListVariable = "ZORVELANTA_PRINTER_PASSWD";

// Looks the user up; throws JobRefused for a user nobody knows.
PrinterUser findUser(const std::string& name);

// Takes on the user's identity (groups, group, user) when running as root,
// for good: nothing done afterwards has more rights than the user. When not
// running as root, only the user the backend already runs as can be served.
// Throws JobRefused when that cannot be done.
void becomeUser(const PrinterUser& user);

} // namespace zv::printer
