// A portal that takes the connection and never answers, under the Monitor's
// session poll (Logado every 5 seconds, the first at once, as the window
// does), while another program's new session waits to be confirmed. Prints
// every request, the longest time the event loop was held and the share of
// the time it was held.
//
//   bench_portal_silencioso [seconds, default 600]
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/classAmbiente.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zv;

namespace {

// A socket that listens and never accepts: the system completes the
// connection, and no byte ever comes back.
int portalMudo(quint16& porta)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&endereco), tamanho) != 0 || ::listen(fd, 64) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0)
        return -1;
    porta = ntohs(endereco.sin_port);
    return fd;
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    const int segundos = argc > 1 ? QByteArray(argv[1]).toInt() : 600;
    quint16 porta = 0;
    const int fd = portalMudo(porta);
    if (fd < 0) {
        std::perror("socket");
        return 1;
    }
    qputenv("ZORVELANTA_PORTAL", QByteArrayLiteral("http://127.0.0.1:") + QByteArray::number(porta) + '/');

    core::Ambiente = new core::classAmbiente();
    core::Ambiente->Inicia(true, QString());
    core::Settings::write(core::Secao::Autenticacao, QStringLiteral("Sessao"), QStringLiteral("900"));
    core::Settings::write(core::Secao::Autenticacao, QStringLiteral("Login_ID"), QStringLiteral("55"));

    QElapsedTimer relogio;
    relogio.start();
    qint64 ultimoPulso = 0, maiorParada = 0, parado = 0;
    int pedidos = 0;
    QTimer pulso;
    pulso.setInterval(10);
    QObject::connect(&pulso, &QTimer::timeout, [&] {
        const qint64 agora = relogio.elapsed();
        const qint64 intervalo = agora - ultimoPulso;
        if (intervalo > 200) {
            parado += intervalo;
            maiorParada = std::max(maiorParada, intervalo);
        }
        ultimoPulso = agora;
    });
    const auto verifica = [&] {
        const QString antes = core::Ambiente->UltimaURL;
        const qint64 inicio = relogio.elapsed();
        core::Ambiente->UltimaURL.clear();
        core::Ambiente->Logado();
        if (!core::Ambiente->UltimaURL.isEmpty()) {
            ++pedidos;
            std::printf("%7.1f s  request held the loop %.1f s\n", inicio / 1000.0,
                        (relogio.elapsed() - inicio) / 1000.0);
            std::fflush(stdout);
        } else {
            core::Ambiente->UltimaURL = antes;
        }
    };
    QTimer poll;
    poll.setInterval(5000);
    QObject::connect(&poll, &QTimer::timeout, verifica);
    QTimer::singleShot(0, verifica);
    pulso.start();
    poll.start();
    QTimer::singleShot(segundos * 1000, &app, &QCoreApplication::quit);
    app.exec();

    const double total = relogio.elapsed() / 1000.0;
    std::printf("over %.0f s: %d requests, longest freeze %.1f s, frozen %.0f%% of the time\n", total, pedidos,
                maiorParada / 1000.0, 100.0 * parado / 1000.0 / total);
    delete std::exchange(core::Ambiente, nullptr);
    ::close(fd);
    return 0;
}
