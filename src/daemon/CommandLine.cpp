/*
 * Turns the program's own arguments into one request, and builds the help and version texts that
 * main prints. Reading stops at the first argument that settles the outcome, so the order of the
 * arguments matters.
 */
#include "daemon/CommandLine.h"

#include "core/Settings.h"

#include "Version.h"

namespace zv::daemon {

// Reads from left to right. A help or version flag wins at once, and an unknown argument ends the
// reading with Erro. --monitor only marks the request and keeps reading. Example: {"--monitor",
// "-v"} gives Versao, while {"-x", "--help"} gives Erro naming -x.
CommandLine CommandLine::le(const QStringList& argumentos)
{
    // With no arguments, the default request, Daemon, is returned unchanged.
    CommandLine linha;
    for (const QString& a : argumentos) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            linha.pedido = Pedido::Ajuda;
            return linha;
        }
        if (a == QLatin1String("--version") || a == QLatin1String("-v")) {
            linha.pedido = Pedido::Versao;
            return linha;
        }
        if (a == QLatin1String("--monitor")) {
            linha.pedido = Pedido::Monitor;
            continue;
        }
        linha.pedido = Pedido::Erro;
        linha.erro = QStringLiteral("ZuVA: opção desconhecida: ") + a;
        return linha;
    }
    return linha;
}

QString CommandLine::ajuda()
{
    return QStringLiteral("Uso: ZuVA [--monitor | --help | --version]\n"
                          "\n"
                          "Serviço da %1: captura o que o escritório imprime na impressora\n"
                          "virtual, mantém a sessão com o portal e fica na área de notificação.\n"
                          "\n"
                          "  (sem opções)  inicia o serviço; se ele já estiver em execução, esta\n"
                          "                cópia termina sozinha em cerca de 2 segundos\n"
                          "  --monitor     abre uma janela do Monitor no serviço em execução e\n"
                          "                termina; sem serviço em execução, inicia-o e abre a janela\n"
                          "  -h, --help    mostra esta ajuda e termina\n"
                          "  -v, --version mostra a versão e termina\n")
        .arg(core::kSistema);
}

QString CommandLine::versao()
{
    // Fills in the system name and then major, minor and patch in that order; 1, 4 and 2 give
    // "1.4.2".
    return QStringLiteral("ZuVA (%1) %2.%3.%4\n")
        .arg(core::kSistema)
        .arg(version::kMajor)
        .arg(version::kMinor)
        .arg(version::kPatch);
}

} // namespace zv::daemon
