/*
 * Hands out the spool folder's file names in a case-insensitive order without sorting the whole
 * folder. Each pass reads the folder once and keeps only the smallest kPerPass names after the
 * last one handed out. next starts the first pass on demand and reads again when the batch runs
 * out, unless the last pass was short. Only the first pass reports entries to the callback.
 */
#include "daemon/SpoolOrder.h"

#include "platform/RawFiles.h"

#include <algorithm>
#include <cstring>

namespace zv::daemon {

SpoolOrder::SpoolOrder(QByteArray folder, std::function<void(QByteArrayView)> everyEntry)
    : m_folder(std::move(folder))
    , m_everyEntry(std::move(everyEntry))
{}

namespace {

bool isAscii(QByteArrayView name)
{
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

char folded(char c)
{
    // Only A to Z are folded; every other byte compares as it is.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Ignoring case; the same answer Unicode case folding gives for ASCII, with
// no text made: most names are ASCII, and every entry is compared.
int compareAscii(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char x = folded(a[i]);
        const char y = folded(b[i]);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    // A name that is a prefix of the other comes first, so "ab" sorts before "abc".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace

bool SpoolOrder::before(QByteArrayView a, QByteArrayView b)
{
    const int byText = isAscii(a) && isAscii(b)
        ? compareAscii(a, b)
        : QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive);
    if (byText != 0)
        return byText < 0;
    // Names equal when case is ignored fall back to their raw bytes: "A.pdf" comes before "a.pdf"
    // because 0x41 < 0x61. No two distinct names tie.
    const int byBytes = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    return byBytes != 0 ? byBytes < 0 : a.size() < b.size();
}

int SpoolOrder::start()
{
    m_started = true;
    return pass();
}

// One reading of the folder: the first kPerPass names after the last one
// handed out, kept in order as they are met.
int SpoolOrder::pass()
{
    const QByteArray after = m_batch.empty() ? QByteArray() : m_batch.back();
    const bool first = m_batch.empty();
    std::vector<QByteArray> kept;
    kept.reserve(kPerPass + 1);
    const int error = platform::RawFiles::forEachEntry(m_folder, [&](QByteArrayView name, bool isFolder) {
        if (isFolder)
            return;
        if (first && m_everyEntry)
            m_everyEntry(name);
        // Later passes skip every name that is not strictly after the last one handed out, so no
        // name is given twice.
        if (!first && !before(after, name))
            return;
        // Once the batch is full, a name that is not before the last kept name cannot enter.
        if (kept.size() == kPerPass && !before(name, kept.back()))
            return;
        kept.insert(std::upper_bound(kept.begin(), kept.end(), name,
                                     [](QByteArrayView a, const QByteArray& b) { return before(a, b); }),
                    name.toByteArray());
        // The insertion can leave kPerPass+1 names, so the largest is dropped.
        if (kept.size() > kPerPass)
            kept.pop_back();
    });
    // A short pass means no names remain after these, so next will not read the folder again.
    m_exhausted = kept.size() < kPerPass;
    m_batch = std::move(kept);
    m_position = 0;
    return error;
}

bool SpoolOrder::next(QByteArray& name)
{
    if (!m_started && start() != 0)
        return false;
    if (m_position == m_batch.size()) {
        if (m_exhausted || m_batch.empty())
            return false;
        // A failing later pass ends the listing.
        if (pass() != 0 || m_batch.empty())
            return false;
    }
    name = m_batch[m_position++];
    return true;
}

} // namespace zv::daemon
