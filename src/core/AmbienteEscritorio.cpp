/*
 * Office-level operations of the environment: the logo, the space, the tip and the retrieval of
 * one document. Each one builds a ContextoEscritorio from the portal and session fields, then
 * calls m_escritorio with a request function that goes through Requisita and with MensagemErro for
 * errors. BArquivo also bounds the size of the answer and restores UltimaResposta afterwards.
 */
#include "consultation/classConsultar.h"
#include "core/Folders.h"
#include "core/classAmbiente.h"
#include "transport/PortalAddress.h"

namespace zv::core {

namespace {
// The bound of a document retrieved without its size.
constexpr qint64 kMaiorDocumento = qint64(64) << 20;
} // namespace

publishing::ContextoEscritorio classAmbiente::contextoEscritorio() const
{
    publishing::ContextoEscritorio c;
    preenchePortal(c);
    c.wwwUrl = transport::portalWwwUrl();
    c.lngID_Contador = m_sessao.lngID_Contador;
    c.logo = m_sessao.Logo;
    c.temInternet = m_sessao.TemInternet;
    return c;
}

QString classAmbiente::LogoEscritorio(const QString& pCaminho, bool pAtualiza)
{
    return m_escritorio.LogoEscritorio(
        contextoEscritorio(), [this](const QString& url) { return Requisita(url); }, MensagemErro, pCaminho, pAtualiza);
}

bool classAmbiente::AtualizaEspaco()
{
    return m_escritorio.AtualizaEspaco(
        contextoEscritorio(), [this](const QString& url) { return Requisita(url); }, MensagemErro);
}

bool classAmbiente::Dica()
{
    return m_escritorio.Dica(
        contextoEscritorio(), [this](const QString& url) { return Requisita(url); }, MensagemErro);
}

bool classAmbiente::BArquivo(const QString& pId_Arq, const QString& pTam_arq)
{
    // The document's content is not kept as the last answer.
    const QString anterior = UltimaResposta;
    const QString url = consultation::classConsultar::urlRecuperacao(transport::portalBaseUrl(), m_sessao.lngLogin_ID,
                                                                     m_sessao.lngSessao, pId_Arq);
    // The query told the document's size: the answer may bring no more.
    bool conhecido = false;
    const qint64 tamanho = pTam_arq.trimmed().toLongLong(&conhecido);
    // A size that parses and is not negative is passed as is, so "2048" gives 2048. An empty,
    // non-numeric or negative size falls back to kMaiorDocumento, 64 × 2^20 = 67,108,864 bytes.
    const auto limites = transport::LimitesURL::documento(conhecido && tamanho >= 0 ? tamanho : kMaiorDocumento);
    const bool ok = m_escritorio.BArquivo([this, limites](const QString& u) { return Requisita(u, limites); },
                                          MensagemErro, url, Folders::back(), pId_Arq, pTam_arq);
    // Restored whether or not the retrieval succeeded.
    UltimaResposta = anterior;
    return ok;
}

} // namespace zv::core
