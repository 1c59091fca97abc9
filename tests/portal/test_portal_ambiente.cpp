// The client's whole path against the demo portal running as its own
// process: the environment object logs in, finds its session again after
// both programs restart, mirrors the reference lists, consults with filters,
// retrieves a document byte for byte and logs off. Nothing here is a canned
// answer; both sides are the programs a user runs.
#include "core/Folders.h"
#include "core/Settings.h"
#include "core/classAmbiente.h"
#include "platform/DialogService.h"
#include "platform/Regional.h"
#include "portal/PortalProcess.h"
#include "support/FtpServer.h"
#include "support/TempHome.h"
#include "transport/classFtp.h"
#include "transport/PortalAddress.h"

#include <QDate>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace zv;
using consultation::TabelaConsulta;
using core::classAmbiente;
using test::PortalProcess;
namespace Coluna = consultation::Coluna;

namespace {

// Reads the first ten characters as day/month/year, so a date with a time reads as its date; text
// in any other form gives an invalid date.
QDate day(const QString& text)
{
    return QDate::fromString(text.left(10), QStringLiteral("dd/MM/yyyy"));
}

// The rows of a consultation without the spare row at the end.
TabelaConsulta documentos(const consultation::classConsultar& c)
{
    // Works on a copy, so the consultation's own table keeps its spare row.
    TabelaConsulta rows = c.tabela();
    if (!rows.isEmpty())
        rows.removeLast();
    return rows;
}

class PortalAmbiente : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both the value and whether the variable was set are kept, so TearDown can restore an
        // unset variable as unset rather than empty.
        m_saved = qgetenv(transport::kPortalVariable);
        m_hadVariable = qEnvironmentVariableIsSet(transport::kPortalVariable);
        startPortal();
    }

    void TearDown() override
    {
        // The portal process stops before the variable is restored.
        portal.reset();
        if (m_hadVariable)
            qputenv(transport::kPortalVariable, m_saved);
        else
            qunsetenv(transport::kPortalVariable);
    }

    // (Re)starts zv-portal on the same data folder; the port changes, so the
    // client is pointed at the new one as the run command does.
    void startPortal(const QStringList& extraArguments = {})
    {
        // The old process is stopped before a new one opens the same data folder.
        portal.reset();
        portal = std::make_unique<PortalProcess>(home.path() + QStringLiteral("/portal"), extraArguments);
        ASSERT_TRUE(portal->started()) << portal->startOutput().toStdString();
        // Each start gets a new port from the system, so the variable follows it.
        qputenv(transport::kPortalVariable, portal->baseUrl().toUtf8());
    }

    // A daemon's environment object, started in monitor mode.
    std::unique_ptr<classAmbiente> daemon()
    {
        auto a = std::make_unique<classAmbiente>();
        a->Inicia(true, QString());
        return a;
    }

    // Logs the demo user in the way the login window does (lower case and
    // spaces are the user's).
    std::unique_ptr<classAmbiente> loggedIn(const QString& dominio = QStringLiteral(" demo "),
                                            const QString& login = QStringLiteral("financeiro"))
    {
        auto a = daemon();
        // The last argument is the one SessaoPortal::DuracaoSessao turns into the session's
        // seconds in the first test.
        EXPECT_TRUE(a->Autentica(dominio, login, QStringLiteral("demo"), 2)) << a->Erro().toStdString();
        EXPECT_TRUE(a->Logado()) << a->Erro().toStdString();
        return a;
    }

    test::TempHome home;
    platform::ScriptedDialogs dialogs;
    // Held by pointer so that startPortal can replace the process in the middle of a test.
    std::unique_ptr<PortalProcess> portal;

private:
    QByteArray m_saved;
    bool m_hadVariable = false;
};

} // namespace

TEST_F(PortalAmbiente, LoginIsConfirmedAfterBothProgramsRestartAndLogOffEndsIt)
{
    qint32 sessao = 0;
    {
        auto a = loggedIn();
        const core::SessaoPortal& s = a->sessao();
        // The typed " demo " comes back trimmed and upper-cased, while Usuario keeps the login as
        // the user typed it.
        EXPECT_EQ(s.Dominio, QStringLiteral("DEMO"));
        EXPECT_EQ(s.Login, QStringLiteral("FINANCEIRO"));
        EXPECT_EQ(s.Usuario, QStringLiteral("financeiro"));
        EXPECT_EQ(s.lngLogin_ID, 101);
        EXPECT_EQ(s.lngID_Contador, 57);
        EXPECT_EQ(s.DuracaoSegundos, core::SessaoPortal::DuracaoSessao(2));
        EXPECT_FALSE(s.Escritorio.isEmpty());
        EXPECT_GT(s.lngSessao, 0);
        sessao = s.lngSessao;
        EXPECT_TRUE(a->Internet());
    }

    // The portal keeps its sessions in its store and the daemon keeps its
    // own in the settings; a new environment confirms the stored one.
    startPortal();
    {
        // A new environment after the restart finds the session in the settings and has the
        // restarted portal confirm it.
        auto b = daemon();
        EXPECT_TRUE(b->sessao().LogadoFlag) << b->Erro().toStdString();
        EXPECT_EQ(b->sessao().lngSessao, sessao);
        EXPECT_TRUE(b->Logado());
        // The confirmation call carried the stored session and login 101.
        EXPECT_TRUE(b->UltimaURL.contains(QStringLiteral("printer_login_conf_b.asp?s=%1&l=101").arg(sessao)))
            << b->UltimaURL.toStdString();

        b->LogOff();
        EXPECT_FALSE(b->Logado());
        // Logging off writes session 0 to the settings, so the next environment starts logged out.
        EXPECT_EQ(core::Settings::read(core::Secao::Autenticacao, QStringLiteral("Sessao"), QString()),
                  QStringLiteral("0"));
    }
    auto c = daemon();
    EXPECT_FALSE(c->sessao().LogadoFlag);
    EXPECT_FALSE(c->Logado());
    // No message box was raised during the whole run.
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.texts().join('\n').toStdString();
}

TEST_F(PortalAmbiente, RefusedLoginsKeepNoSessionAndSayWhy)
{
    struct Case {
        QString dominio, login, senha;
    } const cases[] = {
        {QStringLiteral("DEMO"), QStringLiteral("FINANCEIRO"), QStringLiteral("errada")},
        {QStringLiteral("DEMO"), QStringLiteral("NINGUEM"), QStringLiteral("demo")},
        {QStringLiteral("OUTRO"), QStringLiteral("FINANCEIRO"), QStringLiteral("demo")},
        {QStringLiteral("VAZIO"), QStringLiteral("ANTIGO"), QStringLiteral("demo")},
    };
    // One environment serves every case: a wrong password, an unknown login, an unknown domain and
    // the ANTIGO login of the VAZIO office. Each refused attempt must leave it logged out with
    // session 0.
    auto a = daemon();
    for (const Case& c : cases) {
        // Cleared so that any message found afterwards comes from this attempt.
        a->MensagemErro.clear();
        EXPECT_FALSE(a->Autentica(c.dominio, c.login, c.senha, 2)) << c.login.toStdString();
        EXPECT_FALSE(a->Erro().isEmpty()) << c.login.toStdString();
        EXPECT_FALSE(a->Logado()) << c.login.toStdString();
        EXPECT_EQ(a->sessao().lngSessao, 0);
    }
}

TEST_F(PortalAmbiente, SynchronisationMirrorsTheOfficesListsAndAnEmptyOfficeHasNone)
{
    auto a = loggedIn();
    bool atualiza = false;
    ASSERT_TRUE(a->Sincroniza(&atualiza)) << a->Erro().toStdString();
    EXPECT_TRUE(atualiza);
    EXPECT_TRUE(a->TemCarteira);
    // Three portfolios plus the spare row, and the same count for users.
    EXPECT_EQ(a->Carteiras().size(), 3 + 1);
    EXPECT_EQ(a->Usuarios().size(), 3 + 1);
    const publishing::Tabela todos = a->Clientes(0);
    // Clientes(0) gives all twelve clients of the office plus the spare row.
    EXPECT_EQ(todos.size(), 12 + 1);
    // Synchronisation leaves its cache file in the daemon folder for counter 57.
    EXPECT_TRUE(QFile::exists(publishing::ListasReferencia::arquivoCache(core::Folders::daemon(), 57, true)));

    // Every portfolio's clients are some of all the clients, and together all.
    int somados = 0;
    // The condition i + 1 < size skips the spare row; column 0 holds the portfolio number passed
    // to Clientes.
    for (qsizetype i = 0; i + 1 < a->Carteiras().size(); ++i) {
        const publishing::Tabela daCarteira = a->Clientes(a->Carteiras()[i][0].toInt());
        ASSERT_FALSE(daCarteira.isEmpty());
        for (qsizetype j = 0; j + 1 < daCarteira.size(); ++j)
            EXPECT_TRUE(todos.contains(daCarteira[j])) << daCarteira[j].join('|').toStdString();
        somados += int(daCarteira.size() - 1);
    }
    // The portfolios' rows together count the twelve clients.
    EXPECT_EQ(somados, 12);

    a->LogOff();
    // VAZIO has no portfolios or clients, yet its synchronisation still succeeds, with empty
    // lists.
    auto vazio = loggedIn(QStringLiteral("VAZIO"), QStringLiteral("ADMIN"));
    ASSERT_TRUE(vazio->Sincroniza()) << vazio->Erro().toStdString();
    EXPECT_FALSE(vazio->TemCarteira);
    EXPECT_TRUE(vazio->Carteiras().isEmpty());
    EXPECT_TRUE(vazio->Clientes(0).isEmpty());
}

TEST_F(PortalAmbiente, EachFilterOfTheQueryNarrowsTheConsultation)
{
    auto a = loggedIn();
    ASSERT_TRUE(a->Sincroniza());
    a->Consulta_Iniciar();
    consultation::classConsultar& c = *a->Consultar();
    qint16 total = 0;
    qint32 tamanho = 0;
    // With false, the consultation uses the filters that were set; true, used further down, asks
    // for the documents listed in UltimosIds.
    c.Filtrar(total, tamanho, false);
    ASSERT_TRUE(c.Erro().isEmpty()) << c.Erro().toStdString();
    // At least 150 documents, so each filter below has room to narrow the result.
    ASSERT_GE(total, 150);
    EXPECT_EQ(c.tabela().size(), total + 1);
    EXPECT_GT(tamanho, 0);

    // A client from the mirrored list, a user and a date range around today.
    const QStringList cliente = a->Clientes(0).first();
    // The client is the first row of the mirrored list: column 0 is its number and column 1 the
    // name the consultation shows. The date window runs from 120 to 30 days before today.
    const QDate hoje = QDate::currentDate(), de = hoje.addDays(-120), ate = hoje.addDays(-30);
    struct Case {
        const char* name;
        std::function<void(consultation::classConsultar&)> set;
        std::function<bool(const QStringList&)> holds;
    } const cases[] = {
        {"client", [&](auto& q) { q.setEmpresa(cliente[0].toInt()); },
         [&](const QStringList& r) { return r[Coluna::Cliente] == cliente[1]; }},
        {"payments", [](auto& q) { q.setTipoDoc(1); },
         [](const QStringList& r) { return r[1] == QStringLiteral("P") && !r[Coluna::Vencimento].isEmpty(); }},
        {"receipts", [](auto& q) { q.setTipoDoc(2); },
         [](const QStringList& r) { return r[1] == QStringLiteral("R"); }},
        {"published between",
         [&](auto& q) {
             q.setTipoData(1);
             q.setDataInicial(de);
             q.setDataFinal(ate);
         },
         [&](const QStringList& r) { return day(r[Coluna::Publicacao]) >= de && day(r[Coluna::Publicacao]) <= ate; }},
        {"due between",
         [&](auto& q) {
             q.setTipoDoc(1);
             q.setTipoData(2);
             q.setDataInicial(de);
             q.setDataFinal(ate);
         },
         [&](const QStringList& r) { return day(r[Coluna::Vencimento]) >= de && day(r[Coluna::Vencimento]) <= ate; }},
        {"by user", [](auto& q) { q.setUsuario(102); },
         [](const QStringList& r) { return r[11] == QStringLiteral("Márcia Fiscal"); }},
        {"read", [](auto& q) { q.setMostrar(1); }, [](const QStringList& r) { return !r[Coluna::Lida].isEmpty(); }},
        {"deleted", [](auto& q) { q.setMostrar(4); },
         [](const QStringList& r) { return !r[Coluna::Apagado].isEmpty(); }},
    };
    for (const Case& k : cases) {
        // Each case starts a fresh consultation, so filters from an earlier case do not carry
        // over.
        a->Consulta_Finalizar();
        a->Consulta_Iniciar();
        consultation::classConsultar& filtro = *a->Consultar();
        k.set(filtro);
        qint16 n = 0;
        qint32 soma = 0;
        filtro.Filtrar(n, soma, false);
        ASSERT_TRUE(filtro.Erro().isEmpty()) << k.name << ": " << filtro.Erro().toStdString();
        EXPECT_GT(n, 0) << k.name;
        // Each filter must find some documents, but never all of them.
        EXPECT_LT(n, total) << k.name;
        for (const QStringList& r : documentos(filtro))
            EXPECT_TRUE(k.holds(r)) << k.name << ": " << r.join('|').toStdString();
    }

    // The documents of the last publication, asked for by their IDs.
    a->Consulta_Finalizar();
    // Each ID is ended by an asterisk; the order does not matter, since the result is compared as
    // a set.
    a->UltimosIds = QStringLiteral("100003*100001*");
    a->Consulta_Iniciar();
    qint16 n = 0;
    a->Consultar()->Filtrar(n, tamanho, true);
    EXPECT_EQ(n, 2) << a->Consultar()->Erro().toStdString();
    QSet<QString> ids;
    for (const QStringList& r : documentos(*a->Consultar()))
        ids << r[Coluna::Id];
    EXPECT_EQ(ids, (QSet<QString>{QStringLiteral("100001"), QStringLiteral("100003")}));

    // Nothing found is a message, not a failure.
    a->Consultar()->setEmpresa(99999);
    // Client 99999 matches nothing, so n becomes 0 and Erro carries a message instead of the call
    // failing.
    a->Consultar()->Filtrar(n, tamanho, false);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(a->Consultar()->Erro().isEmpty());
    a->Consulta_Finalizar();
}

TEST_F(PortalAmbiente, RetrievedDocumentIsByteIdenticalAndShowsAsALocalCopy)
{
    auto a = loggedIn();
    a->Consulta_Iniciar();
    qint16 total = 0;
    qint32 tamanho = 0;
    a->Consultar()->Filtrar(total, tamanho, false);
    ASSERT_GT(total, 0) << a->Consultar()->Erro().toStdString();
    QStringList vivo;
    // Takes the first document that is neither deleted nor already copied, so the retrieval really
    // transfers it.
    for (const QStringList& r : documentos(*a->Consultar()))
        if (r[Coluna::Apagado].isEmpty() && r[Coluna::Local] != QStringLiteral("Sim")) {
            vivo = r;
            break;
        }
    ASSERT_FALSE(vivo.isEmpty());
    const QString id = vivo[Coluna::Id];

    // The size from the consultation row goes along with the ID.
    ASSERT_TRUE(a->BArquivo(id, vivo[Coluna::Tamanho])) << a->Erro().toStdString();
    const QByteArray copia = test::readAll(core::Folders::back() + QLatin1Char('/') + id);
    // The copy in the back folder is named by the ID alone and must equal the portal's stored PDF
    // byte for byte.
    EXPECT_EQ(copia, test::readAll(portal->dataDir() + QStringLiteral("/documentos/") + id + QStringLiteral(".pdf")));
    EXPECT_TRUE(copia.startsWith("%PDF-"));
    EXPECT_EQ(QString::number(copia.size()), vivo[Coluna::Tamanho]);
    EXPECT_FALSE(a->UltimaResposta.startsWith(QStringLiteral("%PDF-"))); // the content is not kept as text

    // The next consultation knows the copy, on both sides.
    a->Consultar()->setMostrar(0);
    // Filtered again, the retrieved document's row must show Sim under Local and a filled Backup
    // column.
    a->Consultar()->Filtrar(total, tamanho, false);
    bool achado = false;
    for (const QStringList& r : documentos(*a->Consultar()))
        if (r[Coluna::Id] == id) {
            achado = true;
            EXPECT_EQ(r[Coluna::Local], QStringLiteral("Sim"));
            EXPECT_FALSE(r[Coluna::Backup].isEmpty());
        }
    EXPECT_TRUE(achado);
    a->Consulta_Finalizar();

    // A deleted document has no content to give; the failure is reported
    // and no file is left behind.
    a->Consulta_Iniciar();
    // Mostrar 4 lists deleted documents, as the earlier filter case checks.
    a->Consultar()->setMostrar(4);
    a->Consultar()->Filtrar(total, tamanho, false);
    ASSERT_GT(total, 0);
    // Since total is above zero, the first row is a deleted document rather than the spare row.
    const QString apagado = a->Consultar()->tabela().first()[Coluna::Id];
    EXPECT_FALSE(a->BArquivo(apagado, QStringLiteral("1")));
    EXPECT_FALSE(QFile::exists(core::Folders::back() + QLatin1Char('/') + apagado));
}

TEST_F(PortalAmbiente, PublishedDocumentIsUploadedConsultedRetrievedAndItsClientNotified)
{
    // The office's FTP account as the demo portal hands it out.
    test::FtpServer ftp(QStringLiteral("demo"), QStringLiteral("demo"));
    ASSERT_TRUE(ftp.started()) << ftp.output().toStdString();
    // The portal restarts with the FTP server's address and root, so a login now hands out that
    // server.
    startPortal({QStringLiteral("--ftp"), ftp.address(), QStringLiteral("--ftp-root"), ftp.root()});
    auto a = loggedIn();
    // The session carries the FTP address the portal gave it.
    ASSERT_EQ(a->sessao().ServidorFtp, ftp.address());
    ASSERT_TRUE(a->Sincroniza());
    QString padaria;
    // The name of client 1001 is kept to check the FTP report and the consultation below.
    for (const QStringList& cliente : a->Clientes(0))
        if (cliente.value(0) == QStringLiteral("1001"))
            padaria = cliente.value(1);
    ASSERT_FALSE(padaria.isEmpty());

    // The content holds non-ASCII bytes, so the byte-for-byte check at the end covers them.
    const QByteArray conteudo = "%PDF-1.4\n1 0 obj << >> endobj\nhonorários\n%%EOF\n";
    a->setArquivo(home.writeFile(QStringLiteral("impressos/honorarios.pdf"), conteudo));
    a->setTipo(QStringLiteral("pdf"));
    QString titulo = QStringLiteral("Honorários Dezembro");
    a->setTitulo(titulo);
    a->pasta = QStringLiteral("1");
    a->Email = QStringLiteral("financeiro@exemplo.com.br");
    // An ampersand and a º in the description check that the text survives the way to the portal
    // and back.
    const QString descricao = QStringLiteral("Honorários & 13º");
    // The due date is ten days ahead, in the regional short form the consultation shows.
    const QString vencimento = platform::Regional::shortDate(QDate::currentDate().addDays(10));
    publishing::classEnviar& e = a->Enviar;
    e.Try();
    e.AddCliente(1001);
    e.setTipoArquivo(0);
    e.setDescricao(descricao);
    e.setVencimento(vencimento);
    e.setValor(1500.75);
    e.Avisar(true);
    QString controle;
    // Validar writes its reasons into controle, which the assert prints if validation fails.
    e.Validar(QStringLiteral("honorarios.pdf"), a->pasta, controle);
    ASSERT_TRUE(e.Validado()) << controle.toStdString();

    transport::classFtp cliente;
    QStringList relatos;
    // Every Informe signal from the FTP client is kept as code and text, for the checks below and
    // for the failure output.
    QObject::connect(&cliente, &transport::classFtp::Informe, [&relatos](qint16 codigo, const QString& texto) {
        relatos << QStringLiteral("%1 ").arg(codigo) + texto;
    });
    a->Envia(cliente);
    ASSERT_TRUE(a->Enviado()) << a->Erro().toStdString() << relatos.join('\n').toStdString();
    // After one publication to one client, UltimosIds holds a single ID with no asterisk.
    const QString id = a->UltimosIds;
    ASSERT_FALSE(id.isEmpty());
    EXPECT_FALSE(id.contains(QLatin1Char('*')));
    EXPECT_TRUE(ftp.names().isEmpty()) << "the portal takes the upload out of the FTP folder";
    // One code 2 line names the client, and another code 2 line ends with Enviado.
    EXPECT_TRUE(relatos.contains(QStringLiteral("2 Cliente: ") + padaria)) << relatos.join('\n').toStdString();
    EXPECT_TRUE(std::any_of(relatos.cbegin(), relatos.cend(), [](const QString& r) {
        return r.startsWith(QLatin1String("2   ")) && r.endsWith(" - Enviado");
    })) << relatos.join('\n').toStdString();

    // The consultation of the last publication shows it as it was sent.
    a->Consulta_Iniciar();
    qint16 n = 0;
    qint32 soma = 0;
    // With true, only the last publication is consulted, and it holds one document.
    a->Consultar()->Filtrar(n, soma, true);
    ASSERT_EQ(n, 1) << a->Consultar()->Erro().toStdString();
    const QStringList r = a->Consultar()->tabela().first();
    EXPECT_EQ(r[Coluna::Id], id);
    EXPECT_EQ(r[Coluna::Cliente], padaria);
    EXPECT_EQ(r[3], descricao);
    EXPECT_EQ(r[1], QStringLiteral("P"));
    // The due date column may carry more than the date, so only its first ten characters are
    // compared.
    EXPECT_EQ(r[Coluna::Vencimento].left(10), vencimento);
    EXPECT_EQ(r[Coluna::Tamanho], QString::number(conteudo.size()));
    // The size total must equal the length of what was uploaded.
    EXPECT_EQ(soma, conteudo.size());
    a->Consulta_Finalizar();

    ASSERT_TRUE(a->BArquivo(id, r[Coluna::Tamanho])) << a->Erro().toStdString();
    // The retrieved copy must equal the uploaded content byte for byte.
    EXPECT_EQ(test::readAll(core::Folders::back() + QLatin1Char('/') + id), conteudo);
}
