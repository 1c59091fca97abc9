// The largest consultation answer (32767 documents) from its bytes to a
// filled grid model: the text as the request hands it over, the query's
// reading into the result table, the window taking it, the fill of the model.
// The whole path beside its floor (a copy of the same bytes split into
// records and fields), medians, and the memory it grows by and keeps.
//
//   bench_consulta [rounds]
#include "consultation/DevolveMemoria.h"
#include "consultation/ModeloConsulta.h"
#include "consultation/classConsultar.h"
#include "platform/Cp1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#include <utility>
#include <vector>

#include "MedianFloor.h"

using namespace zv;

namespace {

const QString kSistema = QStringLiteral("Zorvelanta Printer");
constexpr int kDocumentos = 32767;

QByteArray respostaGrande()
{
    QByteArray corpo = platform::toCp1252(kSistema) + "\r\n";
    corpo.reserve(kDocumentos * 200);
    for (int i = 0; i < kDocumentos; ++i) {
        if (i > 0)
            corpo += "<!#";
        const QByteArray id = QByteArray::number(100000 + i);
        corpo += "Cliente Exemplo Ltda " + QByteArray::number(i % 400) + ">@%P>@%" + id
            + ">@%Guia de recolhimento de impostos>@%guia_" + id + ".pdf>@%" + QByteArray::number(1000 + (i % 5000) * 7)
            + ">@%DARF>@%A>@%17/03/2011 10:00:00>@%" + (i % 3 ? QByteArray("18/03/2011 09:12:00") : QByteArray())
            + ">@%>@%Usu\xe1rio " + QByteArray::number(i % 20) + ">@%>@%30/04/2011>@%31/03/2011>@%1234.5>@%";
    }
    corpo += "\r\n" + QByteArray::number(kDocumentos) + "\r\n";
    return corpo;
}

long picoKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// The resident memory now, in MB.
double residenteMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong() / 1024.0;
    return -1;
}

// The floor: a copy of the bytes split into records and their fields.
qsizetype copiaEDivide(const QByteArray& bytes)
{
    const QByteArray copia(bytes.constData(), bytes.size());
    QList<QList<QByteArray>> registros;
    qsizetype inicio = 0;
    while (inicio <= copia.size()) {
        qsizetype fim = copia.indexOf("<!#", inicio);
        if (fim < 0)
            fim = copia.size();
        QList<QByteArray> campos;
        qsizetype c = inicio;
        while (c < fim) {
            qsizetype f = copia.indexOf(">@%", c);
            if (f < 0 || f > fim)
                f = fim;
            campos << copia.mid(c, f - c);
            c = f + 3;
        }
        registros << campos;
        inicio = fim + 3;
    }
    return registros.size();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir pasta;
    QDir().mkpath(pasta.filePath(QStringLiteral("Back")));
    const QByteArray bytes = respostaGrande();
    std::printf("answer: %d documents, %.1f MB\n", kDocumentos, bytes.size() / 1048576.0);

    std::vector<double> caminho, piso, crescimento, retido;
    for (int r = 0; r < rodadas; ++r) {
        const double antes = residenteMb();
        double cheio = 0;
        qint64 tTexto = 0, tLeitura = 0, tGrade = 0;
        int linhas = 0;
        QString erro;
        caminho.push_back(bench::millis([&] {
            QElapsedTimer passo;
            passo.start();
            QString texto = platform::fromCp1252(bytes);
            tTexto = passo.restart();

            consultation::classConsultar consulta;
            consulta.GetPar(QStringLiteral("http://127.0.0.1/"), 1, 1, kSistema, {}, pasta.path() + QLatin1Char('/'));
            consulta.setPastaBackup(pasta.filePath(QStringLiteral("Back")));
            // The request hands its answer over and keeps nothing of it.
            consulta.setRequisicao([&texto](const QString&) { return std::exchange(texto, {}); });
            qint16 retorno = 0;
            qint32 soma = 0;
            consulta.Filtrar(retorno, soma, false);
            tLeitura = passo.restart();

            // The window takes the query's table and fills its grid's model.
            consultation::TabelaConsulta tabela = consulta.entregaTabela();
            consultation::ModeloConsulta modelo;
            modelo.CarregaConsulta(tabela);
            tGrade = passo.restart();
            linhas = modelo.rowCount();
            erro = consulta.Erro();
            cheio = residenteMb();
        }));
        crescimento.push_back(cheio - antes);
        // What the window does as it closes.
        consultation::devolveMemoriaLivre();
        retido.push_back(residenteMb() - antes);
        volatile qsizetype registros = 0;
        piso.push_back(bench::millis([&] { registros = copiaEDivide(bytes); }));
        std::printf("round %d: %d grid rows%s; text %lld ms, query %lld ms, table+model %lld ms; memory +%.1f MB "
                    "filled, +%.1f MB after\n",
                    r + 1, linhas, erro.isEmpty() ? "" : qPrintable(QStringLiteral(" (") + erro + ")"), tTexto,
                    tLeitura, tGrade, crescimento.back(), retido.back());
    }
    bench::print("consultation, 32,767 documents", {bench::median(caminho), bench::median(piso)}, rodadas, 8.0,
                 "copy+split");
    // The first round starts from a process that never held a table; later
    // ones reuse what the allocator kept.
    std::printf("%-40s %.1f MB while filled, %.1f MB kept after (first round; targets <= 40 MB, <= 10 MB); "
                "peak %.1f MB\n",
                "  memory growth", crescimento.front(), retido.front(), picoKb() / 1024.0);
    return 0;
}
