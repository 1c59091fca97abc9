/*
 * Builds and removes the shared state of a window test. setUpWindows makes the temporary home
 * first, then, as the options ask, fixes the clock, opens a loopback portal, installs scripted
 * dialogs, sets the special button face and blocks the colour window. tearDownWindows undoes these
 * in reverse, home last. The environment helpers replace the global Ambiente object.
 */
#include "support/WindowFixture.h"

#include "core/Globals.h"
#include "core/classAmbiente.h"
#include "platform/Clock.h"
#include "ui/AcertaCor.h"
#include "ui/ButtonFace.h"

namespace zv::test {

void WindowFixture::setUpWindows(const Options& options)
{
    m_home = std::make_unique<TempHome>();
    if (options.now) {
        const QDateTime now = *options.now;
        platform::Clock::set([now] { return now; });
    }
    if (options.portal)
        m_portal = std::make_unique<LoopbackPortal>();
    if (options.dialogs)
        m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    if (options.toolbar)
        ui::ButtonFace::setCor(ui::ButtonFace::kCorEspecial);
    m_noColourWindow = options.noColourWindow;
    if (m_noColourWindow)
        ui::ColourWindowPolicy::allow(false);
}

void WindowFixture::tearDownWindows()
{
    if (m_noColourWindow)
        ui::ColourWindowPolicy::reset();
    m_dialogs.reset();
    m_portal.reset();
    ui::ButtonFace::setCor(ui::ButtonFace::corPadrao());
    m_home.reset();
}

core::classAmbiente& WindowFixture::newEnvironment()
{
    // std::exchange stores the new object in the global before the old one is deleted, so the
    // global never points at a deleted object.
    delete std::exchange(core::Ambiente, new core::classAmbiente());
    return *core::Ambiente;
}

core::classAmbiente& WindowFixture::startedEnvironment()
{
    core::classAmbiente& ambiente = newEnvironment();
    ambiente.Inicia(true, QString());
    return ambiente;
}

} // namespace zv::test
