// The queue's client lookup: names by client ID from the client table.
#include "publishing/NomesClientes.h"

#include <gtest/gtest.h>

using zv::publishing::NomesClientes;
using zv::publishing::Tabela;

namespace {

// A row in the client table's layout: the ID in the second column and the name in the fourth, with
// the others as filler.
QStringList cliente(const QString& id, const QString& nome)
{
    return {QStringLiteral("x"), id, QStringLiteral("1"), nome};
}

} // namespace

// Rows with an empty ID, too few columns or a repeated ID add nothing, and a row without a name
// column yields an empty name. IDs match as exact text, so "012" does not find "12", and an
// unknown ID gives an empty string.
TEST(NomesClientesTest, TheFirstClientOfAnIdWinsAndRowsWithoutAnIdAreLeftOut)
{
    const Tabela tabela = {
        cliente(QStringLiteral("12"), QStringLiteral("Alfa Comércio")),
        cliente(QString(), QStringLiteral("Sem código")),
        cliente(QStringLiteral("7"), QStringLiteral("Beta Serviços")),
        cliente(QStringLiteral("12"), QStringLiteral("Alfa repetida")),
        {QStringLiteral("x"), QStringLiteral("8")}, // no name column
        {QStringLiteral("x")},                      // no ID column
        QStringList(),
    };
    const NomesClientes nomes(tabela);
    const struct {
        QString id;
        QString nome;
    } casos[] = {
        {QStringLiteral("12"), QStringLiteral("Alfa Comércio")},
        {QStringLiteral("7"), QStringLiteral("Beta Serviços")},
        {QStringLiteral("8"), QString()},
        {QStringLiteral("99"), QString()},
        {QStringLiteral("012"), QString()},
        {QString(), QString()},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(nomes.nome(caso.id), caso.nome) << caso.id.toStdString();
}

TEST(NomesClientesTest, ALargeTableFindsEveryClient)
{
    Tabela tabela;
    // Rows go in from 20000 down to 1, so the lookup cannot depend on the table's order; every
    // 997th ID starting from 1 is checked.
    for (int i = 20000; i >= 1; --i)
        tabela << cliente(QString::number(i), QStringLiteral("Cliente %1").arg(i));
    const NomesClientes nomes(tabela);
    for (int i = 1; i <= 20000; i += 997)
        EXPECT_EQ(nomes.nome(QString::number(i)), QStringLiteral("Cliente %1").arg(i));
    EXPECT_EQ(nomes.nome(QStringLiteral("20001")), QString());
}

TEST(NomesClientesTest, TheLookupOfALoadReadsTheTableAsItIsAtItsFirstUse)
{
    // The load synchronises the lists after taking the lookup and before
    // asking it for a name.
    Tabela tabela = {cliente(QStringLiteral("12"), QStringLiteral("Antiga"))};
    // The table is replaced after the lookup is taken and before its first call, and that call
    // must see the new rows; a copy made afterwards answers alike.
    const auto nomeCliente = NomesClientes::porCarga(tabela);
    tabela = {cliente(QStringLiteral("12"), QStringLiteral("Sincronizada")),
              cliente(QStringLiteral("5"), QStringLiteral("Nova"))};
    EXPECT_EQ(nomeCliente(QStringLiteral("12")), QStringLiteral("Sincronizada"));
    EXPECT_EQ(nomeCliente(QStringLiteral("5")), QStringLiteral("Nova"));
    const auto copia = nomeCliente;
    EXPECT_EQ(copia(QStringLiteral("5")), QStringLiteral("Nova"));
}
