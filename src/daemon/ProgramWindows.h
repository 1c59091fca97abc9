#pragma once

namespace zv::daemon {

// The windows of the program a person still has open: every visible window
// and box of its own (Monitor, login, consultation, sending and colour
// windows, message boxes and file dialogs). The notification area's icon is
// no such window.
int janelasAbertas();

} // namespace zv::daemon
