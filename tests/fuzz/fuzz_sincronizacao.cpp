// The synchronisation answer, read into the three reference lists and the
// client list a caller asks for.

#include "FuzzSupport.h"

#include "platform/ErrorNumbers.h"
#include "publishing/ListasReferencia.h"

using namespace zv;
using publishing::Tabela;

namespace {

// A table from the portal is empty (the office has none) or ends with one
// empty spare row, every row as wide as the table.
void confereTabela(const Tabela& t, qsizetype largura)
{
    if (t.isEmpty())
        return;
    for (const QStringList& linha : t)
        fuzz::confere(linha.size() == largura, "every row of a list is as wide as its table");
    for (const QString& celula : t.last())
        fuzz::confere(celula.isEmpty(), "a list ends with an empty spare row");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::prepara();
    const QString answer = fuzz::resposta(data, size);
    publishing::ContextoSincronia contexto;
    contexto.baseUrl = fuzz::kBaseUrl;
    contexto.lngSessao = 4711;
    contexto.lngLogin_ID = 33;
    contexto.lngID_Contador = 57;
    contexto.sistema = fuzz::kSistema;
    contexto.pastaDaemon = fuzz::appData() + QStringLiteral("/zorvelantaprinter");

    publishing::ListasReferencia listas;
    QString mensagem;
    bool atualiza = false;
    const bool ok = listas.Sincroniza(
        contexto, [&answer](const QString&) { return answer; }, mensagem, &atualiza, size % 2 == 0);
    fuzz::confere(atualiza, "the synchronisation always asks the portal");
    fuzz::confere(ok || !mensagem.isEmpty() || !answer.startsWith(fuzz::kSistema + QStringLiteral("|*+")),
                  "a failed synchronisation of a system answer says why");
    confereTabela(listas.Carteiras(), 2);
    confereTabela(listas.Usuarios(), 2);
    confereTabela(listas.tabelaClientes(), 4);
    fuzz::confere(listas.TemCarteira() == !listas.Carteiras().isEmpty() || !ok,
                  "the portfolio flag tells whether portfolios came");

    // A client item whose portfolio is no number raises a type mismatch to
    // the window's trap; nothing else may escape.
    for (const qint32 carteira : {0, 3, -1}) {
        try {
            const Tabela clientes = listas.Clientes(carteira);
            confereTabela(clientes, 2);
            if (carteira <= 0 && !listas.tabelaClientes().isEmpty())
                fuzz::confere(clientes.size() == listas.tabelaClientes().size(),
                              "all clients: one row per client and the spare row");
        } catch (const platform::Failure&) {
        }
    }
    return 0;
}
