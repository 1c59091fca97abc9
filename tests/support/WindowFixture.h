#pragma once
#include "platform/DialogService.h"
#include "support/LoopbackPortal.h"
#include "support/TempHome.h"

#include <QDateTime>
#include <memory>
#include <optional>

namespace zv::core {
class classAmbiente;
}

namespace zv::test {

// What a window test starts from, set up in its init() and taken down in its
// cleanup(): a fresh temporary home, the program's clock, a loopback portal,
// boxes answered in advance, the presentation of the windows' commands, and
// the environment object when the test asks for one. A test class derives
// from it and reaches the parts by m_home, m_portal and m_dialogs.
class WindowFixture {
public:
    struct Options {
        std::optional<QDateTime> now; // the program's clock; the real one when empty
        bool portal = true;           // a loopback portal (ZORVELANTA_PORTAL points at it)
        bool dialogs = true;          // ScriptedDialogs answer every box
        bool toolbar = true;          // the special button face: the windows show their toolbars
        bool noColourWindow = false;  // the colour check opens no window, on a real display too
    };

protected:
    void setUpWindows(const Options& options);
    void setUpWindows() { setUpWindows(Options{}); }
    // The temporary home alone: no portal, no scripted boxes, the button
    // face as found (and the standard one again at the end).
    void setUpHomeOnly()
    {
        Options options;
        options.portal = options.dialogs = options.toolbar = false;
        setUpWindows(options);
    }
    // Ends in the reverse order: boxes, portal, button face, home (with it
    // the environment object).
    void tearDownWindows();

    // A new environment object in place of the one before.
    core::classAmbiente& newEnvironment();
    // The same, started in monitor mode as the daemon starts it.
    core::classAmbiente& startedEnvironment();

    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<LoopbackPortal> m_portal;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;

private:
    bool m_noColourWindow = false;
};

} // namespace zv::test
