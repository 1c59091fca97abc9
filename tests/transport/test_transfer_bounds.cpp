// Broken and endless transfers against the loopback portal: an answer cut
// short is marked as interrupted (its text still answered), and every
// request ends within its deadline and its size bound, whatever the portal
// does: trickle, flood, silence, a length beyond reason.
#include "support/LoopbackPortal.h"
#include "support/TempHome.h"
#include "transport/classURL.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <functional>

using zv::test::LoopbackPortal;
using zv::transport::classURL;
using zv::transport::LimitesURL;
using zv::transport::RespostaURL;

namespace {

const QString kPagina = QStringLiteral("printer/publica_b_novo.asp");

// Short bounds, so that each case ends in seconds.
LimitesURL curtos()
{
    LimitesURL l;
    l.segundosConexao = 2;
    l.segundosSemDados = 2;
    l.segundosTotal = 2;
    l.bytesMaximo = qint64(1) << 20;
    return l;
}

class TransferBoundsTest : public ::testing::Test {
protected:
    RespostaURL pede(const LimitesURL& limites = curtos())
    {
        QElapsedTimer relogio;
        relogio.start();
        RespostaURL r = url.Requisita(portal.baseUrl() + kPagina, limites);
        decorrido = relogio.elapsed();
        return r;
    }

    zv::test::TempHome home;
    LoopbackPortal portal;
    classURL url;
    qint64 decorrido = 0;
};

} // namespace

TEST_F(TransferBoundsTest, AWholeAnswerIsNotInterruptedAndACutOneIs)
{
    portal.setAnswer(kPagina, "Zorvelanta Printer\r\n101*102");
    RespostaURL r = pede();
    EXPECT_FALSE(r.interrompida());
    EXPECT_EQ(r.texto, QStringLiteral("Zorvelanta Printer\r\n101*102"));
    EXPECT_FALSE(url.UltimaInterrompida());

    // "101*102" arriving as "101*10": the text received is still answered,
    // but the request knows it broke off.
    portal.setCutShort(kPagina, "Zorvelanta Printer\r\n101*10", 27);
    r = pede();
    EXPECT_TRUE(r.interrompida());
    EXPECT_EQ(r.texto, QStringLiteral("Zorvelanta Printer\r\n101*10"));
    EXPECT_TRUE(r.interrupcao.contains(QStringLiteral("conexão"))) << r.interrupcao.toStdString();
    EXPECT_TRUE(r.interrupcao.contains(QStringLiteral("interrompida"))) << r.interrupcao.toStdString();
    EXPECT_TRUE(url.UltimaInterrompida());
    EXPECT_EQ(url.UltimaInterrupcao(), r.interrupcao);
    EXPECT_EQ(url.AbreURL(portal.baseUrl() + kPagina), QStringLiteral("Zorvelanta Printer\r\n101*10"));
    EXPECT_TRUE(url.UltimaInterrompida());

    // Closed before a single byte of the announced body.
    portal.setCutShort(kPagina, QByteArray(), 10);
    r = pede();
    EXPECT_TRUE(r.interrompida());
    EXPECT_TRUE(r.texto.isEmpty());
}

TEST_F(TransferBoundsTest, EveryMisbehaviourEndsWithinItsBoundsAsAnInterruption)
{
    const struct {
        const char* nome;
        std::function<void(LoopbackPortal&)> prepara;
        const char* motivo; // a piece of the sentence
    } casos[] = {
        {"silent", [](LoopbackPortal& p) { p.setSilent(kPagina); }, "interrompida"},
        {"trickle of 2 bytes", [](LoopbackPortal& p) { p.setTrickle(kPagina, "12", 200); }, "2 segundos"},
        {"flood", [](LoopbackPortal& p) { p.setFlood(kPagina, QByteArray(64 * 1024, '\n')); }, "1048576 bytes"},
        {"length beyond the bound",
         [](LoopbackPortal& p) { p.setAnswer(kPagina, QByteArray((qint64(1) << 20) + 1, '7')); }, "1048576 bytes"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara(portal);
        const RespostaURL r = pede();
        EXPECT_TRUE(r.interrompida());
        EXPECT_TRUE(r.interrupcao.contains(QString::fromUtf8(c.motivo))) << r.interrupcao.toStdString();
        EXPECT_LE(r.texto.size(), qint64(1) << 20);
        // Two seconds of deadline; the bound is what matters, not the speed.
        EXPECT_LT(decorrido, 8000);
    }
}

TEST_F(TransferBoundsTest, APortalNeverReachedGivesAnEmptyAnswerThatIsNotInterrupted)
{
    QString fechado;
    {
        LoopbackPortal foi;
        fechado = foi.baseUrl();
    }
    const RespostaURL r = url.Requisita(fechado + kPagina, curtos());
    EXPECT_TRUE(r.texto.isEmpty());
    EXPECT_FALSE(r.interrompida());
}

TEST(LimitesURL, ADocumentsBoundIsItsSizeAndItsTimeGrowsWithIt)
{
    const LimitesURL pequeno = LimitesURL::documento(1000);
    const LimitesURL grande = LimitesURL::documento(qint64(40) << 20);
    EXPECT_EQ(pequeno.bytesMaximo, 1000);
    EXPECT_EQ(grande.bytesMaximo, qint64(40) << 20);
    EXPECT_GT(grande.segundosTotal, pequeno.segundosTotal);
    EXPECT_LE(LimitesURL::partida().segundosTotal, 5);
}
