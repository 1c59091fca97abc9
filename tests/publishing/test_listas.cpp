/*
 * Tests ListasReferencia::Sincroniza against answers fed through a fake fetch, so no network is
 * used. Each test builds a context with fixed session, login and counter numbers and a folder
 * under a fresh home, then checks the three tables, the message text, the requested URL and the
 * cache file. An answer is the system name followed by three sections joined by "|*+", with items
 * split by "<!#" and fields by ">@%". The cases pin down an order: an answer that begins with the
 * system name is copied to the cache before parsing, the sections are rebuilt portfolios first,
 * and most failures add the error line under whatever message stands.
 */
#include "platform/Cp1252.h"
#include "platform/ErrorNumbers.h"
#include "publishing/ListasReferencia.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zv;
using publishing::ListasReferencia;
using publishing::Tabela;

namespace {

// The first section of every accepted answer must equal this name, which the context also carries
// as its system.
const QString kSistema = QStringLiteral("Zorvelanta Printer");
const QString kCrLf = QStringLiteral("\r\n");
// Added on a new line after the message for most refused answers; the case of the name followed by
// CR LF leaves the message as it was.
const QString kErro = QStringLiteral("Erro durante sincronização!");

// Joins the system name and the portfolio, client and user sections with the section separator
// "|*+".
QString resposta(const QString& carteiras, const QString& clientes, const QString& usuarios)
{
    return kSistema + "|*+" + carteiras + "|*+" + clientes + "|*+" + usuarios;
}

// A full answer; the second client carries a third field, "extra", which the client table drops.
const QString kCompleta
    = resposta(QStringLiteral("3>@%Fiscal<!#4>@%Pessoal"), QStringLiteral("10>@%3>@%Alfa<!#11>@%4>@%Beta>@%extra"),
               QStringLiteral("1>@%Ana<!#2>@%João"));

// Each test gets its own home, so the cache files land in an empty data folder, and a message
// preset to "anterior" shows whether a synchronisation touched it.
struct Sincronia : ::testing::Test {
    test::TempHome home;
    ListasReferencia listas;
    QStringList urls;
    QString mensagem = QStringLiteral("anterior");

    publishing::ContextoSincronia contexto() const
    {
        publishing::ContextoSincronia c;
        c.baseUrl = QStringLiteral("http://127.0.0.1:1/");
        // Session 123 and login 45 appear in the requested URL; counter 57 appears in the cache
        // file name.
        c.lngSessao = 123;
        c.lngLogin_ID = 45;
        c.lngID_Contador = 57;
        c.sistema = kSistema;
        // The cache file is this path with a suffix appended, so it lies beside this folder inside
        // appData.
        c.pastaDaemon = home.appData() + QStringLiteral("/ZorvelantaPrinter");
        return c;
    }
    // The expected cache path: counter 57 then "sinc.rtx" for the portfolio form or "sincu.rpx"
    // for the other.
    QString cache(bool carteiras) const
    {
        return home.appData()
            + (carteiras ? QStringLiteral("/ZorvelantaPrinterc57sinc.rtx")
                         : QStringLiteral("/ZorvelantaPrinterc57sincu.rpx"));
    }
    // Records every URL the fetch is asked for and answers each with the same text; no update flag
    // is passed.
    bool sincroniza(const QString& answer, bool carteiras = false)
    {
        return listas.Sincroniza(
            contexto(),
            [&](const QString& url) {
                urls << url;
                return answer;
            },
            mensagem, nullptr, carteiras, true);
    }
};

Tabela linhas(std::initializer_list<QStringList> rows)
{
    return Tabela(rows);
}

} // namespace

TEST_F(Sincronia, FillsTheThreeTablesEachWithItsSpareRow)
{
    ASSERT_TRUE(sincroniza(kCompleta));
    EXPECT_TRUE(listas.TemCarteira());
    EXPECT_EQ(listas.Carteiras(), linhas({{"3", "Fiscal"}, {"4", "Pessoal"}, {"", ""}}));
    // Client rows keep an empty first column, then ID, portfolio and name, and every table ends
    // with one row of empty fields.
    EXPECT_EQ(listas.tabelaClientes(), linhas({{"", "10", "3", "Alfa"}, {"", "11", "4", "Beta"}, {"", "", "", ""}}));
    EXPECT_EQ(listas.Usuarios(), linhas({{"1", "Ana"}, {"2", "João"}, {"", ""}}));
    EXPECT_EQ(mensagem, QStringLiteral("anterior")) << "a full answer leaves the message alone";
}

TEST_F(Sincronia, AnswersAndTheirOutcome)
{
    struct Caso {
        const char* nome;
        QString answer;
        bool ok;
        QString mensagem;
        bool arquivo;
    };
    // The answers built from 4, 5 and 6 are the ones these cases treat as empty sections; each
    // empty section sets its own message, so with all three empty the users' message is the one
    // left. Only answers that begin with the system name leave a cache file, even when parsing
    // then fails.
    const QList<Caso> casos = {
        {"all sections empty", resposta("4", "5", "6"), true, QStringLiteral("Não existem usuarios cadastrados!"),
         true},
        {"no portfolios only", resposta("4", "10>@%3>@%Alfa", "1>@%Ana"), true,
         QStringLiteral("Não existem carteiras cadastradas!"), true},
        {"no clients only", resposta("3>@%F", "5", "1>@%Ana"), true,
         QStringLiteral("Não existem clientes cadastrados!"), true},
        {"name then CR LF", kSistema + kCrLf + "4|*+5|*+6", false, QStringLiteral("anterior"), true},
        {"refusal of two lines", QStringLiteral("1\r\nSessão expirada\r\n"), false, "Sessão expirada" + kCrLf + kErro,
         false},
        {"one line not from the system", QStringLiteral("erro"), false, "anterior" + kCrLf + kErro, false},
        {"empty answer", QString(), false, "anterior" + kCrLf + kErro, false},
        {"missing users section", kSistema + "|*+4|*+5", false, "Não existem clientes cadastrados!" + kCrLf + kErro,
         true},
        {"user item of one field", resposta("4", "5", "1>@%Ana<!#2"), false,
         "Não existem clientes cadastrados!" + kCrLf + kErro, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cache is removed before each case so its existence afterwards belongs to that case
        // alone.
        QFile::remove(cache(false));
        mensagem = QStringLiteral("anterior");
        EXPECT_EQ(sincroniza(c.answer), c.ok);
        EXPECT_EQ(mensagem, c.mensagem);
        EXPECT_EQ(QFile::exists(cache(false)), c.arquivo);
    }
}

TEST_F(Sincronia, EmptySectionsLeaveEmptyReferences)
{
    ASSERT_TRUE(sincroniza(kCompleta));
    // A second answer with empty sections must clear what the first one filled, spare rows
    // included.
    ASSERT_TRUE(sincroniza(resposta("4", "5", "6")));
    EXPECT_FALSE(listas.TemCarteira());
    EXPECT_TRUE(listas.Carteiras().isEmpty());
    EXPECT_TRUE(listas.tabelaClientes().isEmpty());
    EXPECT_TRUE(listas.Usuarios().isEmpty());
    EXPECT_TRUE(listas.Clientes(0).isEmpty()) << "no clients are offered once the portal says there are none";
}

TEST_F(Sincronia, RejectedAnswersChangeNoTable)
{
    ASSERT_TRUE(sincroniza(kCompleta));
    // An empty answer, a refusal and a name followed by CR LF must all return false with the three
    // tables and the portfolio flag as the first answer left them.
    for (const QString& bad : {QString(), QStringLiteral("0\r\nerro"), kSistema + kCrLf + "4|*+5|*+6"}) {
        EXPECT_FALSE(sincroniza(bad));
        EXPECT_EQ(listas.Carteiras().size(), 3);
        EXPECT_EQ(listas.tabelaClientes().size(), 3);
        EXPECT_EQ(listas.Usuarios().size(), 3);
        EXPECT_TRUE(listas.TemCarteira());
    }
}

TEST_F(Sincronia, DamagedItemKeepsWhatWasRebuiltBefore)
{
    ASSERT_TRUE(sincroniza(kCompleta));
    // The users section "9" is rejected, yet the portfolios and clients parsed before it stay
    // replaced, so the sections are rebuilt one after another rather than swapped in together.
    EXPECT_FALSE(sincroniza(resposta("7>@%Nova", "20>@%7>@%Gama", "9")));
    EXPECT_EQ(listas.Carteiras(), linhas({{"7", "Nova"}, {"", ""}}));
    EXPECT_EQ(listas.Clientes(0), linhas({{"20", "Gama"}, {"", ""}}));
    EXPECT_TRUE(mensagem.endsWith(kCrLf + kErro));
}

TEST_F(Sincronia, EachFormHasItsRequestAndItsCacheFile)
{
    // A name with non-ASCII letters makes the check that the cache holds the Windows-1252 bytes
    // meaningful.
    const QString answer = resposta("4", "10>@%3>@%Ação Ltda", "6");
    for (bool carteiras : {true, false}) {
        urls.clear();
        ASSERT_TRUE(sincroniza(answer, carteiras));
        ASSERT_EQ(urls.size(), 1);
        EXPECT_EQ(urls[0],
                  QStringLiteral("http://127.0.0.1:1/printer/sincroniza.asp?s=123&l=45")
                      + (carteiras ? "&c=1" : "&u=1"));
        EXPECT_EQ(test::readAll(cache(carteiras)), platform::toCp1252(answer)) << "a Windows-1252 copy";
        EXPECT_FALSE(QDir(home.appData() + "/ZorvelantaPrinter").exists()) << "the file lies beside the folder";
    }
    // The name is the daemon folder path with "c", the counter and the suffix appended, with no
    // separator between them.
    EXPECT_EQ(ListasReferencia::arquivoCache("/x/ZorvelantaPrinter", 57, false), "/x/ZorvelantaPrinterc57sincu.rpx");
}

TEST_F(Sincronia, TheCacheIsTheAnswersBytesEvenTheCodesTheCodePageLeavesOut)
{
    // The answer as it came off the wire, the five unassigned codes in a
    // client's name among them.
    const QByteArray bytes = platform::toCp1252(kSistema) + "|*+4|*+10>@%3>@%Loja \x81\x8d\x8f\x90\x9d|*+6";
    // The text read from those bytes must be written back as exactly the same bytes.
    ASSERT_TRUE(sincroniza(platform::fromCp1252(bytes)));
    EXPECT_EQ(test::readAll(cache(false)), bytes);
}

TEST_F(Sincronia, AnAnswerThatBrokeOffChangesNoTableAndNoCache)
{
    ASSERT_TRUE(sincroniza(kCompleta));
    const QByteArray antes = test::readAll(cache(false));
    const QString cortada = resposta("4", "10>@%3>@%Alfa<!#11>@%4>@%Be", "");
    // The fetch returns the text that arrived together with an interruption, so the cut answer
    // must be refused before any table or the cache is touched.
    EXPECT_FALSE(listas.Sincroniza(
        contexto(),
        [&](const QString&) {
            return transport::RespostaURL::interrompida(cortada, transport::Interrupcao::quebrada());
        },
        mensagem, nullptr, false));
    // The interruption's own text takes the place of the message, followed by the error line.
    EXPECT_EQ(mensagem, transport::Interrupcao::quebrada() + kCrLf + kErro);
    EXPECT_EQ(listas.Clientes(0).size(), 3);
    EXPECT_EQ(listas.Carteiras().size(), 3);
    EXPECT_EQ(test::readAll(cache(false)), antes);
}

TEST_F(Sincronia, ReplacesTheCacheAndSetsTheUpdateFlag)
{
    ASSERT_TRUE(sincroniza(kCompleta));
    bool atualiza = false;
    const QString segunda = resposta("4", "5", "6");
    // With a flag passed, a successful answer that replaces the cache sets it to true.
    EXPECT_TRUE(listas.Sincroniza(
        contexto(), [&](const QString&) { return segunda; }, mensagem, &atualiza, false));
    EXPECT_TRUE(atualiza);
    // The second answer is ASCII only, so its Latin-1 bytes are the same as its Windows-1252 ones.
    EXPECT_EQ(test::readAll(cache(false)), segunda.toLatin1());
}

TEST_F(Sincronia, UnwritableCacheFails)
{
    ASSERT_TRUE(sincroniza(kCompleta));
    auto c = contexto();
    // A daemon folder under folders that do not exist leaves nowhere to write the cache file.
    c.pastaDaemon = home.path() + QStringLiteral("/missing/folder/ZorvelantaPrinter");
    EXPECT_FALSE(listas.Sincroniza(
        c, [&](const QString&) { return resposta("4", "5", "6"); }, mensagem));
    EXPECT_TRUE(mensagem.endsWith(kCrLf + kErro));
    EXPECT_EQ(listas.Usuarios().size(), 3) << "nothing parsed when the copy could not be kept";
}

TEST_F(Sincronia, ClientesByPortfolio)
{
    EXPECT_TRUE(listas.Clientes(0).isEmpty()) << "before the first synchronisation";
    // Clients 10 and 12 belong to portfolio 3, and client 11 to portfolio 4.
    ASSERT_TRUE(sincroniza(resposta("4", "10>@%3>@%Alfa<!#11>@%4>@%Beta<!#12>@%3>@%Gama", "6")));
    struct Caso {
        qint32 carteira;
        Tabela esperado;
    };
    // Portfolios 0 and -1 both give every client; a portfolio with no clients gives only the spare
    // row.
    const QList<Caso> casos = {
        {3, linhas({{"10", "Alfa"}, {"12", "Gama"}, {"", ""}})},
        {4, linhas({{"11", "Beta"}, {"", ""}})},
        {99, linhas({{"", ""}})},
        {0, linhas({{"10", "Alfa"}, {"11", "Beta"}, {"12", "Gama"}, {"", ""}})},
        {-1, linhas({{"10", "Alfa"}, {"11", "Beta"}, {"12", "Gama"}, {"", ""}})},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(listas.Clientes(c.carteira), c.esperado) << "portfolio " << c.carteira;
}

TEST_F(Sincronia, ClientesRaisesOnPortfolioThatIsNoNumber)
{
    // Client 11 names its portfolio "x", which is not a number.
    ASSERT_TRUE(sincroniza(resposta("4", "10>@%3>@%Alfa<!#11>@%x>@%Beta", "6")));
    try {
        // Filtering by a portfolio reads the clients' portfolio fields as numbers and throws a
        // type mismatch when one is not.
        listas.Clientes(3);
        FAIL() << "expected a failure";
    } catch (const platform::Failure& f) {
        EXPECT_EQ(f.number(), platform::kErrTypeMismatch);
    }
    EXPECT_EQ(listas.Clientes(0).size(), 3) << "all clients need no portfolio field";
}
