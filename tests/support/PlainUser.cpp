/*
 * When running as root, hands a folder tree to user 65534 and checks files as that user on this
 * thread until the destructor switches back to root.
 */
#include "support/PlainUser.h"

#include <QFile>

#include <ftw.h>
#include <sys/fsuid.h>
#include <unistd.h>

namespace zv::test {

namespace {

constexpr uid_t kNobody = 65534;

int handOver(const char* path, const struct stat*, int, FTW*)
{
    ::lchown(path, kNobody, kNobody);
    return 0;
}

} // namespace

PlainUser::PlainUser(const QString& tree)
{
    if (::geteuid() != 0)
        return;
    ::nftw(QFile::encodeName(tree).constData(), handOver, 16, FTW_PHYS);
    ::setfsgid(kNobody);
    ::setfsuid(kNobody);
    m_switched = true;
}

PlainUser::~PlainUser()
{
    if (!m_switched)
        return;
    ::setfsuid(0);
    ::setfsgid(0);
}

} // namespace zv::test
