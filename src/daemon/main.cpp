#include "core/Globals.h"
#include "core/Settings.h"
#include "core/classAmbiente.h"
#include "daemon/CommandLine.h"
#include "daemon/MonitorChannel.h"
#include "daemon/ProgramWindows.h"
#include "daemon/TrayIcon.h"
#include "daemon/frmMainDaemon.h"
#include "ui/PortugueseTexts.h"
#include "ui/WidgetDialogs.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

using namespace zv;

namespace {

constexpr int kEsperaFimMs = 200;

// The options that need no desktop are answered before one is opened.
int respondeSemDesktop(const daemon::CommandLine& linha)
{
    switch (linha.pedido) {
    case daemon::CommandLine::Pedido::Ajuda:
        std::fputs(qUtf8Printable(daemon::CommandLine::ajuda()), stdout);
        return 0;
    case daemon::CommandLine::Pedido::Versao:
        std::fputs(qUtf8Printable(daemon::CommandLine::versao()), stdout);
        return 0;
    case daemon::CommandLine::Pedido::Erro:
        std::fprintf(stderr, "%s\n\n%s", qUtf8Printable(linha.erro), qUtf8Printable(daemon::CommandLine::ajuda()));
        return 2;
    default:
        return -1;
    }
}

// Qt's own options (-platform, -display ...) are Qt's; the rest are ours.
QStringList nossosArgumentos(int argc, char* argv[])
{
    static const QStringList kDoQt{QStringLiteral("-platform"), QStringLiteral("-display"), QStringLiteral("-style"),
                                   QStringLiteral("-qwindowgeometry")};
    QStringList out;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (kDoQt.contains(a)) {
            ++i;
            continue;
        }
        out << a;
    }
    return out;
}

// Once the daemon form has unloaded, the program ends as soon as the person
// has no window or box of it open any more (looked at five times a second,
// only while ending).
void terminaSemJanelas(QApplication& app, QTimer& espera)
{
    if (daemon::janelasAbertas() == 0) {
        app.quit();
        return;
    }
    QObject::connect(&espera, &QTimer::timeout, &app, [&app] {
        if (daemon::janelasAbertas() == 0)
            app.quit();
    });
    espera.start(kEsperaFimMs);
}

} // namespace

int main(int argc, char* argv[])
{
    const daemon::CommandLine linha = daemon::CommandLine::le(nossosArgumentos(argc, argv));
    if (const int rc = respondeSemDesktop(linha); rc >= 0)
        return rc;
    const bool pedeMonitor = linha.pedido == daemon::CommandLine::Pedido::Monitor;

    QApplication app(argc, argv);
    // The name the desktop shows for the notification-area item.
    QApplication::setApplicationName(core::kSistema);
    // The daemon form is never a window: the program ends when the form has
    // unloaded and no window of it remains.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::PortugueseTexts::install(app);

    // A daemon already runs for this user: it opens the window, this ends.
    if (pedeMonitor && daemon::MonitorChannel::pedeMonitor())
        return 0;

    ui::WidgetDialogs dialogs;
    platform::Dialogs::install(&dialogs);

    daemon::frmMainDaemon daemonForm;
    QTimer espera;
    QObject::connect(&daemonForm, &daemon::frmMainDaemon::unloaded, &app,
                     [&app, &espera] { terminaSemJanelas(app, espera); });
    daemonForm.Form_Load();

    daemon::MonitorChannel canal;
    if (!core::bEncerrar) {
        canal.escuta([] { daemon::TrayIcon::novoMonitor(); });
        if (pedeMonitor)
            daemon::TrayIcon::novoMonitor();
    }
    const int rc = app.exec();

    delete std::exchange(core::Ambiente, nullptr);
    platform::Dialogs::install(nullptr);
    return rc;
}
