// The FTP object against a real FTP server on loopback: the reports of
// every operation in order, the bytes and names that reach the server, the
// local file a download replaces (and the one a failed download keeps), and
// the error texts of refused, unreachable, silent and broken connections.
#include "support/FtpServer.h"
#include "support/TempHome.h"
#include "platform/DialogService.h"
#include "transport/FtpErros.h"
#include "transport/FtpSessao.h"
#include "transport/classFtp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using zv::test::FtpServer;
using zv::transport::classFtp;

namespace {

// Every report of the object, in the order heard, in one short form:
// "P 100 250", "S1 Conectado", "S2 ", "S3 <error text without its blanks>",
// "I 5 texto". The error texts are also kept whole.
class Ouvinte {
public:
    // Each lambda captures this, so the listener has to stay where it was built; FtpTest keeps it
    // as a member declared after ftp.
    explicit Ouvinte(classFtp& ftp)
    {
        QObject::connect(&ftp, &classFtp::Progresso, [this](qint32 enviados, qint32 total) {
            // A progress report becomes "P sent total": 100 bytes of 250 give "P 100 250". The
            // optional hook then runs, so a test can act in the middle of an upload.
            eventos << QStringLiteral("P %1 %2").arg(enviados).arg(total);
            if (aoProgresso)
                aoProgresso();
        });
        QObject::connect(&ftp, &classFtp::Situacao, [this](quint8 codigo, const QString& texto) {
            // Only error reports (code 3) are trimmed, because their text is padded to a fixed
            // field with blanks. The untrimmed text goes to erros so that its length can be
            // checked.
            eventos << QStringLiteral("S%1 ").arg(codigo) + (codigo == 3 ? texto.trimmed() : texto);
            if (codigo == 3)
                erros << texto;
        });
        QObject::connect(&ftp, &classFtp::Informe, [this](qint16 codigo, const QString& texto) {
            eventos << QStringLiteral("I %1 ").arg(codigo) + texto;
        });
    }

    QStringList eventos;
    QStringList erros;
    // Runs after each progress report when set; the broken-connection test uses it to stop the
    // server after the first block.
    std::function<void()> aoProgresso;
};

// Every operation that got a connection reports these two states first; a refused login or an
// unreachable server reports only the error instead.
const QStringList kAbertura{QStringLiteral("S1 Conectado"), QStringLiteral("S1 Transmitindo")};
// Transmite ends with these three even after it fails. Recebe ends with them whenever it
// connected. Deleta ends with them only when the deletion succeeded.
const QStringList kFechamento{QStringLiteral("S1 Arquivo Fechado"), QStringLiteral("S1 Internet Fechada"),
                              QStringLiteral("S2 ")};

// Bytes of every value, a CR LF pair and a lone LF among them, so that a
// text-mode transfer would show.
QByteArray conteudo(int tamanho)
{
    QByteArray bytes;
    for (int i = 0; i < tamanho; ++i)
        bytes.append(char((i * 37 + 11) % 256));
    // Sizes under 4 keep the plain pattern. From 4 up, the first three bytes become CR LF LF with
    // the length unchanged, so a transfer that rewrites line endings changes what is compared.
    if (tamanho >= 4)
        bytes.replace(0, 3, "\r\n\n");
    return bytes;
}

class FtpTest : public ::testing::Test {
protected:
    // Every test here needs the loopback FTP server; when it failed to start, its output is shown
    // and the test stops.
    void SetUp() override { ASSERT_TRUE(server.started()) << server.output().toStdString(); }

    // Writes under local/ in the temporary home and answers the full path.
    QString local(const QString& nome, const QByteArray& bytes) const
    {
        return home.writeFile(QStringLiteral("local/") + nome, bytes);
    }
    QString pastaLocal() const { return home.path() + QStringLiteral("/local"); }

    // These helpers pass the server's address and credentials, so each test names only the files.
    bool transmite(const QString& arquivo, const QString& titulo = QString())
    {
        return ftp.Transmite(server.address(), server.user(), server.password(), arquivo, titulo);
    }
    bool recebe(const QString& arquivoLocal, const QString& remoto)
    {
        return ftp.Recebe(server.address(), server.user(), server.password(), arquivoLocal, remoto);
    }
    void deleta(const QString& remoto) { ftp.Deleta(server.address(), server.user(), server.password(), remoto); }

    // Members are built in declaration order: the home and the server before the FTP object, and
    // the listener last because it connects to ftp.
    zv::test::TempHome home;
    zv::platform::ScriptedDialogs dialogs;
    FtpServer server;
    classFtp ftp;
    Ouvinte ouvinte{ftp};
};

} // namespace

TEST_F(FtpTest, UploadsInBlocksOfAHundredBytesWithAProgressReportForEach)
{
    const struct {
        int tamanho;
        QStringList progresso;
    } casos[] = {
        {250, {QStringLiteral("P 100 250"), QStringLiteral("P 200 250"), QStringLiteral("P 250 250")}},
        {0, {QStringLiteral("P 0 0")}},
        {300,
         {QStringLiteral("P 100 300"), QStringLiteral("P 200 300"), QStringLiteral("P 300 300"),
          QStringLiteral("P 300 300")}},
        {1, {QStringLiteral("P 1 1")}},
        {99, {QStringLiteral("P 99 99")}},
    };
    // For example, 250 bytes give 100, 200 and 250. Exactly 300 give a fourth "P 300 300" after
    // the last full block. 0 bytes still give one "P 0 0", and sizes under 100 report once.
    for (const auto& caso : casos) {
        // The same object and listener carry over from case to case, so earlier reports are
        // dropped first.
        ouvinte.eventos.clear();
        const QString nome = QStringLiteral("guia%1.bin").arg(caso.tamanho);
        // The size is in the file name, so each case leaves its own file on the server.
        EXPECT_TRUE(transmite(local(nome, conteudo(caso.tamanho)))) << caso.tamanho;
        EXPECT_EQ(ouvinte.eventos, kAbertura + caso.progresso + kFechamento) << caso.tamanho;
        // The server's copy is compared with the bytes built anew, which would differ if any CR LF
        // had been translated.
        EXPECT_EQ(server.file(nome.toLatin1()), conteudo(caso.tamanho)) << caso.tamanho;
    }
    // A successful upload opens no message box.
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST_F(FtpTest, RemoteNameIsTheTitleOrTheLocalFilesOwnNameInTheOfficeCodePage)
{
    // Without a title, the remote name is the local file's name without its folders; a title
    // replaces it. Each non-ASCII character becomes one byte, so the euro sign is 0x80, as in
    // Windows-1252.
    const struct {
        QString arquivo;
        QString titulo;
        QByteArray nomeNoServidor;
    } casos[] = {
        {QStringLiteral("guia.pdf"), QString(), "guia.pdf"},
        {QStringLiteral("guia.pdf"), QStringLiteral("Relatório de Março.pdf"), "Relat\xf3rio de Mar\xe7o.pdf"},
        {QStringLiteral("ação €.pdf"), QString(), "a\xe7\xe3o \x80.pdf"},
        {QStringLiteral("sub/folha.txt"), QString(), "folha.txt"},
    };
    QList<QByteArray> esperados;
    for (const auto& caso : casos) {
        // The content ends with the expected remote name, so the cases hold different bytes and a
        // mix-up between files would show.
        const QByteArray bytes = conteudo(120) + caso.nomeNoServidor;
        ouvinte.eventos.clear();
        EXPECT_TRUE(transmite(local(caso.arquivo, bytes), caso.titulo)) << caso.arquivo.toStdString();
        EXPECT_EQ(server.file(caso.nomeNoServidor), bytes) << caso.nomeNoServidor.toStdString();
        // Only the opening reports are checked here; the progress reports are covered by the first
        // test.
        EXPECT_EQ(ouvinte.eventos.mid(0, 2), kAbertura);
        esperados << caso.nomeNoServidor;
    }
    // server.names() is expected in sorted order. The sub/ folder of the last case must not appear
    // in any name.
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(server.names(), esperados);
}

TEST_F(FtpTest, PendingEventsRunBetweenTheBlocks)
{
    const QString arquivo = local(QStringLiteral("guia.pdf"), conteudo(250));
    // The queued lambda runs only when pending events are processed. The expected list puts it
    // after the two opening reports and before the first progress report.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { ouvinte.eventos << QStringLiteral("evento"); }, Qt::QueuedConnection);
    EXPECT_TRUE(transmite(arquivo));
    const QStringList meio{QStringLiteral("evento"), QStringLiteral("P 100 250"), QStringLiteral("P 200 250"),
                           QStringLiteral("P 250 250")};
    EXPECT_EQ(ouvinte.eventos, kAbertura + meio + kFechamento);
}

TEST_F(FtpTest, AMissingLocalFileIsToldInABoxAndAnsweredFalse)
{
    // A folder named pasta.pdf exists, so a path naming a directory counts as missing, as does an
    // empty path.
    QDir().mkpath(pastaLocal() + QStringLiteral("/pasta.pdf"));
    const QString casos[] = {
        pastaLocal() + QStringLiteral("/nao-existe.pdf"),
        pastaLocal() + QStringLiteral("/pasta.pdf"),
        QString(),
    };
    for (const QString& arquivo : casos) {
        // The boxes are cleared per case, so exactly one box is counted for each case.
        dialogs.clear();
        EXPECT_FALSE(transmite(arquivo, QStringLiteral("guia.pdf"))) << arquivo.toStdString();
        ASSERT_EQ(dialogs.boxes().size(), 1) << arquivo.toStdString();
        EXPECT_EQ(dialogs.boxes()[0].text, QStringLiteral("Arquivo não existe"));
        EXPECT_EQ(dialogs.boxes()[0].title, QStringLiteral("Zorvelanta Printer"));
        EXPECT_EQ(dialogs.boxes()[0].icon, zv::platform::Icon::Critical);
    }
    // Nothing is reported and nothing reaches the server, since the local file is checked before
    // any connection.
    EXPECT_TRUE(ouvinte.eventos.isEmpty()) << ouvinte.eventos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(server.names().isEmpty());
}

TEST_F(FtpTest, ARefusedLoginIsReportedByEveryOperation)
{
    // This is the refusal as the listener records it: the stage name, code 12014 and the message,
    // with the padding trimmed.
    const QString recusado
        = QStringLiteral("S3 InternetConnectCódigo do Erro: 12014 Mensagem: O servidor recusou o usuário ou a senha");
    // A remote file and a local file with known contents let the last two checks prove that no
    // operation changed either one.
    server.put("guia.pdf", "no servidor");
    const QString arquivo = local(QStringLiteral("guia.pdf"), "local");
    const QString senha = QStringLiteral("errada");
    // Deleta answers nothing, so its lambda returns false to fit the table. Only Transmite adds
    // the closing reports after the refusal.
    const struct {
        const char* operacao;
        std::function<bool()> executa;
        QStringList eventos;
    } casos[] = {
        {"Transmite", [&] { return ftp.Transmite(server.address(), server.user(), senha, arquivo); },
         QStringList{recusado} + kFechamento},
        {"Recebe", [&] { return ftp.Recebe(server.address(), server.user(), senha, arquivo, "guia.pdf"); }, {recusado}},
        {"Deleta",
         [&] {
             ftp.Deleta(server.address(), server.user(), senha, QStringLiteral("guia.pdf"));
             return false;
         },
         {recusado}},
    };
    for (const auto& caso : casos) {
        ouvinte.eventos.clear();
        EXPECT_FALSE(caso.executa()) << caso.operacao;
        EXPECT_EQ(ouvinte.eventos, caso.eventos) << caso.operacao;
    }
    EXPECT_EQ(server.file("guia.pdf"), QByteArray("no servidor"));
    EXPECT_EQ(zv::test::readAll(arquivo), QByteArray("local"));
}

TEST_F(FtpTest, LineBreaksOrANulInTheCredentialsAreRefusedBeforeAnythingIsSent)
{
    const QString invalido = QStringLiteral(
        "S3 InternetConnectCódigo do Erro: 12005 Mensagem: O nome do servidor ou do arquivo é inválido");
    server.put("fica.pdf", "do servidor");
    const QString arquivo = local(QStringLiteral("guia.pdf"), "local");
    // Each bad value tries to slip a second command, DELE fica.pdf, after a line break. The checks
    // in each case show that the file stayed and nothing was uploaded.
    const QString dele = QStringLiteral("DELE fica.pdf");
    const struct {
        const char* nome;
        QString usuario, senha;
    } casos[] = {
        {"CR LF after the password", server.user(), server.password() + QStringLiteral("\r\n") + dele},
        {"LF alone after the password", server.user(), server.password() + QStringLiteral("\n") + dele},
        {"CR alone after the password", server.user(), server.password() + QStringLiteral("\r") + dele},
        {"CR LF in the user", server.user() + QStringLiteral("\r\n") + dele, server.password()},
        {"NUL in the user", server.user() + QChar(0) + QStringLiteral("x"), server.password()},
        {"NUL in the password", server.user(), server.password() + QChar(0)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ouvinte.eventos.clear();
        // A name that does not exist on the server still gets only the invalid-name error with no
        // opening reports, so the credentials are rejected before connecting.
        ftp.Deleta(server.address(), c.usuario, c.senha, QStringLiteral("outro.pdf"));
        EXPECT_EQ(ouvinte.eventos, QStringList{invalido});
        ouvinte.eventos.clear();
        EXPECT_FALSE(ftp.Transmite(server.address(), c.usuario, c.senha, arquivo));
        EXPECT_EQ(ouvinte.eventos, QStringList{invalido} + kFechamento);
        EXPECT_EQ(server.file("fica.pdf"), QByteArray("do servidor"));
        EXPECT_FALSE(server.has("guia.pdf"));
    }
}

TEST(FtpSessao, RefusedCredentialsNeverOpenAConnection)
{
    // A non-blocking listening socket on a port the system picks. Nothing accepts on it during the
    // call, so accept at the end tells whether a connection arrived.
    const int ouvinte = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(ouvinte, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(ouvinte, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    ASSERT_EQ(::listen(ouvinte, 4), 0);
    // Reads back the port the system chose, since bind was given port 0.
    socklen_t tamanho = sizeof endereco;
    ::getsockname(ouvinte, reinterpret_cast<sockaddr*>(&endereco), &tamanho);

    zv::transport::FtpSessao sessao({2, 2});
    ASSERT_TRUE(sessao.abre());
    // The password carries CR LF and a command; conecta has to fail with the invalid-name code.
    EXPECT_FALSE(sessao.conecta(QStringLiteral("127.0.0.1:%1").arg(ntohs(endereco.sin_port)),
                                QStringLiteral("escritorio"), QStringLiteral("senha\r\nDELE x")));
    EXPECT_EQ(sessao.ultimoErro(), zv::transport::kFtpNomeInvalido);
    // Non-blocking accept returns at once, so a negative answer means no connection was waiting in
    // the queue.
    EXPECT_LT(::accept(ouvinte, nullptr, nullptr), 0); // nobody knocked
    ::close(ouvinte);
}

TEST_F(FtpTest, AnUnreachableServerNeverConnectsAndTheUploadStillCloses)
{
    // A server started and then stopped leaves an address whose port no longer listens, which
    // gives a refused connection.
    FtpServer encerrado;
    ASSERT_TRUE(encerrado.started());
    const QString portaFechada = encerrado.address();
    encerrado.stop();
    // A closed port reports 12029. A name under the reserved .invalid domain and an empty name
    // both report 12007.
    const struct {
        QString servidor;
        QString erro;
    } casos[] = {
        {portaFechada,
         QStringLiteral("S3 InternetConnectCódigo do Erro: 12029 Mensagem: Não foi possível "
                        "estabelecer uma conexão com o servidor")},
        {QStringLiteral("nao-existe.invalid"),
         QStringLiteral("S3 InternetConnectCódigo do Erro: 12007 Mensagem: O nome ou endereço do servidor não pôde "
                        "ser resolvido")},
        {QString(),
         QStringLiteral("S3 InternetConnectCódigo do Erro: 12007 Mensagem: O nome ou endereço do "
                        "servidor não pôde ser resolvido")},
    };
    const QString arquivo = local(QStringLiteral("guia.pdf"), conteudo(250));
    for (const auto& caso : casos) {
        ouvinte.eventos.clear();
        EXPECT_FALSE(ftp.Transmite(caso.servidor, server.user(), server.password(), arquivo))
            << caso.servidor.toStdString();
        // Even with no connection, Transmite reports the three closing states after the error.
        EXPECT_EQ(ouvinte.eventos, QStringList{caso.erro} + kFechamento) << caso.servidor.toStdString();
    }
}

TEST_F(FtpTest, ARemoteFileThatCannotBeOpenedIsReportedWithItsCodeInAFixedField)
{
    // fica.pdf is there so the end of the test can show that the DELE inside the second title
    // never ran.
    server.put("fica.pdf", "fica");
    const QString arquivo = local(QStringLiteral("guia.pdf"), conteudo(250));
    const struct {
        QString titulo;
        QString inicio; // the error text up to the server's own words
    } casos[] = {
        {QStringLiteral("pasta-que-nao-ha/guia.pdf"),
         QStringLiteral("FtpOpenFileCódigo do Erro: 12003 Mensagem: 550 ")},
        {QStringLiteral("guia.pdf\r\nDELE fica.pdf"),
         QStringLiteral("FtpOpenFileCódigo do Erro: 12005 Mensagem: O nome do servidor ou do arquivo é inválido ")},
    };
    for (const auto& caso : casos) {
        ouvinte.eventos.clear();
        ouvinte.erros.clear();
        EXPECT_FALSE(transmite(arquivo, caso.titulo)) << caso.titulo.toStdString();
        ASSERT_EQ(ouvinte.erros.size(), 1) << caso.titulo.toStdString();
        const QString texto = ouvinte.erros[0];
        // This is where the message field starts: the position of " Mensagem: " plus its 11
        // characters. In "...12003 Mensagem: 550 ...", it points at the 5 of 550.
        const qsizetype campo = texto.indexOf(QStringLiteral(" Mensagem: ")) + 11;
        EXPECT_TRUE(texto.startsWith(caso.inicio)) << texto.trimmed().toStdString();
        // From there to the end is exactly kCampoMensagem characters. The three trailing blanks
        // show that the server's message was padded.
        EXPECT_EQ(texto.size() - campo, zv::transport::kCampoMensagem);
        EXPECT_TRUE(texto.endsWith(QStringLiteral("   ")));
        // The recorded event is the same text with its padding trimmed.
        EXPECT_EQ(ouvinte.eventos, kAbertura + QStringList{QStringLiteral("S3 ") + texto.trimmed()} + kFechamento);
    }
    // Neither failed upload added a file, and fica.pdf survived the injected DELE.
    EXPECT_EQ(server.names(), QList<QByteArray>{"fica.pdf"});
}

TEST(FtpErrorText, PadsOrCutsTheMessageToItsField)
{
    // The cases show a 2048-character field. "recusado" (8 characters) is followed by 2040 blanks,
    // a 3000-character message is cut to its first 2048, and an empty message becomes 2048 blanks.
    const QString longo(3000, QLatin1Char('x'));
    const struct {
        QString etapa;
        int codigo;
        QString mensagem;
        QString campo;
    } casos[] = {
        {QStringLiteral("InternetConnect"), 12014, QStringLiteral("recusado"),
         QStringLiteral("recusado") + QString(2040, QLatin1Char(' '))},
        {QStringLiteral("FtpOpenFile"), 12003, longo, longo.left(2048)},
        {QStringLiteral("InternetOpen"), 12004, QString(), QString(2048, QLatin1Char(' '))},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(zv::transport::textoDoErro(caso.etapa, caso.codigo, caso.mensagem),
                  caso.etapa + QStringLiteral("Código do Erro: ") + QString::number(caso.codigo)
                      + QStringLiteral(" Mensagem: ") + caso.campo)
            << caso.etapa.toStdString();
}

TEST_F(FtpTest, AConnectionThatBreaksOffMidUploadIsAWriteFailure)
{
    const QString arquivo = local(QStringLiteral("grande.bin"), conteudo(20000));
    // 20000 bytes are 200 blocks. The hook stops the server at the first progress report, so a
    // later write finds the connection gone.
    ouvinte.aoProgresso = [this] { server.stop(); };
    EXPECT_FALSE(transmite(arquivo));
    const QStringList& eventos = ouvinte.eventos;
    // Two opening reports, one progress report, the error and three closing reports make at least
    // 7 events.
    ASSERT_GE(eventos.size(), 7) << eventos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(eventos.mid(0, 3), kAbertura + QStringList{QStringLiteral("P 100 20000")});
    EXPECT_EQ(eventos.mid(eventos.size() - 3), kFechamento);
    // The error is the event just before the three closing reports.
    const QString erro = eventos[eventos.size() - 4];
    // Only the prefix 1203 is fixed, so any code that begins with those digits passes.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("S3 InternetWriteFile!Código do Erro: 1203"))) << erro.toStdString();
    // The upload must not reach its end.
    EXPECT_FALSE(eventos.contains(QStringLiteral("P 20000 20000")));
    EXPECT_EQ(ouvinte.erros.size(), 1);
}

TEST_F(FtpTest, DownloadReplacesTheLocalFileWithTheServersBytes)
{
    // A local file already there is replaced, a missing one is created, and an empty remote file
    // must leave an empty local file even where the old one was longer.
    const struct {
        QByteArray nomeNoServidor;
        QString remoto;
        QByteArray bytes;
        bool localExiste;
    } casos[] = {
        {"guia.bin", QStringLiteral("guia.bin"), conteudo(5000), true},
        {"Relat\xf3rio de Mar\xe7o.pdf", QStringLiteral("Relatório de Março.pdf"), conteudo(250), false},
        {"vazio.txt", QStringLiteral("vazio.txt"), QByteArray(), true},
    };
    for (const auto& caso : casos) {
        server.put(caso.nomeNoServidor, caso.bytes);
        const QString destino = pastaLocal() + QStringLiteral("/copia-") + caso.remoto;
        if (caso.localExiste)
            local(QStringLiteral("copia-") + caso.remoto, "conteúdo antigo, mais longo que o novo arquivo vazio");
        // Makes the folder for the case where no local file was written beforehand.
        QDir().mkpath(pastaLocal());
        ouvinte.eventos.clear();
        EXPECT_TRUE(recebe(destino, caso.remoto)) << caso.remoto.toStdString();
        EXPECT_EQ(zv::test::readAll(destino), caso.bytes) << caso.remoto.toStdString();
        // A download reports no progress, only the opening and closing states.
        EXPECT_EQ(ouvinte.eventos, kAbertura + kFechamento) << caso.remoto.toStdString();
    }
}

TEST_F(FtpTest, AFailedDownloadKeepsTheLocalFileAndLeavesNothingBeside)
{
    const QByteArray antigo = "o documento que o usuário já tinha";
    const QString existente = local(QStringLiteral("guia.pdf"), antigo);
    server.put("outro.pdf", "outro");
    // The three failures are a remote file that is not there, a remote name carrying an injected
    // DELE, and a destination inside a folder that does not exist.
    const struct {
        QString destino;
        QString remoto;
    } casos[] = {
        {existente, QStringLiteral("nao-ha.pdf")},
        {existente, QStringLiteral("x\r\nDELE outro.pdf")},
        {pastaLocal() + QStringLiteral("/pasta-que-nao-ha/guia.pdf"), QStringLiteral("outro.pdf")},
    };
    for (const auto& caso : casos) {
        ouvinte.eventos.clear();
        EXPECT_FALSE(recebe(caso.destino, caso.remoto)) << caso.remoto.toStdString();
        // Each failure still reports opening and closing, with no error report heard.
        EXPECT_EQ(ouvinte.eventos, kAbertura + kFechamento) << caso.remoto.toStdString();
    }
    EXPECT_EQ(zv::test::readAll(existente), antigo);
    // Only the original file may remain in the folder, hidden entries included, so no partial or
    // temporary file is left beside it.
    EXPECT_EQ(QDir(pastaLocal()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("guia.pdf")});
    // outro.pdf survives the injected DELE.
    EXPECT_EQ(server.names(), QList<QByteArray>{"outro.pdf"});
}

TEST_F(FtpTest, DeleteRemovesTheFileOrEndsSilentlyAfterTheConnection)
{
    server.put("guia.pdf", "1");
    server.put("Relat\xf3rio.pdf", "2");
    server.put("fica.pdf", "3");
    // A successful deletion reports opening and closing. A refused one stops after the opening
    // reports, with no error and no closing reports.
    const struct {
        QString remoto;
        QStringList eventos;
    } casos[] = {
        {QStringLiteral("guia.pdf"), kAbertura + kFechamento},
        {QStringLiteral("Relatório.pdf"), kAbertura + kFechamento},
        {QStringLiteral("nao-ha.pdf"), kAbertura},
        {QStringLiteral("nao-ha.pdf\r\nDELE fica.pdf"), kAbertura},
    };
    for (const auto& caso : casos) {
        ouvinte.eventos.clear();
        deleta(caso.remoto);
        EXPECT_EQ(ouvinte.eventos, caso.eventos) << caso.remoto.toStdString();
    }
    // Only fica.pdf is left: the two existing files were deleted and the injected DELE did not
    // run.
    EXPECT_EQ(server.names(), QList<QByteArray>{"fica.pdf"});
}

TEST_F(FtpTest, MensagemIsHeardAsInformeUnchanged)
{
    // The cases cover zero with an empty text, -1, and the largest qint16, each expected back
    // unchanged as an Informe.
    const struct {
        qint16 codigo;
        QString texto;
    } casos[] = {
        {0, QString()},
        {-1, QStringLiteral("Falha na publicação: ação não concluída")},
        {32767, QStringLiteral("Publicado")},
    };
    QStringList esperados;
    for (const auto& caso : casos) {
        ftp.Mensagem(caso.codigo, caso.texto);
        esperados << QStringLiteral("I %1 ").arg(caso.codigo) + caso.texto;
    }
    EXPECT_EQ(ouvinte.eventos, esperados);
}

TEST(FtpSessao, ASilentServerEndsTheConnectionWithTheTimeOutCode)
{
    // A socket that accepts connections and never says a word.
    const int silencioso = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silencioso, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silencioso, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    ASSERT_EQ(::listen(silencioso, 4), 0);
    socklen_t tamanho = sizeof endereco;
    ::getsockname(silencioso, reinterpret_cast<sockaddr*>(&endereco), &tamanho);

    // This socket completes the TCP handshake through the kernel backlog but never sends an FTP
    // greeting, so conecta can only end by timing out.
    zv::transport::FtpSessao sessao({2, 2});
    ASSERT_TRUE(sessao.abre());
    EXPECT_FALSE(sessao.conecta(QStringLiteral("127.0.0.1:%1").arg(ntohs(endereco.sin_port)),
                                QStringLiteral("escritorio"), QStringLiteral("senha")));
    EXPECT_EQ(sessao.ultimoErro(), zv::transport::kFtpTempoEsgotado);
    EXPECT_EQ(sessao.mensagemDoErro(), QStringLiteral("O tempo limite da operação se esgotou"));
    ::close(silencioso);
}

TEST(FtpSessao, ARefusedCommandLeavesTheServersResponseAndTheConnectionGoesOn)
{
    FtpServer server;
    ASSERT_TRUE(server.started());
    // The real server accepts the login, so the commands below run on one open connection.
    zv::transport::FtpSessao sessao;
    ASSERT_TRUE(sessao.abre());
    ASSERT_TRUE(sessao.conecta(server.address(), server.user(), server.password()));
    const struct {
        QString comando;
        bool aceito;
        QString resposta; // how the server's response begins
    } casos[] = {
        {QStringLiteral("CWD /pasta-que-nao-ha"), false, QStringLiteral("550 ")},
        {QStringLiteral("XYZW"), false, QStringLiteral("500 ")},
        {QStringLiteral("CWD /"), true, QStringLiteral("250 ")},
        {QStringLiteral("PWD"), true, QStringLiteral("257 \"/\"")},
    };
    // After two refusals, CWD / and PWD still succeed on the same connection, and the PWD answer
    // shows the CWD took effect.
    for (const auto& caso : casos) {
        EXPECT_EQ(sessao.comando(caso.comando), caso.aceito) << caso.comando.toStdString();
        EXPECT_TRUE(sessao.ultimaResposta().startsWith(caso.resposta)) << sessao.ultimaResposta().toStdString();
        if (!caso.aceito) {
            EXPECT_EQ(sessao.ultimoErro(), zv::transport::kFtpRespostaServidor);
            // On a refusal, the error message is the server's response itself.
            EXPECT_EQ(sessao.mensagemDoErro(), sessao.ultimaResposta());
        }
    }
}

TEST(FtpSessao, TheServerNameMayCarryItsPort)
{
    // A port is split off after the last colon, and bracketed IPv6 keeps its brackets. A bare
    // "::1", a port of 0 or 70000, and an empty port all leave the whole text as the name, with
    // port 21.
    const struct {
        QString servidor;
        QString nome;
        int porta;
    } casos[] = {
        {QStringLiteral("ftp.portal.com.br"), QStringLiteral("ftp.portal.com.br"), 21},
        {QStringLiteral("127.0.0.1:2121"), QStringLiteral("127.0.0.1"), 2121},
        {QStringLiteral("[::1]:2121"), QStringLiteral("[::1]"), 2121},
        {QStringLiteral("::1"), QStringLiteral("::1"), 21},
        {QStringLiteral("ftp.portal.com.br:0"), QStringLiteral("ftp.portal.com.br:0"), 21},
        {QStringLiteral("ftp.portal.com.br:70000"), QStringLiteral("ftp.portal.com.br:70000"), 21},
        {QStringLiteral("ftp.portal.com.br:"), QStringLiteral("ftp.portal.com.br:"), 21},
    };
    for (const auto& caso : casos) {
        const auto endereco = zv::transport::enderecoFtp(caso.servidor);
        EXPECT_EQ(endereco.nome, caso.nome) << caso.servidor.toStdString();
        EXPECT_EQ(endereco.porta, caso.porta) << caso.servidor.toStdString();
    }
}
