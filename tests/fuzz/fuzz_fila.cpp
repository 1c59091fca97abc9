// The send queue's index file as the loader reads it: whatever the file
// holds (a sibling program wrote it, a disk damaged it), the loader answers
// a table of the records it could read and never crashes.

#include "FuzzSupport.h"

#include "publishing/FilaEnvio.h"
#include "publishing/RegistroFila.h"

#include <QDir>
#include <QFile>

using namespace zv;
using publishing::RegistroFila::kCampos;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::prepara();
    const QString pastaFila = fuzz::appData() + QStringLiteral("/ZorvelantaPrinter/queqe");
    const publishing::FilaEnvio fila(pastaFila, pastaFila + QStringLiteral("/files"));
    QDir().mkpath(pastaFila);
    {
        QFile indice(fila.arquivoIndice());
        fuzz::confere(indice.open(QIODevice::WriteOnly | QIODevice::Truncate), "the index file can be written");
        indice.write(fuzz::bytes(data, size));
    }

    int sincronizacoes = 0;
    const auto carga = fila.CarregaFila(
        [&sincronizacoes] {
            ++sincronizacoes;
            return true;
        },
        [](const QString& id) { return id == QStringLiteral("12") ? QStringLiteral("Alfa") : QString(); });

    fuzz::confere(!carga.erro, "a readable index file loads");
    fuzz::confere(!carga.tabela.isEmpty(), "a loaded queue has its spare row");
    fuzz::confere(sincronizacoes == (carga.tabela.size() > 1 ? 1 : 0),
                  "the lists are synchronised once when there are records, never without");
    for (const QStringList& linha : carga.tabela)
        fuzz::confere(linha.size() == kCampos, "every queue row has the eleven columns");
    for (const QString& celula : carga.tabela.last())
        fuzz::confere(celula.isEmpty(), "the queue table ends with an empty row");

    // Every record read can be written back and read again unchanged.
    for (qsizetype r = 0; r + 1 < carga.tabela.size(); ++r) {
        QStringList campos = carga.tabela[r];
        campos[0] = QStringLiteral("12");
        bool quebra = false;
        for (const QString& campo : campos)
            quebra = quebra || campo.contains(QLatin1Char('\r')) || campo.contains(QLatin1Char('\n'));
        const auto linha = publishing::RegistroFila::monta(campos);
        if (!linha || quebra)
            continue;
        const auto lida = publishing::RegistroFila::le(*linha);
        fuzz::confere(lida && *lida == campos, "a record written is read back as it was");
    }
    return 0;
}
