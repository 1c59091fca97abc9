// The consultation answer, read into the result table by the query object
// and made ready for the grid row by row.

#include "FuzzSupport.h"

#include "consultation/GradeConsulta.h"
#include "consultation/classConsultar.h"

#include <QDir>

using namespace zv;
using consultation::kColunasConsulta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::prepara();
    // The initialiser of a static runs once per process, so the folder and its file are made on
    // the first input only and kept for every later one.
    static const QString pastaBackup = [] {
        const QString pasta = fuzz::appData() + QStringLiteral("/ZorvelantaPrinter/back");
        QDir().mkpath(pasta);
        // One document with a local copy, so that "Sim" is reachable.
        QFile copia(pasta + QStringLiteral("/900"));
        // Opening for writing creates the file empty; it is closed when copia leaves the lambda.
        copia.open(QIODevice::WriteOnly);
        return pasta;
    }();
    const QString answer = fuzz::resposta(data, size);

    consultation::classConsultar consulta;
    consulta.GetPar(fuzz::kBaseUrl, 4711, 33, fuzz::kSistema, QStringLiteral("101*102"),
                    fuzz::appData() + QStringLiteral("/ZorvelantaPrinter/"));
    // Every request the query makes gets the same fuzz answer, whatever URL it asks for.
    consulta.setRequisicao([&answer](const QString&) { return answer; });
    consulta.setPastaBackup(pastaBackup);
    qint16 retorno = -1;
    qint32 soma = -1;
    // The input's length picks the last flag, so even and odd lengths run both paths of Filtrar
    // over the same kind of answer.
    consulta.Filtrar(retorno, soma, size % 2 == 0);

    fuzz::confere(answer.startsWith(fuzz::kSistema) || !consulta.Erro().isEmpty(),
                  "an answer not from the system is an error");
    if (consulta.Erro().isEmpty())
        fuzz::confere(retorno > 0, "a consultation without error found documents");
    consultation::TabelaConsulta tabela = consulta.Consulta();
    for (QStringList& linha : tabela) {
        fuzz::confere(linha.size() == kColunasConsulta, "every row has the 18 columns");
        const QString local = linha[consultation::Coluna::Local];
        fuzz::confere(local.isEmpty() || local == QStringLiteral("Sim") || local == QStringLiteral("Não"),
                      "the local column says Sim or Não");
        // linhaDaGrade reports failures through this pointer; starting from 0 lets the check catch
        // a count driven below zero.
        int falhas = 0;
        const QStringList grade = consultation::linhaDaGrade(linha, &falhas);
        fuzz::confere(grade.size() == consultation::kColunasGrade, "every grid row has its 18 texts");
        fuzz::confere(falhas >= 0, "a count of failures is not negative");
    }
    return 0;
}
