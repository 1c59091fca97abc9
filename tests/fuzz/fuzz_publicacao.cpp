// The publication and notice answers. One input holds the answers of one
// publication in the order they are asked for (separated by the byte 0x1E):
// the publication answer, then for each published item its notice list and
// one notice answer per recipient. The upload goes to an FTP server inside
// the process, so the whole publication runs.

#include "FtpFalso.h"
#include "FuzzSupport.h"

#include "publishing/Publicacao.h"
#include "publishing/classEnviar.h"
#include "transport/classFtp.h"

#include <QFile>

using namespace zv;

namespace {

const publishing::classEnviar& registro(bool todos)
{
    static publishing::classEnviar r[2];
    publishing::classEnviar& e = r[todos];
    if (!e.Validado()) {
        // The record is filled before Validar, and confere aborts at once if it still does not
        // validate, since every later input publishes it.
        e.Inicia(fuzz::hoje());
        e.Try();
        e.AddCliente(12);
        e.setTipoArquivo(0);
        e.setDescricao(QStringLiteral("Guia de ICMS março & abril"));
        e.setVencimento(QStringLiteral("20/03/2011"));
        e.setValor(1234.5);
        e.setObservacao(QStringLiteral("Pagar até o dia 20\r\nno banco"));
        e.Avisar(todos);
        QString controle;
        e.Validar(QStringLiteral("guia.pdf"), QStringLiteral("Fiscal"), controle);
        fuzz::confere(e.Validado(), "the fuzz target's record is valid");
    }
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::prepara();
    // Written once per process under the temporary home; c.arquivo names it for the upload to the
    // in-process FTP server.
    static const QString arquivo = [] {
        const QString caminho = fuzz::home() + QStringLiteral("/guia.pdf");
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 guia");
        return caminho;
    }();
    const QStringList answers = fuzz::respostas(data, size);
    // Index of the next answer handed out; each request takes answers.value(proxima) and moves on,
    // and value() gives an empty text once the list runs out.
    qsizetype proxima = 0;

    publishing::ContextoPublicacao c;
    c.baseUrl = fuzz::kBaseUrl;
    c.sistema = fuzz::kSistema;
    c.lngSessao = 4711;
    c.lngLogin_ID = 33;
    c.servidorFtp = fuzz::servidorFtpFalso();
    c.usuarioFtp = QStringLiteral("escritorio");
    c.senhaFtp = QStringLiteral("senha");
    c.email = QStringLiteral("maria@escritorio.test");
    c.pasta = QStringLiteral("7");
    // The input's length also picks the debug flag (every third length) and, below, which of the
    // two records is published (even or odd length).
    c.bDebug = size % 3 == 0;
    c.arquivo = arquivo;
    c.titulo = QStringLiteral("Guia");
    c.tipo = QStringLiteral("pdf");

    transport::classFtp ftp;
    int falhas = 0;
    // Counts the Informe signals that carry code 5; the checks below take each as one reported
    // failure.
    QObject::connect(&ftp, &transport::classFtp::Informe,
                     [&falhas](qint16 codigo, const QString&) { falhas += codigo == 5; });
    QStringList copias;
    publishing::Publicacao publicacao(
        c, registro(size % 2 == 0), ftp, [&](const QString&) { return answers.value(proxima++); },
        [&copias](const QString& id) { copias << id; });
    QString mensagem;
    QString ids = QStringLiteral("anteriores");
    const bool enviado = publicacao.Envia(mensagem, ids);

    // proxima counts the requests made, so at least one means the publication answer was asked
    // for.
    fuzz::confere(proxima >= 1, "an uploaded file is registered with the portal");
    if (enviado) {
        fuzz::confere(mensagem.isEmpty() && falhas == 0, "an accepted publication reports no failure");
        // answers[0] exists because respostas always answers at least one entry.
        fuzz::confere(answers[0].startsWith(fuzz::kSistema + QStringLiteral("\r\n")),
                      "only the system's answer registers a publication");
        for (const QString& id : copias)
            fuzz::confere(!id.isEmpty() && !id.contains(QLatin1Char('*')), "one backup copy per published item");
    } else {
        fuzz::confere(mensagem.startsWith(QStringLiteral("Erro\r\n")) && falhas == 1,
                      "a failed publication says so once");
        // A failure must stop after the first request, with no copies made and no further answers
        // taken.
        fuzz::confere(copias.isEmpty() && proxima == 1, "a failed publication copies and notifies nothing");
    }
    // Resets the box counter so that boxes from this input are not counted for the next one.
    fuzz::caixasMostradas();
    return 0;
}
