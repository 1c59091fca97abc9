#include "daemon/SpoolOrder.h"

#include "platform/RawFiles.h"

#include <algorithm>

namespace zv::daemon {

SpoolOrder::SpoolOrder(QByteArray folder, std::function<void(QByteArrayView)> everyEntry)
    : m_folder(std::move(folder))
    , m_everyEntry(std::move(everyEntry))
{
}

bool SpoolOrder::before(const Entry& a, const Entry& b)
{
    const int byText = a.text.compare(b.text, Qt::CaseInsensitive);
    return byText != 0 ? byText < 0 : a.name < b.name;
}

bool SpoolOrder::before(const QByteArray& a, const QByteArray& b)
{
    return before(Entry{a, QString::fromUtf8(a)}, Entry{b, QString::fromUtf8(b)});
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
    std::optional<Entry> after;
    if (!m_batch.empty())
        after = m_batch.back();
    const bool first = !after;
    std::vector<Entry> kept;
    kept.reserve(kPerPass + 1);
    const int error = platform::RawFiles::forEachEntry(m_folder, [&](QByteArrayView name, bool isFolder) {
        if (isFolder)
            return;
        if (first && m_everyEntry)
            m_everyEntry(name);
        Entry entry{name.toByteArray(), QString::fromUtf8(name)};
        if (after && !before(*after, entry))
            return;
        if (kept.size() == kPerPass && !before(entry, kept.back()))
            return;
        kept.insert(std::upper_bound(kept.begin(), kept.end(), entry,
                                     [](const Entry& a, const Entry& b) { return before(a, b); }),
                    std::move(entry));
        if (kept.size() > kPerPass)
            kept.pop_back();
    });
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
        if (pass() != 0 || m_batch.empty())
            return false;
    }
    name = m_batch[m_position++].name;
    return true;
}

} // namespace zv::daemon
