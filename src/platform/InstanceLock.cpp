/*
 * The state is settled once, in the constructor. The QLockFile is kept for the object's whole
 * life, so the lock stays held until the object is destroyed.
 */
#include "platform/InstanceLock.h"

#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace zv::platform {

InstanceLock::InstanceLock(const QString& lockFilePath)
    : m_lock(std::make_unique<QLockFile>(lockFilePath))
    , m_path(lockFilePath)
{
    QDir().mkpath(folder());
    m_lock->setStaleLockTime(0); // only a dead owner makes a lock stale
    // One attempt with no waiting. LockFailedError alone means another holder; every other error
    // counts as a folder that cannot be written.
    if (m_lock->tryLock(0))
        m_state = State::Held;
    else if (m_lock->error() == QLockFile::LockFailedError)
        m_state = State::HeldByAnother;
    else
        m_state = State::FolderNotWritable; // refused, read-only, not a folder
}

InstanceLock::~InstanceLock() = default;

QString InstanceLock::folder() const
{
    return QFileInfo(m_path).absolutePath();
}

QString InstanceLock::defaultPath()
{
    return applicationDataFolder() + QStringLiteral("/ZuVA.lock");
}

} // namespace zv::platform
