// The address of a portal request: pairs in the order given, values encoded
// only where asked, the session pair in either order.
#include "transport/PedidoURL.h"

#include <gtest/gtest.h>

#include <functional>

using zv::transport::ContextoPortal;
using zv::transport::PedidoURL;

namespace {

// One named case: a URL builder run when the case is checked, and the exact URL expected, written
// in UTF-8.
struct Caso {
    const char* nome;
    std::function<QString()> monta;
    const char* esperado;
};

} // namespace

TEST(PedidoURL, KeepsTheOrderAndEncodesOnlyWhereAsked)
{
    const QString pagina = QStringLiteral("http://h/printer/p.asp");
    // par leaves a value as given, blanks, & and %26 included. valor percent-encodes such
    // characters and writes accented letters as single-byte escapes (ç becomes %E7), while * stays
    // as it is.
    const Caso casos[] = {
        {"no pair: the page alone", [&] { return PedidoURL(pagina).url(); }, "http://h/printer/p.asp"},
        {"pairs in the order added",
         [&] {
             // Pairs come out in call order with no sorting of keys, and numero keeps the minus
             // sign.
             return PedidoURL(pagina)
                 .par(QStringLiteral("z"), QStringLiteral("1"))
                 .par(QStringLiteral("a"), QStringLiteral("2"))
                 .numero(QStringLiteral("m"), -7)
                 .url();
         },
         "http://h/printer/p.asp?z=1&a=2&m=-7"},
        {"par sends the value as given",
         [&] { return PedidoURL(pagina).par(QStringLiteral("d"), QStringLiteral("a b&c%26")).url(); },
         "http://h/printer/p.asp?d=a b&c%26"},
        {"valor protects a typed text",
         [&] {
             return PedidoURL(pagina)
                 .valor(QStringLiteral("f"), QStringLiteral("Guia & recibo #1 +50% ação"))
                 .valor(QStringLiteral("e"), QStringLiteral("12*13"))
                 .url();
         },
         "http://h/printer/p.asp?f=Guia%20%26%20recibo%20%231%20%2B50%25%20a%E7%E3o&e=12*13"},
        {"a final separator when the page wants one",
         [&] { return PedidoURL(pagina).valor(QStringLiteral("ia"), QStringLiteral("9")).urlComSeparadorFinal(); },
         "http://h/printer/p.asp?ia=9&"},
    };
    // Each expected text is decoded from UTF-8 before the comparison.
    for (const Caso& c : casos)
        EXPECT_EQ(c.monta(), QString::fromUtf8(c.esperado)) << c.nome;
}

TEST(PedidoURL, PutsTheSessionPairInTheOrderThePageReadsIt)
{
    ContextoPortal portal;
    portal.lngSessao = 4711;
    portal.lngLogin_ID = 33;
    const QString pagina = QStringLiteral("b/p.asp");
    // sessaoELogin writes s before l and loginESessao writes l before s; either can start the
    // query or follow other pairs.
    EXPECT_EQ(PedidoURL(pagina).sessaoELogin(portal).par(QStringLiteral("c"), QStringLiteral("1")).url(),
              QStringLiteral("b/p.asp?s=4711&l=33&c=1"));
    EXPECT_EQ(PedidoURL(pagina).loginESessao(portal).par(QStringLiteral("a"), QStringLiteral("l")).url(),
              QStringLiteral("b/p.asp?l=33&s=4711&a=l"));
    // After other pairs, the session pair is joined like any other.
    EXPECT_EQ(PedidoURL(pagina).par(QStringLiteral("x"), QStringLiteral("0")).sessaoELogin(-1, 0).url(),
              QStringLiteral("b/p.asp?x=0&s=-1&l=0"));
    // The overloads taking numbers write them unchanged, whether negative, zero or the largest
    // int.
    EXPECT_EQ(PedidoURL(pagina).loginESessao(0, 2147483647).url(), QStringLiteral("b/p.asp?l=0&s=2147483647"));
}
