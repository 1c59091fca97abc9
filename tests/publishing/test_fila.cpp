/*
 * Tests FilaEnvio, the on-disk queue of documents waiting to be sent. Enfileirar copies each file
 * into the copies folder as fileNNN and appends one index line per file, and CarregaFila reads the
 * index back into a table for display. Each index line holds eleven fields, each followed by
 * ">@%", ends with CR LF and is encoded in Windows-1252. The fixture pins the clock and builds a
 * validated classEnviar that every queueing reuses. carrega counts the synchronisation callback's
 * runs and maps company 12 to a name.
 */
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "publishing/FilaEnvio.h"
#include "publishing/classEnviar.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using zv::publishing::classEnviar;
using zv::publishing::FilaEnvio;

namespace {

const QDate kHoje(2026, 3, 10);

class FilaTest : public ::testing::Test {
protected:
    zv::test::TempHome home;
    QString pastaFila, pastaCopias;
    std::unique_ptr<FilaEnvio> fila;
    classEnviar enviar;
    int sincronizacoes = 0;

    void SetUp() override
    {
        // Pins the clock, so everything that reads the current time sees the same day and time on
        // every run.
        zv::platform::Clock::set([] { return QDateTime(kHoje, QTime(9, 30)); });
        pastaFila = home.appData() + QStringLiteral("/ZorvelantaPrinter/queqe");
        pastaCopias = pastaFila + QStringLiteral("/files");
        fila = std::make_unique<FilaEnvio>(pastaFila, pastaCopias);
        enviar.Inicia(kHoje);
        enviar.Try();
        enviar.AddCliente(12);
        enviar.setTipoArquivo(0);
        enviar.setDescricao(QStringLiteral("Guia de ICMS março"));
        enviar.setAtivacao(QStringLiteral("11/03/2026"));
        enviar.setExpiracao(QStringLiteral("30/04/2026"));
        enviar.setVencimento(QStringLiteral("20/03/2026"));
        enviar.setValor(1234.56);
        enviar.setObservacao(QStringLiteral("Pagar até o dia 20\r\nno banco"));
        enviar.Avisar(false, QStringLiteral("a@x.com"));
        QString controle;
        // SetUp asserts validation, so every test starts from a document that can be queued.
        enviar.Validar(QStringLiteral("guia.pdf"), QStringLiteral("Fiscal"), controle);
        ASSERT_TRUE(enviar.Validado());
    }

    QString documento(const QString& nome, const QByteArray& conteudo = "%PDF-1.4 doc") const
    {
        return home.writeFile(QStringLiteral("docs/") + nome, conteudo);
    }
    // Every caller leaves the first element of arquivos empty. Empty entries are skipped, and each
    // other path becomes one record sharing the same metadata, with arquivo set to the last path
    // queued.
    bool enfileira(const QStringList& arquivos, const QString& titulo, const QString& tipo, QString& arquivo,
                   QString& msg) const
    {
        return fila->Enfileirar({enviar, titulo, tipo}, arquivos, arquivo, msg);
    }
    QStringList copias() const { return QDir(pastaCopias).entryList(QDir::Files, QDir::Name); }
    QByteArray indice() const { return zv::test::readAll(fila->arquivoIndice()); }
    void escreveIndice(const QByteArray& bytes) const
    {
        QDir().mkpath(pastaFila);
        QFile f(fila->arquivoIndice());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The first callback stands for synchronising the reference lists and runs only when the index
    // holds records. The second turns a company ID into a display name, and gives an empty name
    // for unknown IDs.
    FilaEnvio::Carga carrega(bool sincronizaOk = true)
    {
        return fila->CarregaFila(
            [this, sincronizaOk] {
                ++sincronizacoes;
                return sincronizaOk;
            },
            [](const QString& id) { return id == QLatin1String("12") ? QStringLiteral("Alfa Comércio") : QString(); });
    }
};

TEST_F(FilaTest, FirstQueueingCreatesTheFoldersAndWritesOneCp1252Line)
{
    const QString doc = documento(QStringLiteral("guia.pdf"), "conteudo binario \x01\xff");
    QString arquivo, msg = QStringLiteral("antiga");
    ASSERT_TRUE(enfileira({QString(), doc}, QStringLiteral("Balanço"), QStringLiteral("pdf"), arquivo, msg));
    EXPECT_EQ(msg, QString()) << "each entry starts with an empty message";
    EXPECT_EQ(arquivo, doc);
    EXPECT_EQ(copias(), QStringList{QStringLiteral("file001")});
    EXPECT_EQ(zv::test::readAll(pastaCopias + QStringLiteral("/file001")), QByteArray("conteudo binario \x01\xff"));
    // Fields in order: companies, copy name, title plus type, file type, description, activation,
    // expiration, observation with CR LF turned into "@|-", the notice field as Avisar left it,
    // the value with a decimal comma, and the due date, each ending in ">@%".
    const QString esperado = QStringLiteral("12>@%file001>@%Balanço.pdf>@%0>@%Guia de ICMS março>@%11/03/2026>@%"
                                            "30/04/2026>@%Pagar até o dia 20@|-no banco>@%3a@x.com>@%1234,56>@%"
                                            "20/03/2026>@%\r\n");
    EXPECT_EQ(indice(), zv::platform::toCp1252(esperado));
    // The single-byte form of the title shows the index is not written as UTF-8.
    EXPECT_TRUE(indice().contains("Balan\xe7o")) << "written in Windows-1252, not UTF-8";
}

TEST_F(FilaTest, CopyNumberFollowsTheCopiesPresent)
{
    struct Caso {
        const char* nome;
        QStringList presentes;
        bool comIndice;
        QStringList depois; // the copies folder after queueing one file
    };
    // The next copy number is the largest trailing number among names in the copies folder plus
    // one. So file010 gives file011, and notes.txt is ignored, while x.123 counts as 123 and gives
    // file124. Without an index the folder is cleared and numbering restarts at file001.
    const Caso casos[] = {
        {"numbered and stray", {"file004", "file010", "notes.txt"}, true, {"file004", "file010", "file011"}},
        {"copies without index", {"file004", "file010", "notes.txt"}, false, {"file001"}},
        {"name ending in digits", {"x.123"}, true, {"file124", "x.123"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty queue folder, so no case sees another case's copies.
        QDir(pastaFila).removeRecursively();
        QDir().mkpath(pastaCopias);
        for (const QString& nome : c.presentes)
            home.writeFile(QDir(home.path()).relativeFilePath(pastaCopias + QLatin1Char('/') + nome), "old");
        if (c.comIndice)
            escreveIndice("");
        QString arquivo, msg;
        ASSERT_TRUE(enfileira({QString(), documento(QStringLiteral("a.pdf"))}, {}, {}, arquivo, msg))
            << msg.toStdString();
        EXPECT_EQ(copias(), c.depois);
        // Whatever was there before, the index ends with exactly one record.
        EXPECT_EQ(indice().count("\r\n"), 1);
    }
}

TEST_F(FilaTest, TwoFilesShareTheMetadataAndTheLastOneIsCurrent)
{
    const QString a = documento(QStringLiteral("nota fiscal.pdf"));
    const QString b = documento(QStringLiteral("recibo.pdf"));
    QString arquivo, msg;
    ASSERT_TRUE(enfileira({QString(), a, QString(), b}, {}, {}, arquivo, msg));
    EXPECT_EQ(arquivo, b);
    const QList<QByteArray> linhas = indice().split('\n');
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].startsWith("12>@%file001>@%nota fiscal.pdf>@%0>@%"));
    EXPECT_TRUE(linhas[1].startsWith("12>@%file002>@%recibo.pdf>@%0>@%"));
    // Everything from the file type on is identical in both lines.
    EXPECT_EQ(linhas[0].mid(linhas[0].indexOf(">@%0>@%")), linhas[1].mid(linhas[1].indexOf(">@%0>@%")));
}

TEST_F(FilaTest, TitleOfAQueuedDocument)
{
    struct Caso {
        QString titulo, tipo, arquivo, esperado;
    };
    // Title and type are joined with a dot, and no type gives the title alone. No title gives the
    // file name of the path, with Windows backslashes treated as separators too.
    const Caso casos[] = {
        {"Balanço", "pdf", "/x/a.pdf", "Balanço.pdf"},
        {"Balanço", "", "/x/a.pdf", "Balanço"},
        {"", "pdf", "C:\\x\\nota fiscal.pdf", "nota fiscal.pdf"},
        {"", "", "/home/u/docs/recibo.pdf", "recibo.pdf"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FilaEnvio::tituloDoDocumento(c.titulo, c.tipo, c.arquivo), c.esperado) << c.arquivo.toStdString();
}

TEST_F(FilaTest, QueueingRefusalsAndFailures)
{
    QString arquivo, msg;
    // Not validated: nothing is written.
    enviar.Try();
    QString controle;
    enviar.Validar(QStringLiteral("x.pdf"), QStringLiteral("P"), controle);
    EXPECT_FALSE(enfileira({QString(), documento(QStringLiteral("a.pdf"))}, {}, {}, arquivo, msg));
    EXPECT_EQ(msg, QStringLiteral("Não foi possível validar o arquivo!"));
    EXPECT_FALSE(QFileInfo::exists(pastaFila));

    // A missing second file: the first record stays, the failure is told.
    SetUp();
    const QString a = documento(QStringLiteral("a.pdf"));
    // The first file is recorded before the missing second one fails, and that record is not
    // undone.
    EXPECT_FALSE(enfileira({QString(), a, home.path() + QStringLiteral("/sumiu.pdf")}, {}, {}, arquivo, msg));
    EXPECT_EQ(msg, QStringLiteral("Erro indefinido durante o enfileiramento!"));
    EXPECT_EQ(indice().count("\r\n"), 1);

    // A field that holds the separator would break the line for every reader.
    enviar.setDescricao(QStringLiteral("a>@%b"));
    // The refusal message names the separator, and the index keeps its single earlier line.
    EXPECT_FALSE(enfileira({QString(), a}, {}, {}, arquivo, msg));
    EXPECT_TRUE(msg.contains(QStringLiteral(">@%"))) << msg.toStdString();
    EXPECT_EQ(indice().count("\r\n"), 1);
}

TEST_F(FilaTest, TheThousandthCopyIsRefusedWithoutTouchingTheQueue)
{
    // Copy numbers have three digits, so with file999 present there is no next name. The refusal
    // leaves both the index and the copy byte for byte as they were.
    QDir().mkpath(pastaCopias);
    home.writeFile(QDir(home.path()).relativeFilePath(pastaCopias + QStringLiteral("/file999")), "last");
    escreveIndice("12>@%file999>@%t>@%0>@%d>@%>@%>@%>@%0>@%0>@%>@%\r\n");
    const QByteArray antes = indice();
    QString arquivo, msg;
    EXPECT_FALSE(enfileira({QString(), documento(QStringLiteral("a.pdf"))}, {}, {}, arquivo, msg));
    EXPECT_TRUE(msg.contains(QStringLiteral("999"))) << msg.toStdString();
    EXPECT_EQ(indice(), antes);
    EXPECT_EQ(copias(), QStringList{QStringLiteral("file999")});
    EXPECT_EQ(zv::test::readAll(pastaCopias + QStringLiteral("/file999")), QByteArray("last"));
}

TEST_F(FilaTest, LoadingAbsentEmptyAndFailedSynchronisation)
{
    // With no index file, the load is an error with an empty table, and the queue folder is
    // created as a side effect.
    auto c = carrega();
    EXPECT_TRUE(c.erro);
    EXPECT_EQ(c.mensagem, QStringLiteral("Problemas ao carregar a fila!"));
    EXPECT_TRUE(c.tabela.isEmpty());
    EXPECT_TRUE(QFileInfo(pastaFila).isDir()) << "the queue folder is created";

    // An empty index is no error and loads as one row of eleven empty cells.
    escreveIndice("");
    c = carrega();
    EXPECT_FALSE(c.erro);
    EXPECT_EQ(sincronizacoes, 0) << "an empty queue needs no reference lists";
    ASSERT_EQ(c.tabela.size(), 1);
    EXPECT_EQ(c.tabela[0], QStringList(11));

    escreveIndice("12>@%file001>@%t>@%0>@%d>@%>@%>@%>@%0>@%0>@%>@%\r\n");
    // With a record present the synchronisation runs once, and its failure fails the whole load,
    // with no rows.
    c = carrega(false);
    EXPECT_EQ(sincronizacoes, 1);
    EXPECT_TRUE(c.erro);
    EXPECT_EQ(c.mensagem, QStringLiteral("Problemas ao carregar a fila!"));
    EXPECT_TRUE(c.tabela.isEmpty());
}

TEST_F(FilaTest, QueuedDocumentsLoadBackWithTheirCompanyTexts)
{
    const QString doc = documento(QStringLiteral("guia.pdf"));
    QString arquivo, msg;
    ASSERT_TRUE(enfileira({QString(), doc}, QStringLiteral("Guia"), QStringLiteral("pdf"), arquivo, msg));
    struct Caso {
        QStringList ids;
        QString texto;
    };
    // The company column shows the name for one known ID, nothing for an unknown one, and
    // "(n)Empresas" for several, so ["12","7"] gives (2)Empresas.
    const Caso casos[] = {{{"99"}, ""}, {{"12", "7"}, "(2)Empresas"}, {{"4", "5", "6"}, "(3)Empresas"}};
    for (const Caso& c : casos) {
        // Each case resets the clients, adds its own, and validates again before queueing the same
        // file.
        enviar.Try();
        for (const QString& id : c.ids)
            enviar.AddCliente(id.toInt());
        QString controle;
        enviar.Validar(QStringLiteral("guia.pdf"), QStringLiteral("Fiscal"), controle);
        ASSERT_TRUE(enfileira({QString(), doc}, {}, {}, arquivo, msg));
    }
    // A queue written by the sibling programs separates companies with "@|-".
    QFile f(fila->arquivoIndice());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("12@|-7>@%file099>@%x.pdf>@%1>@%rel>@%>@%>@%>@%0>@%0>@%>@%\r\n");
    f.close();

    const auto c = carrega();
    EXPECT_FALSE(c.erro);
    EXPECT_EQ(c.aviso, QString());
    // Five records, plus the empty row of eleven cells that loading appends after them.
    ASSERT_EQ(c.tabela.size(), 6);
    const QStringList primeira = {"Alfa Comércio",      "file001",    "Guia.pdf",   "0",
                                  "Guia de ICMS março", "11/03/2026", "30/04/2026", "Pagar até o dia 20@|-no banco",
                                  "3a@x.com",           "1234,56",    "20/03/2026"};
    EXPECT_EQ(c.tabela[0], primeira);
    EXPECT_EQ(c.tabela[1][0], QString());
    EXPECT_EQ(c.tabela[2][0], QStringLiteral("(2)Empresas"));
    EXPECT_EQ(c.tabela[3][0], QStringLiteral("(3)Empresas"));
    EXPECT_EQ(c.tabela[3][1], QStringLiteral("file004"));
    EXPECT_EQ(c.tabela[4][0], QStringLiteral("(2)Empresas"));
    EXPECT_EQ(c.tabela[5], QStringList(11));
}

TEST_F(FilaTest, DamagedIndexLoadsWhatIsSoundAndIsLeftUnchanged)
{
    const QByteArray bom1 = "12>@%file001>@%a.pdf>@%0>@%um>@%>@%>@%>@%0>@%10>@%20/03/2026>@%\r\n";
    const QByteArray curta = "12>@%file002>@%b.pdf>@%1\r\n";
    const QByteArray bom2 = "12>@%file003>@%c.pdf>@%2>@%tres>@%>@%>@%>@%0>@%0>@%>@%\n"; // a bare LF
    const QByteArray bytes = bom1 + curta + "\r\n" + bom2 + "\r\n";
    escreveIndice(bytes);
    const auto c = carrega();
    EXPECT_FALSE(c.erro);
    ASSERT_EQ(c.tabela.size(), 3);
    EXPECT_EQ(c.tabela[0][4], QStringLiteral("um"));
    EXPECT_EQ(c.tabela[1][4], QStringLiteral("tres"));
    // The warning lists the damaged line numbers, counted from 1, and names the index file
    // zvmf.rlx.
    EXPECT_TRUE(c.aviso.contains(QStringLiteral("linha 2, 3"))) << c.aviso.toStdString();
    EXPECT_TRUE(c.aviso.contains(QStringLiteral("zvmf.rlx")));
    EXPECT_EQ(indice(), bytes) << "loading never rewrites the queue";

    // Queueing after a damaged line keeps every old line and numbers past them.
    QString arquivo, msg;
    QDir().mkpath(pastaCopias);
    // With file003 in the copies folder the next copy is file004, and the damaged lines stay above
    // the new record.
    home.writeFile(QDir(home.path()).relativeFilePath(pastaCopias + QStringLiteral("/file003")), "c");
    ASSERT_TRUE(enfileira({QString(), documento(QStringLiteral("d.pdf"))}, {}, {}, arquivo, msg));
    EXPECT_TRUE(indice().startsWith(bytes));
    EXPECT_TRUE(indice().mid(bytes.size()).startsWith("12>@%file004>@%d.pdf"));
}

TEST_F(FilaTest, AnIndexWhoseLastLineWasLeftOpenKeepsTheNewRecordOnALineOfItsOwn)
{
    const QByteArray velho = "12>@%file001>@%a.pdf>@%0>@%um>@%>@%>@%>@%0>@%10>@%20/03/2026>@%";
    // The separator completes whatever ending the old last line has. No ending gets CR LF, a lone
    // CR gets LF to make CR LF, and a full CR LF or a bare LF needs nothing.
    const struct {
        const char* nome;
        QByteArray fim;       // how the old last line ends
        QByteArray separador; // what queueing puts before the new record
    } casos[] = {
        {"no line ending", "", "\r\n"},
        {"a lone CR", "\r", "\n"},
        {"CR LF", "\r\n", ""},
        {"a bare LF", "\n", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(pastaFila).removeRecursively();
        QDir().mkpath(pastaCopias);
        home.writeFile(QDir(home.path()).relativeFilePath(pastaCopias + QStringLiteral("/file001")), "a");
        escreveIndice(velho + c.fim);
        QString arquivo, msg;
        ASSERT_TRUE(enfileira({QString(), documento(QStringLiteral("novo.pdf"))}, {}, {}, arquivo, msg));
        EXPECT_TRUE(indice().startsWith(velho + c.fim + c.separador + "12>@%file002>@%novo.pdf>@%"));
        const auto carga = carrega();
        // Two records plus the trailing empty row, with no warning.
        ASSERT_EQ(carga.tabela.size(), 3) << "both documents load";
        EXPECT_EQ(carga.tabela[0][1], QStringLiteral("file001"));
        EXPECT_EQ(carga.tabela[1][1], QStringLiteral("file002"));
        EXPECT_TRUE(carga.aviso.isEmpty()) << carga.aviso.toStdString();
    }
}

TEST_F(FilaTest, ALineWithMoreThanElevenFieldsIsDamageNeverCutDown)
{
    const QByteArray bom = "12>@%file001>@%a.pdf>@%0>@%um>@%>@%>@%>@%0>@%10>@%20/03/2026>@%";
    const QByteArray semUltimoSeparador = "12>@%file002>@%b.pdf>@%0>@%dois>@%>@%>@%>@%0>@%10>@%20/03/2026";
    const QByteArray doze = "12>@%file003>@%c.pdf>@%0>@%tres>@%>@%>@%>@%0>@%10>@%20/03/2026>@%extra>@%";
    const QByteArray colados = bom + "13>@%file004>@%d.pdf>@%0>@%quatro>@%>@%>@%>@%0>@%10>@%>@%";
    escreveIndice(bom + "\r\n" + semUltimoSeparador + "\r\n" + doze + "\r\n" + colados + "\r\n");
    const auto c = carrega();
    EXPECT_FALSE(c.erro);
    ASSERT_EQ(c.tabela.size(), 3);
    EXPECT_EQ(c.tabela[0][1], QStringLiteral("file001"));
    EXPECT_EQ(c.tabela[1][1], QStringLiteral("file002"));
    EXPECT_EQ(c.tabela[1][10], QStringLiteral("20/03/2026"));
    EXPECT_TRUE(c.aviso.contains(QStringLiteral("linha 3, 4"))) << c.aviso.toStdString();
}

} // namespace
