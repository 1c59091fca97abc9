// The environment's requests whose answers break off or overflow, against
// the loopback portal: the retrieval of a document and the consultation
// never act on such an answer and say that the connection was interrupted.
#include "core/Folders.h"
#include "core/classAmbiente.h"
#include "platform/DialogService.h"
#include "support/LoopbackPortal.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace zv;

namespace {

// These two name the same page: without the leading slash where the retrieval is scripted, and
// with it where the consultation is scripted.
const QString kRecupera = QStringLiteral("printer/consulta_b.asp");
const QString kConsulta = QStringLiteral("/printer/consulta_b.asp");
// Message the environment gives when an answer ends before its declared length.
const QString kInterrompida = QStringLiteral("A conexão com o portal foi interrompida antes do fim da resposta.");

class InterrupcoesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts the environment. The session and login ids set next are what the requests carry.
        a.Inicia(true, QString());
        a.sessao().lngSessao = 4711;
        a.sessao().lngLogin_ID = 33;
    }

    // Local copy of document id in the back folder: the copy a failed retrieval must leave
    // untouched.
    QString copia(const QString& id) const { return core::Folders::back() + QLatin1Char('/') + id; }

    test::TempHome home;
    test::LoopbackPortal portal;
    platform::ScriptedDialogs dialogs;
    core::classAmbiente a;
};

} // namespace

TEST_F(InterrupcoesTest, ARetrievalThatBreaksOffOrOutgrowsItsSizeKeepsTheEarlierCopy)
{
    QDir().mkpath(core::Folders::back());
    // Earlier copy of document 501. Every failing case below must leave its contents as they are.
    QFile anterior(copia(QStringLiteral("501")));
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("copia anterior");
    anterior.close();

    const QByteArray documento = "%PDF-1.4 documento inteiro %%EOF";
    const struct {
        const char* nome;
        std::function<void()> prepara;
        // Size passed to BArquivo. It is empty in the flood case, so only the fixed cap in the
        // message ends that answer.
        QString tamanho;
        QString mensagem;
    } casos[] = {
        {"cut short", [&] { portal.setCutShort(kRecupera, documento.left(10), documento.size()); },
         QString::number(documento.size()), QStringLiteral("Erro\r\n") + kInterrompida},
        {"more than the size the query told", [&] { portal.setAnswer(kRecupera, documento + QByteArray(100000, 'x')); },
         QString::number(documento.size()),
         QStringLiteral("Erro\r\nA conexão com o portal foi interrompida: a resposta passou de %1 bytes.")
             .arg(documento.size())},
        {"endless, its size unknown", [&] { portal.setFlood(kRecupera, QByteArray(64 * 1024, '%')); }, QString(),
         QStringLiteral("Erro\r\nA conexão com o portal foi interrompida: a resposta passou de 67108864 bytes.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case replaces the portal's scripted answer for the page before the retrieval is
        // tried.
        c.prepara();
        EXPECT_FALSE(a.BArquivo(QStringLiteral("501"), c.tamanho));
        EXPECT_EQ(a.Erro(), c.mensagem);
        EXPECT_EQ(test::readAll(copia(QStringLiteral("501"))), QByteArray("copia anterior"));
    }

    // After all the failures, a complete answer of the stated size finally replaces the earlier
    // copy.
    portal.setAnswer(kRecupera, documento);
    EXPECT_TRUE(a.BArquivo(QStringLiteral("501"), QString::number(documento.size()))) << a.Erro().toStdString();
    EXPECT_EQ(test::readAll(copia(QStringLiteral("501"))), documento);
}

TEST_F(InterrupcoesTest, AConsultationThatBreaksOffShowsNoDocument)
{
    // The header, a count of 2 and part of a first row arrive, with 400 bytes declared. Filtrar
    // must report zero items and a zero sum instead of the partial row.
    portal.setCutShort(kConsulta, "Zorvelanta Printer\r\n\r\n2\r\nCliente>@%12>@%501>@%Guia", 400);
    a.Consulta_Iniciar();
    qint16 quantos = -1;
    qint32 soma = -1;
    a.Consultar()->Filtrar(quantos, soma, false);
    EXPECT_EQ(quantos, 0);
    EXPECT_EQ(soma, 0);
    EXPECT_TRUE(a.Consultar()->Erro().startsWith(kInterrompida)) << a.Consultar()->Erro().toStdString();
    // The consultation is finished even after the failure, as the fixture expects of every run.
    a.Consulta_Finalizar();
}
