#pragma once
#include "capture/OpcoesPublicacao.h"

#include <QTextStream>
#include <functional>

namespace zv::core {
class classAmbiente;
}

namespace zv::capture {

// Exit codes of the command-line form.
enum Saida { Sucesso = 0, AlgumaFalha = 1, DadosInvalidos = 2, SemSessao = 3 };

struct Terminal {
    QTextStream& saida;               // one line per file published
    QTextStream& erros;               // messages and progress
    bool progresso = false;           // standard error is a terminal
    std::function<QString()> leSenha; // the password, from standard input
};

// Publishes (or only queues) every file under the same record, through the
// environment object: the record validated for each file first (nothing is
// published when one fails), the stored session or the --login one, then one
// Envia per file with its own FTP object.
int publicaEmLote(core::classAmbiente& ambiente, const OpcoesPublicacao& opcoes, Terminal& terminal);

} // namespace zv::capture
