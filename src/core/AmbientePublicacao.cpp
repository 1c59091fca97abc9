/*
 * Publishes the current document by copying the portal context, FTP credentials and document
 * details into one publication context and handing it to a Publicacao that uploads through the
 * given FTP client.
 */
#include "core/classAmbiente.h"
#include "publishing/Publicacao.h"

namespace zv::core {

void classAmbiente::Envia(transport::classFtp& pFtp)
{
    publishing::ContextoPublicacao c;
    preenchePortal(c);
    c.lngAdmin = m_sessao.lngAdmin;
    c.servidorFtp = m_sessao.ServidorFtp;
    c.usuarioFtp = m_sessao.UsuarioFtp;
    c.senhaFtp = m_sessao.SenhaFtp;
    c.email = Email;
    c.usuariosId = UsuariosId;
    c.pasta = pasta;
    c.bDebug = m_sessao.bDebug;
    c.arquivo = arquivo();
    c.titulo = Titulo();
    c.tipo = Tipo();

    // The publication fetches URLs through Requisita, so each request is recorded.
    publishing::Publicacao publicacao(
        c, Enviar, pFtp, [this](const QString& url) { return Requisita(url); },
        [this](const QString& id) { CopiaArquivo(id); });
    m_enviado = publicacao.Envia(MensagemErro, UltimosIds);
}

} // namespace zv::core
