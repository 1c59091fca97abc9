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

// A fresh environment object started as the daemon starts it; with a demo
// portal running, logged in as the demo office's user "FINANCEIRO".
void freshEnvironment();
void loggedInEnvironment();
// Started, then logged off: no session, whatever an earlier shot stored.
void environmentWithoutSession();

} // namespace zv::tools
