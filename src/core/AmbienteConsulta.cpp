/*
 * Creates and discards the environment's consultation. Consulta_Iniciar builds a classConsultar
 * bound to the portal address, the session, the backup folder and this environment's request
 * function, and Consulta_Finalizar destroys it.
 */
#include "core/Folders.h"
#include "core/classAmbiente.h"
#include "transport/PortalAddress.h"

namespace zv::core {

std::unique_ptr<consultation::classConsultar> classAmbiente::novaConsulta()
{
    auto consulta = std::make_unique<consultation::classConsultar>();
    consulta->GetPar(transport::portalBaseUrl(), m_sessao.lngSessao, m_sessao.lngLogin_ID, m_sistema, UltimosIds,
                     m_pastaBase);
    consulta->setPastaBackup(Folders::back());
    // The query's requests go through Requisita with this captured, so the environment must
    // outlive the query it holds.
    consulta->setRequisicao([this](const QString& url) { return Requisita(url); });
    return consulta;
}

void classAmbiente::Consulta_Iniciar()
{
    m_consultar = novaConsulta();
}

void classAmbiente::Consulta_Finalizar()
{
    m_consultar.reset();
}

} // namespace zv::core
