/*
 * Decides at start-up whether the button colour needs the colour window. A special or default
 * colour, or a Buton setting of "0", returns without opening it; otherwise frmCor is shown modally
 * if ColourWindowPolicy allows. Tests force the policy with allow() and undo it with reset().
 */
#include "ui/AcertaCor.h"

#include "core/ErrorTrap.h"
#include "core/Settings.h"
#include "ui/ButtonFace.h"
#include "ui/frmCor.h"

#include <QApplication>
#include <optional>

namespace zv::ui {

namespace {
// Empty until allow() is called; once set, it overrides the platform check.
std::optional<bool> g_allowed;

bool personCanAnswer()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    // The offscreen and minimal platforms have nobody to answer a modal window.
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}
} // namespace

namespace ColourWindowPolicy {
void allow(bool allowed)
{
    g_allowed = allowed;
}
void reset()
{
    g_allowed.reset();
}
bool mayOpen()
{
    // Widgets need a widget application whatever a test allows.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    // value_or evaluates personCanAnswer() even when a value is set, but only the set value counts
    // then.
    return g_allowed.value_or(personCanAnswer());
}
} // namespace ColourWindowPolicy

bool AcertaCor()
{
    // Without a widget application there is no window to present and no
    // palette to read.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    core::ErrorTrap trap(QStringLiteral("ModFuncs"), QStringLiteral("AcertaCor"));
    bool especial = false;
    trap([&] { especial = ButtonFace::contaComoEspecial(ButtonFace::cor()); });
    // A colour that counts as special or as the style default needs no adjusting, and true says
    // so.
    if (especial)
        return true;

    QString buton;
    trap([&] { buton = core::Settings::read(core::Chave::Config::Buton); });
    if (buton == QLatin1String("0"))
        return false;

    if (!ColourWindowPolicy::mayOpen())
        return false;
    trap([&] {
        frmCor janela;
        janela.exec();
    });
    // Every path past the special-colour check answers false, whether or not the window opened.
    return false;
}

} // namespace zv::ui
