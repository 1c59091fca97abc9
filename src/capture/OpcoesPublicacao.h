#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zv::capture {

// What "ZvP --publicar ..." asks for, read from the command line.
struct OpcoesPublicacao {
    QStringList arquivos;
    QList<qint32> clientes;
    qint16 tipo = 0; // 0 payment, 1 report, 2 miscellaneous
    QString descricao;
    QString ativacao, expiracao, vencimento; // dd/MM/yyyy or empty
    std::optional<double> valor;
    QString observacao;
    int avisos = 1; // notice mode 0 to 3
    QString emails; // the address list of mode 3
    std::optional<QString> pasta;
    bool soFila = false; // --fila: queue only
    // --login: the session is opened with this domain and login, the
    // password read from standard input.
    bool entrar = false;
    QString dominio, login;
};

struct LeituraOpcoes {
    std::optional<OpcoesPublicacao> opcoes; // empty: see erro
    QString erro;                           // the sentence for standard error
    bool ajuda = false;                     // --help: print the help and end
};

// Reads the arguments after the program's name. Every problem is one
// Portuguese sentence in erro.
LeituraOpcoes leOpcoes(const QStringList& argumentos);

// Whether these arguments ask for the command-line form (publishing or help).
bool linhaDeComando(const QStringList& argumentos);

// The help text, in Portuguese.
QString textoAjuda();

} // namespace zv::capture
