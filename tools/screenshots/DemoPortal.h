#pragma once
#include <QString>
#include <memory>

namespace zv::tools {

// The demo portal inside the screenshot program, so that the windows show
// a real office's lists and documents: the demo office seeded into a
// throw-away folder and served on 127.0.0.1 at a free port from a thread of
// its own. While it lives, ZORVELANTA_PORTAL points at it.
class DemoPortal {
public:
    explicit DemoPortal(const QString& dataDir);
    ~DemoPortal();
    DemoPortal(const DemoPortal&) = delete;
    DemoPortal& operator=(const DemoPortal&) = delete;

    bool started() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace zv::tools
