// The queue as a sender of its documents reads it: the records as written,
// turned back into a document record, and taken out one by one without
// touching the others.
#include "platform/Cp1252.h"
#include "publishing/EnviarDaFila.h"
#include "publishing/FilaEnvio.h"
#include "publishing/classEnviar.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <unistd.h>

using zv::publishing::classEnviar;
using zv::publishing::FilaEnvio;
namespace EnviarDaFila = zv::publishing::EnviarDaFila;

namespace {

// One company. The observation holds a non-ASCII Windows-1252 byte and "@|-" where CR LF was, and
// the notice field is "3" followed by two addresses.
const QByteArray kGuia = "12>@%file001>@%guia.pdf>@%0>@%Guia ICMS>@%11/03/2026>@%30/04/2026>@%"
                         "Pagar at\xe9@|-o dia 20>@%3a@x.com;b@y.com>@%1234,56>@%20/03/2026>@%";
// Two companies joined by "*", a non-ASCII title, and a notice field of "2" with no address.
const QByteArray kBalanco = "7*12>@%file002>@%Balan\xe7o.pdf>@%1>@%Balan\xe7o>@%>@%>@%>@%2>@%0>@%>@%";
const QByteArray kAviso = "7>@%file003>@%aviso.pdf>@%2>@%Aviso>@%>@%>@%>@%0>@%0>@%>@%";

class FilaEnvioTest : public ::testing::Test {
protected:
    zv::test::TempHome home;
    QString pastaFila = home.appData() + QStringLiteral("/ZorvelantaPrinter/queqe");
    // The copies folder is "files" inside the queue folder, which escreve relies on when it writes
    // the copies.
    FilaEnvio fila{pastaFila, pastaFila + QStringLiteral("/files")};

    // Writes the index as given and one copy per name, each holding its own name as content. Paths
    // are made relative because writeFile takes them from the temporary home.
    void escreve(const QByteArray& indice, const QStringList& copias = {"file001", "file002", "file003"})
    {
        home.writeFile(QStringLiteral("%1/zvmf.rlx").arg(relativa()), indice);
        for (const QString& c : copias)
            home.writeFile(QStringLiteral("%1/files/%2").arg(relativa(), c), c.toLatin1());
    }
    QString relativa() const { return QDir(home.path()).relativeFilePath(pastaFila); }
    QByteArray indice() const { return zv::test::readAll(fila.arquivoIndice()); }
    bool copiaExiste(const QString& c) const { return QFileInfo::exists(fila.caminhoCopia(c)); }
};

} // namespace

TEST_F(FilaEnvioTest, RemovingARecordKeepsEveryOtherLineByteForByteAndInOrder)
{
    struct Caso {
        const char* nome;
        QByteArray antes;
        QString copia;
        QByteArray depois;
    };
    // Each case removes one record. The other lines keep their own endings byte for byte, and an
    // unterminated last line stays unterminated. Removing the only record leaves an empty index
    // file rather than none.
    const Caso casos[] = {
        {"middle of three", kGuia + "\r\n" + kBalanco + "\r\n" + kAviso + "\r\n", "file002",
         kGuia + "\r\n" + kAviso + "\r\n"},
        {"first, LF-only neighbours kept as they are", kGuia + "\r\n" + kBalanco + "\n" + kAviso + "\n", "file001",
         kBalanco + "\n" + kAviso + "\n"},
        {"unterminated last line stays unterminated", kGuia + "\r\n" + kBalanco + "\r\n" + kAviso, "file001",
         kBalanco + "\r\n" + kAviso},
        {"the unterminated last line itself", kGuia + "\r\n" + kAviso, "file003", kGuia + "\r\n"},
        {"the only record", kAviso + "\r\n", "file003", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        escreve(caso.antes);
        QString mensagem;
        ASSERT_TRUE(fila.Remover(caso.copia, mensagem)) << mensagem.toStdString();
        EXPECT_EQ(indice(), caso.depois);
        // Only the removed record's copy is deleted, and the queue folder ends up holding the
        // index alone.
        EXPECT_FALSE(copiaExiste(caso.copia));
        for (const QString& outra : {QStringLiteral("file001"), QStringLiteral("file002"), QStringLiteral("file003")}) {
            if (outra != caso.copia) {
                EXPECT_TRUE(copiaExiste(outra)) << outra.toStdString();
            }
        }
        EXPECT_EQ(QDir(pastaFila).entryList(QDir::Files), QStringList{"zvmf.rlx"}) << "no temporary file is left";
    }
}

TEST_F(FilaEnvioTest, TheIndexIsReplacedWholeNeverWrittenInPlace)
{
    escreve(kGuia + "\r\n" + kBalanco + "\r\n");
    // A second name for the old index: a write in place would change what it
    // holds; a replacement leaves it the old file, whole.
    const QString antigo = pastaFila + QStringLiteral("/antigo.rlx");
    // A POSIX hard link gives the old index a second name. Had Remover overwritten the file in
    // place, this name would show the new contents; because it keeps the old ones, a new file must
    // have taken the index's name.
    ASSERT_EQ(::link(QFile::encodeName(fila.arquivoIndice()).constData(), QFile::encodeName(antigo).constData()), 0);
    QString mensagem;
    ASSERT_TRUE(fila.Remover(QStringLiteral("file001"), mensagem));
    EXPECT_EQ(zv::test::readAll(antigo), kGuia + "\r\n" + kBalanco + "\r\n");
    EXPECT_EQ(indice(), kBalanco + "\r\n");
}

TEST_F(FilaEnvioTest, RemovalIsRefusedAndChangesNothingWhenTheIndexIsDamagedOrTheRecordAbsent)
{
    struct Caso {
        const char* nome;
        QByteArray indice;
        QString copia;
        QString inicio;
    };
    const QByteArray curta = "12>@%file009>@%curta.pdf>@%1";
    const Caso casos[] = {
        {"a short line", kGuia + "\r\n" + curta + "\r\n" + kAviso + "\r\n", "file003",
         "A fila de envio tem linhas danificadas (linha 2"},
        {"an empty line before a record", kGuia + "\r\n\r\n" + kAviso + "\r\n", "file001",
         "A fila de envio tem linhas danificadas (linha 2"},
        {"a record that is not there", kGuia + "\r\n", "file007", "O documento não está mais na fila"},
        {"a name that is no copy", kGuia + "\r\n", "../zvmf.rlx", "O documento não está mais na fila"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        escreve(caso.indice);
        QString mensagem;
        EXPECT_FALSE(fila.Remover(caso.copia, mensagem));
        EXPECT_TRUE(mensagem.startsWith(caso.inicio)) << mensagem.toStdString();
        EXPECT_EQ(indice(), caso.indice);
        EXPECT_TRUE(copiaExiste(QStringLiteral("file001")));
        EXPECT_TRUE(copiaExiste(QStringLiteral("file003")));
    }
    // With no index at all, removal fails and does not create one.
    QFile::remove(fila.arquivoIndice());
    QString mensagem;
    EXPECT_FALSE(fila.Remover(QStringLiteral("file001"), mensagem));
    EXPECT_FALSE(QFileInfo::exists(fila.arquivoIndice()));
    EXPECT_TRUE(copiaExiste(QStringLiteral("file001")));
}

TEST_F(FilaEnvioTest, RecordsAreReadAsWrittenWithDamagedLinesCounted)
{
    escreve(kGuia + "\r\n" + "lixo\r\n" + kBalanco + "\n\r\n");
    const FilaEnvio::Leitura leitura = fila.LeRegistros();
    EXPECT_FALSE(leitura.erro);
    ASSERT_EQ(leitura.registros.size(), 2);
    EXPECT_EQ(leitura.registros[0][0], QStringLiteral("12"));
    // Fields come back as written, so the companies stay "7*12", and the title is decoded from
    // Windows-1252.
    EXPECT_EQ(leitura.registros[1][0], QStringLiteral("7*12"));
    EXPECT_EQ(leitura.registros[1][2], QStringLiteral("Balanço.pdf"));
    EXPECT_EQ(leitura.danificadas, QList<int>{2});
    QFile::remove(fila.arquivoIndice());
    // A missing index is reported through erro.
    EXPECT_TRUE(fila.LeRegistros().erro);
}

TEST_F(FilaEnvioTest, AQueuedRecordBecomesTheDocumentRecordAgain)
{
    escreve(kGuia + "\r\n" + kBalanco + "\r\n" + kAviso + "\r\n");
    const auto registros = fila.LeRegistros().registros;
    classEnviar e;
    e.Inicia(QDate(2026, 3, 10));

    // preenche turns a record back into the document. The value's decimal comma reads as 1234.56,
    // "@|-" becomes CR LF, and the notice field comes back whole, prefix included.
    EnviarDaFila::preenche(e, registros[0]);
    EXPECT_EQ(e.Empresas(), QStringLiteral("12"));
    EXPECT_EQ(e.TipoArquivo(), 0);
    EXPECT_EQ(e.Descricao(), QStringLiteral("Guia ICMS"));
    EXPECT_EQ(e.Ativacao(), QStringLiteral("11/03/2026"));
    EXPECT_EQ(e.Expiracao(), QStringLiteral("30/04/2026"));
    EXPECT_EQ(e.Vencimento(), QStringLiteral("20/03/2026"));
    EXPECT_DOUBLE_EQ(e.Valor(), 1234.56);
    EXPECT_EQ(e.Observacao(), QStringLiteral("Pagar até\r\no dia 20"));
    EXPECT_EQ(e.Emails(), QStringLiteral("3a@x.com;b@y.com"));
    QString controle;
    // The refilled document validates again.
    e.Validar(QStringLiteral("guia.pdf"), QStringLiteral("7"), controle);
    EXPECT_TRUE(e.Validado());

    // The next document starts afresh: its companies, its notices.
    EnviarDaFila::preenche(e, registros[1]);
    EXPECT_EQ(e.Empresas(), QStringLiteral("7*12"));
    EXPECT_EQ(e.Emails(), QStringLiteral("2"));
    // Notice fields "2" and "0" come through as written even with no address, and the value
    // returns to 0.
    EnviarDaFila::preenche(e, registros[2]);
    EXPECT_EQ(e.Empresas(), QStringLiteral("7"));
    EXPECT_EQ(e.Emails(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(e.Valor(), 0);

    // Companies as the sibling programs write them, and pieces that are no ID.
    EXPECT_EQ(EnviarDaFila::clientes(QStringLiteral("12@|-7")), (QList<qint32>{12, 7}));
    EXPECT_EQ(EnviarDaFila::clientes(QStringLiteral("12*x*")), (QList<qint32>{12}));
}
