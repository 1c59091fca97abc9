// Send queue figures: the time to queue documents one by one as the queue
// grows towards its 999 copies, and the time to load the whole queue with
// the environment's client lookup over 20,000 clients, beside the same load
// over 50 clients.
//
//   bench_fila [documents]   (default 999)
#include "platform/Clock.h"
#include "publishing/FilaEnvio.h"
#include "publishing/NomesClientes.h"
#include "publishing/RegistroFila.h"
#include "publishing/classEnviar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "MedianFloor.h"

using zv::publishing::FilaEnvio;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The argument is clamped to 1..999: "5000" gives 999, while "0" or a non-number (atoi gives
    // 0) gives 1.
    const int total = argc > 1 ? std::max(1, std::min(999, atoi(argv[1]))) : 999;
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("documento.pdf"));
    {
        // The inner scope closes the file, so its 64 KiB are written before the first queueing
        // reads it.
        QFile f(doc);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(64 * 1024, 'x'));
    }
    // One send is prepared here, for client 12, and every Enfileirar below queues this same send.
    zv::publishing::classEnviar enviar;
    enviar.Inicia(QDate::currentDate());
    enviar.Try();
    enviar.AddCliente(12);
    enviar.setTipoArquivo(1);
    enviar.setDescricao(QStringLiteral("Relatório mensal de apuração"));
    enviar.setObservacao(QStringLiteral("Linha um\r\nLinha dois"));
    QString controle;
    enviar.Validar(QStringLiteral("documento.pdf"), QStringLiteral("Fiscal"), controle);

    // The queue folder and its files folder both live inside the temporary directory.
    FilaEnvio fila(dir.filePath(QStringLiteral("queqe")), dir.filePath(QStringLiteral("queqe/files")));
    QElapsedTimer t;
    qint64 primeiros = 0, ultimos = 0;
    t.start();
    // The first and last ten calls are summed apart, so their means show whether queueing slows as
    // the queue grows.
    for (int i = 1; i <= total; ++i) {
        QElapsedTimer um;
        um.start();
        QString arquivo, msg;
        // The first failed queueing prints its message and ends the run with 1.
        if (!fila.Enfileirar({enviar, {}, {}}, {QString(), doc}, arquivo, msg)) {
            std::printf("queueing %d failed: %s\n", i, qPrintable(msg));
            return 1;
        }
        if (i <= 10)
            primeiros += um.nsecsElapsed();
        if (i > total - 10)
            ultimos += um.nsecsElapsed();
    }
    const qint64 todos = t.elapsed();
    std::printf("queued %d documents of 64 KiB in %lld ms\n", total, static_cast<long long>(todos));
    // Nanoseconds are divided by ten and then by 1e6: a 25,000,000 ns sum gives a mean of 2.5 ms.
    std::printf("  mean of the first 10: %.2f ms, of the last 10: %.2f ms\n", primeiros / 10 / 1e6, ultimos / 10 / 1e6);

    // The records' client (12) is the last row of either table, as far as
    // a search from the top can be.
    const auto clientes = [](int quantos) {
        zv::publishing::Tabela tabela;
        // Rows count down from `quantos`, with 1 and 12 swapped; for 50 that is 50..13, then 1,
        // 11..2, and 12 last.
        for (int i = quantos; i >= 1; --i)
            tabela << QStringList{QString(),
                                  QString::number(i == 1        ? 12
                                                      : i == 12 ? 1
                                                                : i),
                                  QStringLiteral("1"), QStringLiteral("Cliente %1 Ltda").arg(i)};
        return tabela;
    };
    const zv::publishing::Tabela muitos = clientes(20000);
    const zv::publishing::Tabela poucos = clientes(50);
    qsizetype linhas = 0;
    QString nome;
    const auto carrega = [&](const zv::publishing::Tabela& tabela) {
        // Each load builds its client lookup from the given table, so the two runs differ only in
        // the table's size.
        const auto carga = fila.CarregaFila([] { return true; }, zv::publishing::NomesClientes::porCarga(tabela));
        linhas = carga.tabela.size();
        // QList::value gives an empty string when the table or that row is too short, so an empty
        // result prints blank instead of failing.
        nome = carga.tabela.value(0).value(zv::publishing::RegistroFila::Empresas);
    };
    // The 50-client load is the floor, so the ratio shows what 20,000 clients add to the same
    // 999-record load.
    const int voltas = 21;
    const bench::Figure carga = bench::alternate(
        voltas, [&] { carrega(muitos); }, [&] { carrega(poucos); });
    std::printf("loaded %lld records (client shown: %s)\n", static_cast<long long>(linhas - 1), qPrintable(nome));
    bench::print("CarregaFila, 999 records, 20,000 clients", carga, voltas, 2.0, "50 clients");
    return 0;
}
