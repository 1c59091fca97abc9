// Copying the office's active publications into a folder of the user's:
// names from the portal stay inside the folder, nothing there is replaced,
// and one document that fails never stops the others.
#include "core/BackupPublicacoes.h"
#include "core/CopiaBackup.h"
#include "core/classAmbiente.h"
#include "platform/Cp1252.h"
#include "support/LoopbackPortal.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zv;
namespace Copia = core::CopiaBackup;

namespace {

// Lists regular files, including hidden and system ones, sorted by name, so that any leftover,
// even a dot file, shows up in the comparisons.
QStringList arquivosEm(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// nomeNaPasta turns slashes, backslashes, colons, wildcards, quotes, angle brackets, pipes and
// control characters into underscores, and cuts dots and spaces at the ends as the cases show.
// When nothing usable is left it returns the fallback argument. For ../../fora.pdf the leading ..
// goes and the separators become underscores, giving _.._fora.pdf.
TEST(NomeNaPasta, PortalNamesBecomeOnePlainNameInsideTheFolder)
{
    const struct {
        const char* nome;
        const char* esperado;
    } casos[] = {
        {"guia.pdf", "guia.pdf"},
        {"Relatório março.xls", "Relatório março.xls"},
        {"../../fora.pdf", "_.._fora.pdf"},
        {"..\\..\\fora.exe", "_.._fora.exe"},
        {"/etc/passwd", "_etc_passwd"},
        {"C:\\Windows\\x.dll", "C__Windows_x.dll"},
        {"a*b?c\"d<e>f|g.txt", "a_b_c_d_e_f_g.txt"},
        {"linha\nnova\t.txt", "linha_nova_.txt"},
        {"..", "900"},
        {".", "900"},
        {" . . ", "900"},
        {"", "900"},
        {".oculto", "oculto"},
        {"fim. ", "fim"},
    };
    for (const auto& c : casos) {
        const QString nome = Copia::nomeNaPasta(QString::fromUtf8(c.nome), QStringLiteral("900"));
        EXPECT_EQ(nome, QString::fromUtf8(c.esperado)) << c.nome;
        // Whatever the input, the result holds no separator and is never .., so joining it to the
        // folder cannot leave the folder.
        EXPECT_FALSE(nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'))) << c.nome;
        EXPECT_NE(nome, QStringLiteral(".."));
    }
}

// nomeNumerado keeps the plain name for number 1. Otherwise it puts " (n)" before the last
// extension only, so copia.tar.gz with 3 becomes copia.tar (3).gz. A name without a dot gets the
// number at the end.
TEST(NomeNumerado, TheNumberGoesBeforeTheExtension)
{
    const struct {
        const char* nome;
        int numero;
        const char* esperado;
    } casos[] = {
        {"guia.pdf", 1, "guia.pdf"}, {"guia.pdf", 2, "guia (2).pdf"}, {"copia.tar.gz", 3, "copia.tar (3).gz"},
        {"LEIAME", 2, "LEIAME (2)"}, {"900", 12, "900 (12)"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Copia::nomeNumerado(QString::fromUtf8(c.nome), c.numero), QString::fromUtf8(c.esperado))
            << c.nome << " " << c.numero;
}

// copia never overwrites. guia.pdf belongs to the user and guia (2).pdf is a dangling link, which
// still counts as taken, so the copy lands in guia (3).pdf with renomeado set. The link is not
// followed, so nada is never created.
TEST(CopiaBackup, ATakenNameGetsTheNextNumberAndTheUserFileStaysAsItWas)
{
    test::TempHome home;
    QTemporaryDir destino;
    const QString origem = home.writeFile(QStringLiteral("origem"), "conteudo novo");
    const QString doUsuario = destino.filePath(QStringLiteral("guia.pdf"));
    {
        QFile f(doUsuario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("do usuario");
    }
    // A link that points nowhere takes its name too.
    ASSERT_TRUE(
        QFile::link(destino.filePath(QStringLiteral("nada")), destino.filePath(QStringLiteral("guia (2).pdf"))));

    const Copia::Resultado r = Copia::copia(origem, destino.path(), QStringLiteral("guia.pdf"));
    EXPECT_EQ(r.caminho, destino.filePath(QStringLiteral("guia (3).pdf")));
    EXPECT_TRUE(r.renomeado);
    EXPECT_EQ(test::readAll(r.caminho), QByteArray("conteudo novo"));
    EXPECT_EQ(test::readAll(doUsuario), QByteArray("do usuario"));
    EXPECT_TRUE(QFileInfo(destino.filePath(QStringLiteral("guia (2).pdf"))).isSymLink());
    EXPECT_FALSE(QFile::exists(destino.filePath(QStringLiteral("nada"))));

    // When the name is free, the copy keeps it and renomeado stays false.
    const Copia::Resultado livre = Copia::copia(origem, destino.path(), QStringLiteral("outro.pdf"));
    EXPECT_EQ(livre.caminho, destino.filePath(QStringLiteral("outro.pdf")));
    EXPECT_FALSE(livre.renomeado);
}

// A missing source, a missing destination folder and a regular file given as the folder each yield
// an empty caminho and a non-empty erro. The destination folder stays empty, and the regular file
// keeps its content.
TEST(CopiaBackup, AFailedCopyWritesNothingAndSaysWhy)
{
    test::TempHome home;
    QTemporaryDir destino;
    const QString origem = home.writeFile(QStringLiteral("origem"), "x");
    const QString naoPasta = home.writeFile(QStringLiteral("sou-um-arquivo"), "y");
    const struct {
        QString origem;
        QString pasta;
    } casos[] = {
        {home.path() + QStringLiteral("/nao-existe"), destino.path()},
        {origem, destino.filePath(QStringLiteral("sem/pasta"))},
        {origem, naoPasta},
    };
    for (const auto& c : casos) {
        const Copia::Resultado r = Copia::copia(c.origem, c.pasta, QStringLiteral("guia.pdf"));
        EXPECT_TRUE(r.caminho.isEmpty()) << qPrintable(c.origem) << " -> " << qPrintable(c.pasta);
        EXPECT_FALSE(r.erro.isEmpty());
    }
    EXPECT_TRUE(arquivosEm(destino.path()).isEmpty());
    EXPECT_EQ(test::readAll(naoPasta), QByteArray("y"));
}

// The portal of one office: the list of active publications and the content
// of each document by its ID.
class BackupContraPortal : public ::testing::Test {
protected:
    // One published document holds its ID, its file name on the portal, the bytes returned when it
    // is downloaded, and the size the list announces.
    struct Documento {
        QString id, arquivo;
        QByteArray conteudo;
        qint64 tamanhoPublicado = -1; // -1: the content's own size
    };

    // The session 123 and login 45 appear as s and l in the list request.
    void SetUp() override
    {
        ambiente.sessao().lngSessao = 123;
        ambiente.sessao().lngLogin_ID = 45;
    }

    // Builds the list answer in the portal's layout: a fixed heading line, then the records joined
    // by <!#, and last the record count, all encoded as Cp1252. Each record has 17 fields joined
    // by >@%, with the ID in field 2, the name in field 4 and the size in field 5. Downloads go to
    // the handler, which takes the ID from the ia parameter and returns the stored bytes, or an
    // empty body for an unknown ID.
    void publica(const QList<Documento>& docs)
    {
        QStringList registros;
        for (const Documento& d : docs) {
            QStringList f(17);
            f[2] = d.id;
            f[4] = d.arquivo;
            f[5] = QString::number(d.tamanhoPublicado >= 0 ? d.tamanhoPublicado : d.conteudo.size());
            registros << f.join(QStringLiteral(">@%"));
            conteudos[d.id] = d.conteudo;
        }
        portal.setAnswer(QStringLiteral("/printer/consulta_b.asp"),
                         platform::toCp1252(QStringLiteral("Zorvelanta Printer\r\n")
                                            + registros.join(QStringLiteral("<!#")) + QStringLiteral("\r\n")
                                            + QString::number(docs.size()) + QStringLiteral("\r\n")));
        portal.setHandler(QStringLiteral("printer/consulta_b.asp"), [this](const QString& alvo) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("ia=([^&]*)&")).match(alvo);
            return m.hasMatch() ? conteudos.value(m.captured(1)) : QByteArray();
        });
    }

    test::TempHome home;
    test::LoopbackPortal portal;
    core::classAmbiente ambiente;
    QMap<QString, QByteArray> conteudos;
    QTemporaryDir destino;
};

// lista makes one request with the session, the login and fixed t, o and m values. It reads each
// record's ID, name and size; the size of %PDF-1 comes back as the text 6.
TEST_F(BackupContraPortal, ListsOnlyTheActiveDocumentsOfTheSession)
{
    publica({{QStringLiteral("900"), QStringLiteral("guia.pdf"), "%PDF-1"}});
    core::BackupPublicacoes backup(ambiente);
    QList<core::PublicacaoAtiva> lista;
    QString mensagem;
    ASSERT_TRUE(backup.lista(lista, mensagem)) << qPrintable(mensagem);
    EXPECT_EQ(portal.targets(), QStringList{"//printer/consulta_b.asp?s=123&l=45&t=0&o=0&m=3"});
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].id, QStringLiteral("900"));
    EXPECT_EQ(lista[0].arquivo, QStringLiteral("guia.pdf"));
    EXPECT_EQ(lista[0].tamanho, QStringLiteral("6"));
}

// An empty answer, a list announcing 0 records and an answer headed Erro each make lista return
// false with its own message. The list stays empty and only one request is made, so no download
// starts. With Erro, the answer's second line comes before the generic text.
TEST_F(BackupContraPortal, AListThatCannotBeReadStopsBeforeAnyDownload)
{
    const struct {
        const char* resposta;
        const char* mensagem;
    } casos[] = {
        {"", "Houveram erros indefinidos durante a pesquisa!"},
        {"Zorvelanta Printer\r\n\r\n0\r\n", "Não existem Arquivos para esta consulta!"},
        {"Erro\r\nSessão expirada\r\n", "Sessão expirada\r\nHouveram erros  durante a pesquisa!"},
    };
    for (const auto& c : casos) {
        portal.clear();
        portal.setAnswer(QStringLiteral("/printer/consulta_b.asp"), platform::toCp1252(QString::fromUtf8(c.resposta)));
        core::BackupPublicacoes backup(ambiente);
        QList<core::PublicacaoAtiva> lista;
        QString mensagem;
        EXPECT_FALSE(backup.lista(lista, mensagem));
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(lista.isEmpty());
        EXPECT_EQ(portal.targets().size(), 1);
    }
}

// Five documents, each with a different outcome. A name that climbs out of the folder is copied
// under its flattened name, an empty body counts as not found, 6 bytes against an announced 4096
// count as incomplete, and an ID containing ../ fails with an Erro reason. The last document is
// copied normally.
TEST_F(BackupContraPortal, EachDocumentIsCountedAndNoneStopsTheRest)
{
    publica({
        {QStringLiteral("900"), QStringLiteral("../../fora.pdf"), "um"},
        {QStringLiteral("901"), QStringLiteral("vazio.pdf"), ""},
        {QStringLiteral("902"), QStringLiteral("cortado.pdf"), "metade", 4096},
        {QStringLiteral("../903"), QStringLiteral("id.pdf"), "tres"},
        {QStringLiteral("904"), QStringLiteral("fim.pdf"), "quatro"},
    });
    core::BackupPublicacoes backup(ambiente);
    QList<core::PublicacaoAtiva> lista;
    QString mensagem;
    ASSERT_TRUE(backup.lista(lista, mensagem)) << qPrintable(mensagem);

    QList<int> porDocumento;
    QList<int> percentuais;
    // The three callbacks are per-document progress (the count done and a second int), percent
    // progress, and a stop question that here always says no.
    const core::ResultadoBackup r = backup.copia(
        lista, destino.path(),
        {[&](int feitos, int) { porDocumento << feitos; }, [&](int p) { percentuais << p; }, [] { return false; }});
    EXPECT_EQ(r.total, 5);
    EXPECT_EQ(r.copiados, 2);
    EXPECT_EQ(r.falhas, 3);
    EXPECT_FALSE(r.interrompido);
    // The document progress is first reported as 0, then once per document up to 5. A percentage
    // of 100 is reported exactly twice, matching the two copies.
    EXPECT_EQ(porDocumento, (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(percentuais.count(100), 2);
    ASSERT_EQ(r.motivos.size(), 3);
    EXPECT_EQ(r.motivos[0], QStringLiteral("vazio.pdf: Arquivo não encontrador!"));
    EXPECT_TRUE(r.motivos[1].startsWith(
        QStringLiteral("cortado.pdf: Erro O arquivo recebido do portal está incompleto (recebidos 6 bytes de 4096).")))
        << qPrintable(r.motivos[1]);
    EXPECT_TRUE(r.motivos[2].startsWith(QStringLiteral("id.pdf: Erro "))) << qPrintable(r.motivos[2]);

    // Only the two copies are in the folder, and no fora.pdf appears in its parent, so the ../ in
    // the portal name stayed inside.
    EXPECT_EQ(arquivosEm(destino.path()), (QStringList{"_.._fora.pdf", "fim.pdf"}));
    EXPECT_EQ(test::readAll(destino.filePath(QStringLiteral("_.._fora.pdf"))), QByteArray("um"));
    // Nothing was written beside the chosen folder.
    QDir acima(destino.path());
    acima.cdUp();
    EXPECT_FALSE(QFile::exists(acima.filePath(QStringLiteral("fora.pdf"))));
}

// The stop question answers no the first time and yes afterwards, so one document is copied and
// the run ends before the second. The final message starts with the interruption and counts the 2
// documents not processed.
TEST_F(BackupContraPortal, AStopRequestEndsTheRunBeforeTheNextDocument)
{
    publica({{QStringLiteral("900"), QStringLiteral("a.pdf"), "a"},
             {QStringLiteral("901"), QStringLiteral("b.pdf"), "b"},
             {QStringLiteral("902"), QStringLiteral("c.pdf"), "c"}});
    core::BackupPublicacoes backup(ambiente);
    QList<core::PublicacaoAtiva> lista;
    QString mensagem;
    ASSERT_TRUE(backup.lista(lista, mensagem));
    int perguntas = 0;
    const core::ResultadoBackup r = backup.copia(lista, destino.path(), {{}, {}, [&] { return ++perguntas > 1; }});
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.copiados, 1);
    EXPECT_EQ(arquivosEm(destino.path()), QStringList{"a.pdf"});
    const QString texto = core::BackupPublicacoes::mensagemFinal(r, destino.path());
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Backup interrompido."))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("Não processadas: 2"))) << qPrintable(texto);
}

// mensagemFinal writes seven count entries, then from index 8 of the split text at most
// kMotivosMostrados reasons, and then a "... e mais n" entry for the rest. With 12 reasons the
// check of kMotivosMostrados plus one entries, together with the tail of 2, holds when 10 reasons
// are shown.
TEST(MensagemFinalBackup, CountsEveryOutcomeAndNamesTheFirstFailures)
{
    core::ResultadoBackup r;
    r.total = 14;
    r.copiados = 2;
    r.renomeados = 1;
    r.falhas = 12;
    for (int i = 1; i <= 12; ++i)
        r.motivos << QStringLiteral("doc%1.pdf: Arquivo não encontrador!").arg(i);
    const QStringList linhas
        = core::BackupPublicacoes::mensagemFinal(r, QStringLiteral("/tmp/copias")).split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas.mid(0, 7),
              (QStringList{"Backup concluído.", "", "Pasta: /tmp/copias", "Publicações ativas: 14", "Copiadas: 2",
                           "Gravadas com outro nome (o nome já existia na pasta): 1", "Não copiadas: 12"}));
    EXPECT_EQ(linhas.mid(8).size(), core::BackupPublicacoes::kMotivosMostrados + 1);
    EXPECT_EQ(linhas.value(8), QStringLiteral("doc1.pdf: Arquivo não encontrador!"));
    EXPECT_EQ(linhas.last(), QStringLiteral("... e mais 2"));
}

} // namespace
