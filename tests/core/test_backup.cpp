// The backup object: the address it builds for a session, its file counter
// and its place in the environment object.
#include "core/classAmbiente.h"
#include "core/classBackup.h"
#include "platform/ErrorNumbers.h"
#include "support/LoopbackPortal.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zv;
using core::classBackup;

namespace zv::core {
// The environment's two backup operations, which no code of the program calls.
struct AcessoBackup {
    // Builds the environment's backup object from the session and login fields it holds when
    // called. finaliza clears that object again.
    static void inicia(classAmbiente& a) { a.Backup_Iniciar(); }
    static void finaliza(classAmbiente& a) { a.Backup_Finalizar(); }
};
} // namespace zv::core

namespace {

// One parameter row holds the test-name suffix, the base address, the login and session passed to
// Inicia_Classe, and the full request address that Backup must produce.
struct CasoEndereco {
    const char* nome;
    const char* base;
    qint32 login;
    qint32 sessao;
    const char* esperado;
};

class EnderecoBackup : public ::testing::TestWithParam<CasoEndereco> {};

// The request address stays empty until Backup runs, so Inicia_Classe only stores its arguments.
// Backup then appends the path with the session as s and the login as l in decimal, and the base
// is kept as given: for the first case the base is followed by
// printer/printer_login_conf.asp?s=345&l=12.
TEST_P(EnderecoBackup, NamesTheSessionInDecimalAfterTheBaseUrl)
{
    const CasoEndereco& c = GetParam();
    classBackup b;
    b.Inicia_Classe(QString::fromLatin1(c.base), c.login, c.sessao);
    EXPECT_TRUE(b.urlRequisicao().isEmpty());
    b.Backup();
    EXPECT_EQ(b.urlRequisicao(), QString::fromLatin1(c.esperado));
    EXPECT_EQ(b.urlBase(), QString::fromLatin1(c.base));
    EXPECT_EQ(b.idLogin(), c.login);
    EXPECT_EQ(b.sessao(), c.sessao);
}

// The cases cover the largest qint32 session, printed as 2147483647 without wrapping, and a
// negative login printed with its minus sign. They also cover an empty base, which leaves the
// relative path alone.
INSTANTIATE_TEST_SUITE_P(
    Casos, EnderecoBackup,
    ::testing::Values(CasoEndereco{"portal", "http://portal.zorvelanta.com.br/", 12, 345,
                                   "http://portal.zorvelanta.com.br/printer/printer_login_conf.asp?s=345&l=12"},
                      CasoEndereco{"maiorSessao", "http://127.0.0.1:8080/", 7, std::numeric_limits<qint32>::max(),
                                   "http://127.0.0.1:8080/printer/printer_login_conf.asp?s=2147483647&l=7"},
                      CasoEndereco{"loginNegativo", "https://p/", -5, 0,
                                   "https://p/printer/printer_login_conf.asp?s=0&l=-5"},
                      CasoEndereco{"semInicio", "", 0, 0, "printer/printer_login_conf.asp?s=0&l=0"}),
    [](const ::testing::TestParamInfo<CasoEndereco>& caso) { return std::string(caso.param.nome); });

// With no file total set, totalArquivos is 0 and Fim is true at a count of 0. After one Proximo
// the count is 1 and Fim is false, so passing the total does not count as the end; Inicio brings
// the count back to 0.
TEST(ContadorBackup, EndsAtOnceSinceNoFileTotalIsSet)
{
    classBackup b;
    b.Inicio();
    EXPECT_EQ(b.totalArquivos(), 0);
    EXPECT_TRUE(b.Fim());
    b.Proximo();
    EXPECT_EQ(b.contador(), 1);
    EXPECT_FALSE(b.Fim());
    b.Inicio();
    EXPECT_EQ(b.contador(), 0);
    EXPECT_TRUE(b.Fim());
}

// Proximo succeeds 32767 times, up to the qint16 maximum. The next call throws kErrOverflow and
// leaves contador at 32767, and Fim stays false until Inicio resets the count.
TEST(ContadorBackup, GoingPastTheLargestCountFailsWithOverflowAndKeepsTheCount)
{
    classBackup b;
    b.Inicio();
    for (int i = 0; i < std::numeric_limits<qint16>::max(); ++i)
        ASSERT_NO_THROW(b.Proximo()) << "call " << i + 1;
    EXPECT_EQ(b.contador(), std::numeric_limits<qint16>::max());
    try {
        b.Proximo();
        FAIL() << "the 32768th call must fail";
    } catch (const platform::Failure& f) {
        EXPECT_EQ(f.number(), platform::kErrOverflow);
    }
    EXPECT_EQ(b.contador(), std::numeric_limits<qint16>::max());
    EXPECT_FALSE(b.Fim());
    b.Inicio();
    EXPECT_TRUE(b.Fim());
}

// The object's base address equals the loopback portal's base URL, and its session and login are
// read from the environment's session when inicia runs.
TEST(AmbienteBackup, HoldsAtMostOneObjectForTheSessionOfItsCreation)
{
    test::TempHome home;
    test::LoopbackPortal portal;
    core::classAmbiente ambiente;
    EXPECT_EQ(ambiente.objBackup(), nullptr);

    ambiente.sessao().lngSessao = 345;
    ambiente.sessao().lngLogin_ID = 12;
    core::AcessoBackup::inicia(ambiente);
    ASSERT_NE(ambiente.objBackup(), nullptr);
    EXPECT_EQ(ambiente.objBackup()->urlBase(), portal.baseUrl());
    EXPECT_EQ(ambiente.objBackup()->sessao(), 345);
    EXPECT_EQ(ambiente.objBackup()->idLogin(), 12);
    ambiente.objBackup()->Backup();
    EXPECT_EQ(ambiente.objBackup()->urlRequisicao(),
              portal.baseUrl() + QStringLiteral("printer/printer_login_conf.asp?s=345&l=12"));

    // A second creation replaces the first: a new session, a fresh object.
    ambiente.sessao().lngSessao = 346;
    // A second inicia after the session changes yields an object with session 346 and no request
    // address, so the earlier Backup result is not carried over.
    core::AcessoBackup::inicia(ambiente);
    ASSERT_NE(ambiente.objBackup(), nullptr);
    EXPECT_EQ(ambiente.objBackup()->sessao(), 346);
    EXPECT_TRUE(ambiente.objBackup()->urlRequisicao().isEmpty());

    // finaliza leaves no object, and a second finaliza on an environment without one is accepted.
    core::AcessoBackup::finaliza(ambiente);
    EXPECT_EQ(ambiente.objBackup(), nullptr);
    core::AcessoBackup::finaliza(ambiente);
    EXPECT_EQ(ambiente.objBackup(), nullptr);
    // Building the address sent nothing to the portal.
    EXPECT_TRUE(portal.targets().isEmpty());
}

} // namespace
