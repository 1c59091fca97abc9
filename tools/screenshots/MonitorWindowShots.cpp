/*
 * Two pictures of the monitor window: the toolbar face with a logged-in environment, and plain
 * buttons after a log-off.
 */
#include "Shots.h"

#include "windows/frmMonitor.h"

namespace zv::tools {

std::vector<Shot> monitorWindowShots()
{
    return {
        {QStringLiteral("frmMonitor-toolbar-session"),
         [] {
             presentToolbar();
             loggedInEnvironment();
         },
         [] { return std::make_unique<windows::frmMonitor>(); }},
        {QStringLiteral("frmMonitor-plain-no-session"),
         [] {
             presentPlainButtons();
             environmentWithoutSession();
         },
         [] { return std::make_unique<windows::frmMonitor>(); }},
    };
}

} // namespace zv::tools
