/*
 * Replaces the global environment object and starts it; the other two functions then log in or log
 * off on top of that fresh start.
 */
#include "Shots.h"

#include "core/Globals.h"
#include "core/classAmbiente.h"

#include <cstdio>

namespace zv::tools {

void freshEnvironment()
{
    // The new object is installed before the old one is deleted.
    delete std::exchange(core::Ambiente, new core::classAmbiente());
    core::ambienteAtual().Inicia(true, QString());
}

void loggedInEnvironment()
{
    freshEnvironment();
    core::classAmbiente& a = core::ambienteAtual();
    if (!a.Autentica(QStringLiteral("DEMO"), QStringLiteral("FINANCEIRO"), QStringLiteral("demo"), 5))
        std::fprintf(stderr, "login at the demo portal failed: %s\n", qPrintable(a.Erro()));
}

void environmentWithoutSession()
{
    freshEnvironment();
    core::ambienteAtual().LogOff();
}

} // namespace zv::tools
