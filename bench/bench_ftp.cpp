// The upload of a 200 MB file to the loopback FTP server (the tests' real
// pyftpdlib) with the upload object, beside `curl -T` sending the same file
// to the same server. Also checks what the window sees meanwhile: one
// progress report per 100 bytes, in order, and the longest time the pending
// window events waited (a 5 ms timer's longest gap).
//
//   bench_ftp [rounds] [megabytes]   (default 3 rounds of 200 MB)
#include "platform/DialogService.h"
#include "support/FtpServer.h"
#include "transport/classFtp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

#include "MedianFloor.h"

namespace {

// One progress report is expected per 100 bytes plus one: 200,000,000 bytes give 2,000,001
// reports.
constexpr qint64 kBloco = 100;

// Filled by the progress and timer handlers and reset at the start of each upload.
struct Observacao {
    qint64 eventos = 0;
    bool emOrdem = true;
    qint32 ultimo = 0;
    double maiorPausaMs = 0;
    bool transmitindo = false; // from the first progress report to the last
};

// Writes 1 MiB blocks of a repeating 21-character pattern and cuts the last one to fit:
// 200,000,000 bytes are 190 full blocks (199,229,440 bytes) and a tail of 770,560; false if the
// open or any write fails.
bool escreveArquivo(const QString& caminho, qint64 tamanho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray bloco(1 << 20, '\0');
    for (int i = 0; i < bloco.size(); ++i)
        bloco[i] = char("%PDF-1.4 Zorvelanta\r\n"[i % 21]);
    for (qint64 escrito = 0; escrito < tamanho; escrito += bloco.size())
        if (f.write(bloco.constData(), std::min<qint64>(bloco.size(), tamanho - escrito)) < 0)
            return false;
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const qint64 megas = argc > 2 ? std::max(1, atoi(argv[2])) : 200;
    // Megabytes here are decimal, so 200 gives 200,000,000 bytes, the figure both the report count
    // and the remote size check use.
    const qint64 tamanho = megas * 1000 * 1000;
    zv::platform::ScriptedDialogs dialogos;

    zv::test::FtpServer servidor;
    if (!servidor.started()) {
        std::fprintf(stderr, "servidor FTP não iniciou: %s\n", qPrintable(servidor.output()));
        return 1;
    }
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("grande.pdf"));
    if (!escreveArquivo(arquivo, tamanho)) {
        std::fprintf(stderr, "não foi possível escrever %s\n", qPrintable(arquivo));
        return 1;
    }
    // The path where the server stores the upload, used to check its size and to delete it between
    // rounds.
    const QString remoto = servidor.root() + QStringLiteral("/grande.pdf");

    Observacao obs;
    zv::transport::classFtp ftp;
    QElapsedTimer desdeTique;
    // The first report starts `desdeTique`; `transmitindo` stays true while fewer bytes than the
    // total have been sent and turns false with the last report.
    QObject::connect(&ftp, &zv::transport::classFtp::Progresso, [&](qint32 enviados, qint32 total) {
        if (++obs.eventos == 1)
            desdeTique.start();
        obs.transmitindo = enviados < total;
        obs.emOrdem = obs.emOrdem && enviados >= obs.ultimo;
        obs.ultimo = enviados;
    });
    // Each 5 ms tick records the time since the last one while sending is under way; a gap far
    // above 5 ms means the event loop was held that long.
    QTimer tique;
    tique.setInterval(5);
    QObject::connect(&tique, &QTimer::timeout, [&] {
        if (obs.transmitindo)
            obs.maiorPausaMs = std::max(obs.maiorPausaMs, desdeTique.nsecsElapsed() / 1e6);
        desdeTique.restart();
    });

    bool tudoCerto = true;
    // `tudoCerto` only ever loses truth through &=, so a single bad round fails the whole run.
    const auto envia = [&] {
        obs = {};
        tique.start();
        tudoCerto &= ftp.Transmite(servidor.address(), servidor.user(), servidor.password(), arquivo, QString());
        tique.stop();
        tudoCerto &= QFile(remoto).size() == tamanho;
        tudoCerto &= obs.emOrdem && obs.eventos == tamanho / kBloco + 1;
    };
    const auto curlT = [&] {
        // --noproxy "*" bypasses any proxy and --disable-epsv makes curl use PASV; the check needs
        // exit code 0 and the full size on the server.
        const int saida = QProcess::execute(
            QStringLiteral("curl"),
            {QStringLiteral("-s"), QStringLiteral("--noproxy"), QStringLiteral("*"), QStringLiteral("--disable-epsv"),
             QStringLiteral("--user"), servidor.user() + QLatin1Char(':') + servidor.password(), QStringLiteral("-T"),
             arquivo, QStringLiteral("ftp://%1/grande.pdf").arg(servidor.address())});
        tudoCerto &= saida == 0 && QFile(remoto).size() == tamanho;
    };
    const auto apagaRemoto = [&](int) { QFile::remove(remoto); };

    std::vector<double> envio, piso;
    for (int r = 0; r < rodadas; ++r) {
        // The remote file is deleted before each upload, so each size check sees only that round's
        // file.
        apagaRemoto(r);
        envio.push_back(bench::millis(envia));
        std::printf("round %d: %lld progress reports%s, longest wait of window events while sending %.1f ms\n", r + 1,
                    static_cast<long long>(obs.eventos), obs.emOrdem ? " in order" : " OUT OF ORDER", obs.maiorPausaMs);
        apagaRemoto(r);
        piso.push_back(bench::millis(curlT));
    }
    apagaRemoto(0);
    if (!tudoCerto) {
        std::fprintf(stderr, "falha: um envio não chegou inteiro ou os avisos não conferem\n%s\n",
                     qPrintable(servidor.output().right(2000)));
        return 1;
    }
    char nome[64];
    std::snprintf(nome, sizeof nome, "FTP upload, %lld MB", static_cast<long long>(megas));
    // Only wall medians are given, so the CPU fields keep -1 and print skips the CPU line.
    bench::print(nome, {bench::median(envio), bench::median(piso)}, rodadas, 3.0, "curl -T");
    return 0;
}
