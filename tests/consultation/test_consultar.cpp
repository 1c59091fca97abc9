/*
 * Exercises classConsultar through its request hook. Each test sets filters, lets Filtrar or
 * urlFiltro build the portal URL, and checks the URL, the counters, Erro() and the parsed table.
 * The Consulta fixture points the object at a temporary home with a Back folder. It replaces the
 * network call with a lambda that logs each URL in urls and returns whatever answer holds, so a
 * test sets answer before it calls Filtrar. The helpers build answers in the portal layout: the
 * system line, then records joined by one separator with their fields joined by another, then a
 * count line.
 */
#include "consultation/classConsultar.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace zv;
using consultation::classConsultar;
using consultation::TabelaConsulta;

namespace {

// First line of every well-formed answer; the fixture passes the same text to GetPar, so an answer
// starting with anything else is not read as a list.
const QString kSistema = QStringLiteral("Zorvelanta Printer");
const QString kCrLf = QStringLiteral("\r\n");
// Text Erro() holds for an answer whose shape does not parse; most bad-answer cases below expect
// exactly this.
const QString kIndefinidos = QStringLiteral("Houveram erros indefinidos durante a pesquisa!");

// One record of the answer: 17 fields, with the given ID and size.
QString registro(const QString& id, const QString& tamanho, int campos = 17)
{
    // QStringList(campos) holds campos empty strings, so fields left unset are present but empty;
    // with campos = 16 the record is one field short.
    QStringList f(campos);
    f[0] = QStringLiteral("Cliente ") + id;
    f[2] = id;
    f[4] = id + QStringLiteral(".pdf");
    // Only records with at least six fields get a size, since a shorter list has no index 5.
    if (campos > 5)
        f[5] = tamanho;
    return f.join(QStringLiteral(">@%"));
}

QString resposta(const QStringList& registros, const QString& contagem)
{
    // Traced for two records: system CRLF, r1 <!# r2, CRLF, count CRLF; an empty registros list
    // leaves an empty middle line, as the count-0 answers use.
    return kSistema + kCrLf + registros.join(QStringLiteral("<!#")) + kCrLf + contagem + kCrLf;
}

// State shared by every TEST_F: urls logs requested URLs in call order, answer is returned for
// each request, and back is the folder whose files decide the local-copy column.
struct Consulta : ::testing::Test {
    test::TempHome home;
    classConsultar consulta;
    QStringList urls;
    QString answer;
    QString back;

    void SetUp() override
    {
        back = home.appData() + QStringLiteral("/ZorvelantaPrinter/Back");
        // Created before any filter, so the local-copy check has a real folder to look in.
        QDir().mkpath(back);
        // Session 123 and login 45 become s= and l= in every URL; the base ends with a slash,
        // which is why the expected URLs hold a double slash before printer.
        consulta.GetPar(QStringLiteral("http://127.0.0.1:8/"), 123, 45, kSistema, QStringLiteral("11*12"),
                        home.appData() + QStringLiteral("/ZorvelantaPrinter/"));
        consulta.setPastaBackup(back);
        // The lambda captures this, so a test can change answer after SetUp and the next Filtrar
        // sees the new text.
        consulta.setRequisicao([this](const QString& url) {
            urls << url;
            return answer;
        });
    }
};

} // namespace

// Table-driven check of urlFiltro: each case applies setters to a fresh object and compares the
// query. enviados = true switches to the li= form, which carries the string given to GetPar and
// drops every filter.
TEST_F(Consulta, RequestOfEachFilterCombination)
{
    using Ajuste = std::function<void(classConsultar&)>;
    struct Caso {
        const char* nome;
        Ajuste ajuste;
        bool enviados;
        QString pedido;
    };
    // Dates go out as yyyyMMdd, so 1 March 2011 becomes i=20110301 and 31 March becomes
    // f=20110331.
    const QDate marco1(2011, 3, 1), marco31(2011, 3, 31);
    const QList<Caso> casos = {
        {"payments due in March, viewed",
         [&](classConsultar& c) {
             c.setEmpresa(7);
             c.setTipoDoc(1);
             c.setTipoData(2);
             c.setDataInicial(marco1);
             c.setDataFinal(marco31);
             c.setOrdenar(3);
             c.setMostrar(1);
         },
         false, "s=123&l=45&e=7&t=1&d=v&i=20110301&f=20110331&o=3&m=1"},
        {"documents of the last publication",
         [&](classConsultar& c) {
             c.setEmpresa(7);
             c.setTipoDoc(1);
             c.setUsuario(3);
             c.setMostrar(2);
         },
         true, "s=123&l=45&li=11*12"},
        {"due date refused for another type",
         [&](classConsultar& c) {
             // Due date (kind 2) is only accepted with document type 1; under type 3 the kind
             // stays 0, so neither d= nor the dates are sent.
             c.setTipoDoc(3);
             c.setTipoData(2);
             c.setDataInicial(marco1);
             c.setDataFinal(marco31);
         },
         false, "s=123&l=45&t=3&o=0"},
        {"end date only",
         [&](classConsultar& c) {
             // With only the end date set, the request carries f= and no i=.
             c.setTipoDoc(1);
             c.setTipoData(2);
             c.setDataFinal(marco31);
         },
         false, "s=123&l=45&t=1&d=v&f=20110331&o=0"},
        {"publication date, user",
         [&](classConsultar& c) {
             // Kind 1 is sent as d=t and kind 2 as d=v; the user adds u=9 after the dates.
             c.setTipoDoc(2);
             c.setTipoData(1);
             c.setDataInicial(QDate(2011, 3, 17));
             c.setUsuario(9);
         },
         false, "s=123&l=45&t=2&d=t&i=20110317&u=9&o=0"},
        {"no date kind ignores dates",
         [&](classConsultar& c) {
             // With no date kind chosen, the dates are stored but never sent.
             c.setDataInicial(marco1);
             c.setDataFinal(marco31);
         },
         false, "s=123&l=45&t=0&o=0"},
        {"date kind chosen but no date",
         [&](classConsultar& c) {
             c.setTipoDoc(1);
             c.setTipoData(1);
         },
         false, "s=123&l=45&t=1&o=0"},
        {"type resets dates set before it",
         [&](classConsultar& c) {
             // setTipoDoc after the dates clears the kind and the dates, so the request shows none
             // of them.
             c.setTipoData(1);
             c.setDataInicial(marco1);
             c.setTipoDoc(1);
         },
         false, "s=123&l=45&t=1&o=0"},
        {"order and visibility out of range",
         [&](classConsultar& c) {
             // setOrdenar(2) is taken and 6 leaves it at 2; neither setMostrar(3) nor
             // setMostrar(7) takes, so no m= is sent.
             c.setOrdenar(2);
             c.setOrdenar(6);
             c.setMostrar(3);
             c.setMostrar(7);
         },
         false, "s=123&l=45&t=0&o=2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Fresh object per case, so setters from one case cannot leak into the next.
        classConsultar q;
        q.GetPar(QStringLiteral("http://127.0.0.1:8/"), 123, 45, kSistema, QStringLiteral("11*12"), QString());
        c.ajuste(q);
        // The base already ends in a slash and the path starts with one, hence the double slash in
        // the expected URL.
        EXPECT_EQ(q.urlFiltro(c.enviados), "http://127.0.0.1:8//printer/consulta_b.asp?" + c.pedido);
    }
}

// Filtrar must call the hook exactly once; a count-0 answer with no records sets both outputs to 0
// over their -1 starting values.
TEST_F(Consulta, FilterSendsItsRequestOnce)
{
    answer = resposta({}, QStringLiteral("0"));
    qint16 retorno = -1;
    qint32 soma = -1;
    consulta.Filtrar(retorno, soma, false);
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls[0], QStringLiteral("http://127.0.0.1:8//printer/consulta_b.asp?s=123&l=45&t=0&o=0"));
    EXPECT_EQ(retorno, 0);
    EXPECT_EQ(soma, 0);
}

TEST_F(Consulta, DateKindStaysWhenDueDateIsRefused)
{
    // Under type 2, kind 1 is taken and kind 2 (due date) is refused, so kind 1 stays.
    consulta.setTipoDoc(2);
    consulta.setTipoData(1);
    consulta.setTipoData(2);
    EXPECT_EQ(consulta.TipoData(), 1);
    // Changing the type resets the kind to 0; under type 1 the due date is then accepted.
    consulta.setTipoDoc(1);
    EXPECT_EQ(consulta.TipoData(), 0) << "the type resets the date kind";
    consulta.setTipoData(2);
    EXPECT_EQ(consulta.TipoData(), 2);
}

TEST_F(Consulta, ReadsAWellFormedAnswer)
{
    // Only 501 has a file in Back, so column 17 reads Sim for 501 and Não for 500.
    home.writeFile(QStringLiteral(".local/share/ZorvelantaPrinter/Back/501"), "copia");
    answer = resposta({registro("500", "1000"), registro("501", "2048")}, QStringLiteral("2"));
    qint16 retorno = 0;
    qint32 soma = 0;
    consulta.Filtrar(retorno, soma, false);
    EXPECT_EQ(consulta.Erro(), QString());
    EXPECT_EQ(retorno, 2);
    // soma adds field 5 over the records: 1000 + 2048 = 3048.
    EXPECT_EQ(soma, 3048);
    const TabelaConsulta t = consulta.Consulta();
    // Two records give three rows: the records plus one empty row after them. Each row has 18
    // entries, the 17 fields plus the local-copy flag in column 17.
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0][2], "500");
    EXPECT_EQ(t[0][4], "500.pdf");
    EXPECT_EQ(t[0][17], "Não");
    EXPECT_EQ(t[1][17], "Sim");
    EXPECT_EQ(t[2], QStringList(18)) << "the spare row";
    for (const QStringList& row : t)
        EXPECT_EQ(row.size(), 18);
}

// Each case first reads a good one-record answer (ID 9), then the bad one. linhasLidas tells
// whether the table was replaced and how many record rows it must hold.
TEST_F(Consulta, BadAnswersAndTheirMessage)
{
    struct Caso {
        const char* nome;
        QString answer;
        qint16 retorno;
        qint32 soma;
        QString mensagem;
        int linhasLidas; // rows of the new table holding a record; -1: the earlier table stays
    };
    const QString r1 = registro("1", "100"), r2 = registro("2", "200");
    // Errors found before any record leave the earlier table. Errors found while adding records
    // keep the rows read so far and counters for them: the 16-field second record leaves retorno 1
    // and soma 100. A count of 40000 does not fit the 16-bit retorno, and a sum past 32 bits stops
    // at the first record, 2147483000.
    const QList<Caso> casos = {
        {"no documents", kSistema + "\r\n\r\n0", 0, 0, QStringLiteral("Não existem Arquivos para esta consulta!"), -1},
        {"portal refusal", QStringLiteral("1\r\nSessão inválida\r\n"), 0, 0,
         "Sessão inválida" + kCrLf + "Houveram erros  durante a pesquisa!", -1},
        {"empty answer", QString(), 0, 0, kIndefinidos, -1},
        {"one line not from the system", QStringLiteral("erro"), 0, 0, kIndefinidos, -1},
        {"record of 16 fields", resposta({r1, registro("2", "200", 16)}, "2"), 1, 100, kIndefinidos, 1},
        {"count not a number", resposta({r1}, "dois"), 0, 0, kIndefinidos, -1},
        {"count past 16 bits", resposta({r1}, "40000"), 0, 0, kIndefinidos, -1},
        {"no count line", kSistema + kCrLf + r1, 0, 0, kIndefinidos, -1},
        {"more records than the count", resposta({r1, r2, registro("3", "300")}, "1"), 3, 600, kIndefinidos, 3},
        {"size not a number", resposta({r1, registro("2", "x")}, "2"), 1, 100, kIndefinidos, 1},
        {"sum past 32 bits", resposta({registro("1", "2147483000"), registro("2", "1000")}, "2"), 1, 2147483000,
         kIndefinidos, 1},
        // The rows are the records that arrived, never rows the count line invents.
        {"count larger than the records", resposta({r1, r2}, "5"), 2, 300, kIndefinidos, 2},
        {"negative count", resposta({r1}, "-5"), 1, 100, kIndefinidos, 1},
        {"negative count, no records", kSistema + "\r\n\r\n-5", 0, 0, kIndefinidos, -1},
        {"count with no records", kSistema + "\r\n\r\n3", 0, 0, kIndefinidos, -1},
        {"records with a count of 0", resposta({r1, r2}, "0"), 2, 300, kIndefinidos, 2},
        {"refusal whose sentence is 2 MB long", "1\r\n" + QString(2 << 20, QLatin1Char('x')), 0, 0, kIndefinidos, -1},
        {"answer of 40 MB", resposta({registro("1", "1") + QString(40 << 20, QLatin1Char('d'))}, "1"), 0, 0,
         kIndefinidos, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Reseeds a valid result before each case, so the -1 branch can check that row 0 still
        // holds ID 9.
        answer = resposta({registro("9", "1")}, "1");
        qint16 retorno;
        qint32 soma;
        consulta.Filtrar(retorno, soma, false);
        ASSERT_EQ(consulta.Erro(), QString());

        answer = c.answer;
        consulta.Filtrar(retorno, soma, false);
        EXPECT_EQ(retorno, c.retorno);
        EXPECT_EQ(soma, c.soma);
        EXPECT_EQ(consulta.Erro(), c.mensagem);
        const TabelaConsulta t = consulta.Consulta();
        if (c.linhasLidas < 0) {
            ASSERT_EQ(t.size(), 2);
            EXPECT_EQ(t[0][2], "9") << "the earlier result stays";
        } else {
            // retorno + 1 rows: the records read plus the spare empty row.
            ASSERT_EQ(t.size(), c.retorno + 1);
            for (int i = 0; i < c.linhasLidas; ++i)
                EXPECT_EQ(t[i][2], QString::number(i + 1)) << "row " << i;
        }
    }
}

// An answer the request stopped: at the size bound it is no list at all; broken
// off otherwise it is the connection that failed, and the user is told so.
TEST_F(Consulta, AnswersTheRequestStopped)
{
    // The transport's default byte bound, used to build an interruption at exactly that size.
    const qint64 limite = transport::LimitesURL{}.bytesMaximo;
    struct Caso {
        const char* nome;
        transport::RespostaURL resposta;
        QString mensagem;
    };
    // First 30 characters of a valid answer: a partial body, whatever the reason for stopping.
    const QString parte = resposta({registro("1", "100")}, "1").left(30);
    const QList<Caso> casos = {
        {"stopped at the size bound",
         transport::RespostaURL::interrompida(parte, transport::Interrupcao::tamanho(limite)), kIndefinidos},
        {"broken off", transport::RespostaURL::interrompida(parte, transport::Interrupcao::quebrada()),
         transport::Interrupcao::quebrada() + kCrLf + "Houveram erros  durante a pesquisa!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // This hook returns the interrupted response itself, carrying its reason.
        consulta.setRequisicao([&](const QString&) { return c.resposta; });
        qint16 retorno = -1;
        qint32 soma = -1;
        consulta.Filtrar(retorno, soma, false);
        EXPECT_EQ(consulta.Erro(), c.mensagem);
        EXPECT_EQ(retorno, 0);
        EXPECT_EQ(soma, 0);
        // No table was read before in this fixture, and the stopped answer adds no rows.
        EXPECT_TRUE(consulta.tabela().isEmpty());
    }
}

// IDs with a parent step, a subfolder or no text are not looked up as paths: files exist at both
// targets, yet all three rows read Não.
TEST_F(Consulta, IdsThatAreNoFileNameHaveNoLocalCopy)
{
    home.writeFile(QStringLiteral(".local/share/ZorvelantaPrinter/segredo"), "x");
    home.writeFile(QStringLiteral(".local/share/ZorvelantaPrinter/Back/sub/7"), "x");
    answer = resposta({registro("../segredo", "1"), registro("sub/7", "1"), registro("", "1")}, "3");
    qint16 retorno;
    qint32 soma;
    consulta.Filtrar(retorno, soma, false);
    ASSERT_EQ(consulta.Erro(), QString());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(consulta.tabela()[i][17], "Não") << "row " << i;
}

// Each case runs Try, the setters, Validar, then Catch. Catch returns true and fills the string
// only when validation left a message; otherwise the string keeps intacta. The client check wins
// over the type check, so empresa 0 with type 3 still reports the client.
TEST_F(Consulta, ValidationAndMessageProtocol)
{
    struct Caso {
        qint32 empresa;
        qint16 tipo;
        bool validado;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {0, 1, false, QStringLiteral("É necessário escolher um cliente!")},
        {0, 3, false, QStringLiteral("É necessário escolher um cliente!")},
        {5, 3, false, QStringLiteral("O Campo de Tipo deve ser preenchido!")},
        {5, 1, true, QString()},
    };
    for (const Caso& c : casos) {
        consulta.Try();
        consulta.setEmpresa(c.empresa);
        consulta.setTipoDoc(c.tipo);
        consulta.Validar();
        EXPECT_EQ(consulta.Validado(), c.validado);
        QString recebida = QStringLiteral("intacta");
        EXPECT_EQ(consulta.Catch(recebida), !c.mensagem.isEmpty());
        EXPECT_EQ(recebida, c.mensagem.isEmpty() ? QStringLiteral("intacta") : c.mensagem);
    }
}

TEST(ConsultaRecuperacao, RetrievalForm)
{
    // urlRecuperacao puts l before s and adds ia= with the ID and a trailing &. Base and path join
    // with a single slash, and an & inside the ID is sent as %26.
    EXPECT_EQ(classConsultar::urlRecuperacao(QStringLiteral("http://127.0.0.1:8/"), 45, 123, QStringLiteral("987")),
              QStringLiteral("http://127.0.0.1:8/printer/consulta_b.asp?l=45&s=123&ia=987&"));
    EXPECT_EQ(classConsultar::urlRecuperacao(QStringLiteral("http://h/"), 1, 2, QStringLiteral("9&x=1")),
              QStringLiteral("http://h/printer/consulta_b.asp?l=1&s=2&ia=9%26x=1&"))
        << "an ID cannot add keys to the request";
}
