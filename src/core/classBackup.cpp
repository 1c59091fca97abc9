/*
 * Holds the portal base URL, login ID and session number for a backup, and builds the
 * login-confirmation request URL from them. It also keeps a file counter: Inicio resets it,
 * Proximo steps it and Fim tests it.
 */
#include "core/classBackup.h"

#include "platform/ErrorNumbers.h"
#include "transport/PedidoURL.h"

#include <limits>

namespace zv::core {

void classBackup::Inicia_Classe(const QString& pUrl, qint32 pIdLogin, qint32 pSessao)
{
    m_urlBase = pUrl;
    m_idLogin = pIdLogin;
    m_sessao = pSessao;
}

void classBackup::Backup()
{
    m_urlRequisicao = transport::PedidoURL(m_urlBase + QStringLiteral("printer/printer_login_conf.asp"))
                          .sessaoELogin(m_sessao, m_idLogin)
                          .url();
}

void classBackup::Inicio()
{
    m_contador = 0;
}

void classBackup::Proximo()
{
    // At the qint16 maximum the counter raises an overflow failure instead of wrapping to a
    // negative value.
    if (m_contador == std::numeric_limits<qint16>::max())
        throw platform::Failure(platform::kErrOverflow);
    ++m_contador;
}

bool classBackup::Fim() const
{
    return m_contador == m_totalArquivos;
}

} // namespace zv::core
