#pragma once
#include <QString>

namespace zv::test {

// Permission checks as an ordinary user meets them. Tests that run as root
// pass every read, write and delete check, so a file made unreadable with
// chmod stays readable to them. For the life of this object the calling
// thread checks files as the user "nobody" (its file-system identity, which
// a started program does not inherit), after the given folder tree has been
// handed to that user; run by anyone else it changes nothing, and chmod
// already bites.
class PlainUser {
public:
    explicit PlainUser(const QString& tree);
    ~PlainUser();
    PlainUser(const PlainUser&) = delete;
    PlainUser& operator=(const PlainUser&) = delete;

private:
    bool m_switched = false;
};

} // namespace zv::test
