// ZvP: the capture program. "ZvP FILE" opens the sending window over a
// captured print or a file sent from the desktop; "ZvP --publicar ..."
// publishes files from a shell, without windows.
#include "capture/CapturaInterativa.h"
#include "capture/OpcoesPublicacao.h"
#include "capture/PublicacaoEmLote.h"
#include "core/Globals.h"
#include "core/classAmbiente.h"
#include "ui/PortugueseTexts.h"
#include "ui/WidgetDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// argv[0], the program's name, is skipped; arguments are decoded with the local 8-bit encoding.
QStringList argumentos(int argc, char* argv[])
{
    QStringList lista;
    for (int i = 1; i < argc; ++i)
        lista << QString::fromLocal8Bit(argv[i]);
    return lista;
}

// Help and argument errors return before the environment exists; only a valid request builds and
// starts it.
int linhaDeComando(const QStringList& args)
{
    QTextStream saida(stdout);
    QTextStream erros(stderr);
    const zv::capture::LeituraOpcoes leitura = zv::capture::leOpcoes(args);
    if (leitura.ajuda) {
        saida << zv::capture::textoAjuda() << Qt::flush;
        return 0;
    }
    if (!leitura.opcoes) {
        erros << leitura.erro << Qt::endl;
        return zv::capture::DadosInvalidos;
    }
    zv::core::Ambiente = new zv::core::classAmbiente();
    zv::core::Ambiente->Inicia(true, QString());
    // Progress is drawn only when standard error is a terminal; the password is the next line of
    // standard input.
    zv::capture::Terminal terminal{saida, erros, isatty(STDERR_FILENO) != 0, [] {
                                       QTextStream entrada(stdin);
                                       return entrada.readLine();
                                   }};
    const int rc = zv::capture::publicaEmLote(*zv::core::Ambiente, *leitura.opcoes, terminal);
    // The global is set to null before the object is deleted, so it never points at a freed
    // environment.
    delete std::exchange(zv::core::Ambiente, nullptr);
    return rc;
}

} // namespace

int main(int argc, char* argv[])
{
    const QStringList args = argumentos(argc, argv);
    if (zv::capture::linhaDeComando(args)) {
        // A QCoreApplication needs no display, so publishing runs from a shell without windows.
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("ZvP"));
        return linhaDeComando(args);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZvP"));
    zv::ui::PortugueseTexts::install(app);
    // The window form takes exactly one argument, the document.
    if (args.size() != 1) {
        std::fprintf(stderr, "Uso: ZvP ARQUIVO (veja ZvP --help)\n");
        return zv::capture::DadosInvalidos;
    }
    zv::ui::WidgetDialogs dialogs;
    // Dialogs are installed before the environment and capture can show boxes, and removed only
    // after the environment is deleted.
    zv::platform::Dialogs::install(&dialogs);
    zv::core::Ambiente = new zv::core::classAmbiente();
    const int rc = zv::capture::abreCaptura(args.first());
    delete std::exchange(zv::core::Ambiente, nullptr);
    zv::platform::Dialogs::install(nullptr);
    return rc;
}
