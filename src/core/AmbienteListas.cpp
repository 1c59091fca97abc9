/*
 * Synchronises the environment's lists with the portal, fetching through the environment's own
 * request path so each request is recorded.
 */
#include "core/Folders.h"
#include "core/classAmbiente.h"

namespace zv::core {

bool classAmbiente::Sincroniza(bool* pAtualiza, bool pCarteiras, bool pUsuario)
{
    publishing::ContextoSincronia contexto;
    preenchePortal(contexto);
    contexto.lngID_Contador = m_sessao.lngID_Contador;
    contexto.pastaDaemon = Folders::daemon();
    const bool ok = m_listas.Sincroniza(
        contexto, [this](const QString& url) { return Requisita(url); }, MensagemErro, pAtualiza, pCarteiras, pUsuario);
    // Updated even when the sync fails, so TemCarteira follows whatever the lists now hold.
    TemCarteira = m_listas.TemCarteira();
    return ok;
}

} // namespace zv::core
