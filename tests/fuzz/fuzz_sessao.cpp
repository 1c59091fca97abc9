// The login and confirmation answers, read by the portal session: an answer
// either opens a session whole or leaves none, and never crashes the reader.

#include "FuzzSupport.h"

#include "core/SessaoPortal.h"
#include "platform/ErrorNumbers.h"
#include "platform/SettingsStore.h"

#include <QFile>

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::prepara();
    // Each input starts from a machine where nobody has logged in.
    QFile::remove(platform::SettingsStore::filePath(fuzz::kSistema));
    const QString answer = fuzz::resposta(data, size);
    QString mensagem;
    core::SessaoPortal::Meio meio;
    meio.abreURL = [&answer](const QString&, const QString&) { return answer; };
    meio.baseUrl = fuzz::kBaseUrl;
    meio.sistema = fuzz::kSistema;
    meio.mensagemErro = &mensagem;

    core::SessaoPortal sessao;
    bool entrou = false;
    try {
        entrou = sessao.Autentica(meio, QStringLiteral(" demo "), QStringLiteral("financeiro"), QStringLiteral("s3nha"),
                                  5);
        fuzz::confere(entrou || !mensagem.isEmpty(), "a refused login says why");
    } catch (const platform::Failure&) {
        // A good first line over lines that do not convert: the caller's
        // trap reports it.
        fuzz::confere(!entrou, "a login that failed did not succeed");
    }
    fuzz::confere(entrou == sessao.LogadoFlag, "the logged-in flag is the login's answer");
    fuzz::confere(entrou || (sessao.lngSessao == 0 && sessao.lngLogin_ID == 0),
                  "a refused login leaves no session numbers");
    fuzz::confere(!entrou || answer.startsWith(fuzz::kSistema), "only the system's answer logs in");

    // The same text as the confirmation answer of a restored session.
    sessao.lngSessao = 4711;
    sessao.lngLogin_ID = 33;
    mensagem.clear();
    const bool confirmada = sessao.ConfirmaLogin(meio);
    fuzz::confere(confirmada == sessao.LogadoFlag, "the logged-in flag is the confirmation's answer");
    fuzz::confere(!confirmada || answer.startsWith(fuzz::kSistema + QStringLiteral("\r\n")),
                  "only the system's answer confirms");
    sessao.Logado(meio);
    fuzz::caixasMostradas();
    return 0;
}
