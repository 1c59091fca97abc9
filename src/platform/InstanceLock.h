#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace zv::platform {

// The previous-instance test: the first instance of the program for this
// user holds a lock file for as long as it runs; a later one finds it held.
// A lock left by a crashed instance is recognised as stale and taken over.
// A lock that cannot even be made (a folder that cannot be written) is told
// apart from one held by another instance.
class InstanceLock {
public:
    enum class State { Held, HeldByAnother, FolderNotWritable };

    explicit InstanceLock(const QString& lockFilePath);
    ~InstanceLock();

    State state() const { return m_state; }
    // True when another running process holds the lock.
    bool anotherInstanceRunning() const { return m_state == State::HeldByAnother; }
    // The folder of the lock file, the one to name when it cannot be written.
    QString folder() const;

    static QString defaultPath();

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
    State m_state = State::FolderNotWritable;
};

} // namespace zv::platform
