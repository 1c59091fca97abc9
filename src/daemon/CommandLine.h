#pragma once
#include <QString>
#include <QStringList>

namespace zv::daemon {

// What `ZuVA` was asked on its command line.
struct CommandLine {
    enum class Pedido { Daemon, Monitor, Ajuda, Versao, Erro };
    Pedido pedido = Pedido::Daemon;
    QString erro; // the sentence for Erro

    // The arguments after the program's name.
    static CommandLine le(const QStringList& argumentos);
    static QString ajuda();
    static QString versao();
};

} // namespace zv::daemon
