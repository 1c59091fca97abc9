// The environment's session operations: each forwards to the session object
// with what the session needs of the environment.
#include "core/classAmbiente.h"

#include "platform/DialogService.h"
#include "transport/PortalAddress.h"

namespace zv::core {

// Bundles what the session needs from the environment for one call; it is built anew for each
// Autentica, Logado and Internet, so it carries the current Sistema and Monitor.
SessaoPortal::Meio classAmbiente::meioSessao(const transport::LimitesURL& limites)
{
    SessaoPortal::Meio meio;
    // limites is captured by value, so the bundle keeps the limits it was built with after this
    // method returns.
    meio.abreURL = [this, limites](const QString& url, const QString& registro) {
        return requisitaRegistrando(url, registro, limites);
    };
    meio.baseUrl = transport::portalBaseUrl();
    meio.sistema = Sistema();
    meio.monitor = Monitor();
    meio.copiaDeTrabalho = [this] { return CopiaArquivo(QString()); };
    meio.mensagemErro = &MensagemErro;
    return meio;
}

void classAmbiente::preenchePortal(transport::ContextoPortal& c) const
{
    c.baseUrl = transport::portalBaseUrl();
    c.sistema = m_sistema;
    c.lngSessao = m_sessao.lngSessao;
    c.lngLogin_ID = m_sessao.lngLogin_ID;
}

transport::RespostaURL classAmbiente::requisitaRegistrando(const QString& url, const QString& registro,
                                                           const transport::LimitesURL& limites)
{
    // The request object is made on first use and reused for every later request.
    if (!m_requisicao)
        m_requisicao = std::make_unique<transport::classURL>();
    // UltimaURL keeps registro, not url, so a caller may record a different text than the address
    // actually requested.
    UltimaURL = registro;
    // Every portal request passes here: the hourglass for as long as it waits.
    platform::BusyCursor ampulheta;
    transport::RespostaURL resposta = m_requisicao->Requisita(url, limites);
    // Set on every request, even when the text is empty, so UltimaResposta matches the last
    // request.
    UltimaResposta = resposta.texto;
    return resposta;
}

// Records the requested URL itself.
transport::RespostaURL classAmbiente::Requisita(const QString& url, const transport::LimitesURL& limites)
{
    return requisitaRegistrando(url, url, limites);
}

QString classAmbiente::AbreURL(const QString& url)
{
    return Requisita(url).texto;
}

bool classAmbiente::Autentica(const QString& pDominio, const QString& pLogin, const QString& pSenha, qint16 vTLogin)
{
    return m_sessao.Autentica(meioSessao(), pDominio, pLogin, pSenha, vTLogin);
}

bool classAmbiente::Logado()
{
    return m_sessao.Logado(meioSessao());
}
void classAmbiente::LogOff()
{
    m_sessao.LogOff();
}
bool classAmbiente::Internet()
{
    return m_sessao.Internet(meioSessao());
}

} // namespace zv::core
