#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

namespace zv::daemon {

// The entries of the spool folder (folders left out) in the order the
// office's file system lists them: by name ignoring case, names that differ
// only in case by their bytes. Names are the bytes on disk.
//
// The names are handed out a few at a time: each pass reads the folder once
// and keeps only the first few names after the last one handed out, so a
// spool holding thousands of jobs is neither sorted nor examined whole when
// the first job in order is the one taken, as it nearly always is.
class SpoolOrder {
public:
    // everyEntry is called for every entry (folders left out) the first
    // pass reads, in the file system's order.
    explicit SpoolOrder(QByteArray folder, std::function<void(QByteArrayView)> everyEntry = {});

    // Reads the folder the first time; 0, or the errno of the failure.
    int start();
    // The next name in order; false when there is none left.
    bool next(QByteArray& name);

    // True when a comes before b in the office's order.
    static bool before(QByteArrayView a, QByteArrayView b);

private:
    int pass();

    static constexpr std::size_t kPerPass = 8;

    QByteArray m_folder;
    std::function<void(QByteArrayView)> m_everyEntry;
    std::vector<QByteArray> m_batch; // the current pass, in order
    std::size_t m_position = 0;
    bool m_exhausted = false; // the last pass found fewer names than it could keep
    bool m_started = false;
};

} // namespace zv::daemon
