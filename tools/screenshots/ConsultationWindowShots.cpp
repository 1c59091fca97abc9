#include "Shots.h"

#include "consultation/window/frmConsulta.h"
#include "core/Globals.h"
#include "core/classAmbiente.h"

namespace zv::tools {

namespace {

// The window as the Monitor opens it, after a "Filtrar" with the filters
// as they come: the demo office's documents fill the grid.
std::unique_ptr<QWidget> consultaFiltrada()
{
    core::ambienteAtual().Consulta_Iniciar();
    auto janela = std::make_unique<consultation::frmConsulta>();
    janela->ExecutaFiltro();
    return janela;
}

// Widened as far as it goes: the count and the size sum show beside the filters.
std::unique_ptr<QWidget> consultaLarga()
{
    auto janela = consultaFiltrada();
    static_cast<consultation::frmConsulta*>(janela.get())->redimensionaTwips(15000, 6255);
    return janela;
}

} // namespace

std::vector<Shot> consultationWindowShots()
{
    return {
        {QStringLiteral("frmConsulta-toolbar-rows"),
         [] {
             presentToolbar();
             loggedInEnvironment();
         },
         consultaLarga},
        {QStringLiteral("frmConsulta-plain-rows"),
         [] {
             presentPlainButtons();
             loggedInEnvironment();
         },
         consultaLarga},
    };
}

} // namespace zv::tools
