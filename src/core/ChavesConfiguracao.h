#pragma once
#include <QString>

namespace zv::core {

// The sections of the program's settings.
namespace Secao {
inline const QString Config = QStringLiteral("Config");
inline const QString Autenticacao = QStringLiteral("Autenticacao");
inline const QString Consulta = QStringLiteral("Consulta");
inline const QString mEnvio = QStringLiteral("mEnvio");
} // namespace Secao

// One setting: its section, its key, and what it reads as while it was
// never written (empty when its readers name no default).
struct ChaveConfiguracao {
    QString secao;
    QString chave;
    QString padrao;
};

// Every setting of the program, each once. "Config/CloseNow" and the
// section "Autenticacao" are shared with the sibling programs.
namespace Chave {

namespace Config {
// "0" at every daemon start; "1" asks the daemon and its Monitor windows to end.
inline const ChaveConfiguracao CloseNow{Secao::Config, QStringLiteral("CloseNow"), QStringLiteral("0")};
// The colour window's choice.
inline const ChaveConfiguracao Buton{Secao::Config, QStringLiteral("Buton"), {}};
// The program's version, written at start under the mode's prefix ("Mon", "Pub").
struct Versao {
    ChaveConfiguracao maior, menor, revisao;
};
inline Versao versao(const QString& prefixo)
{
    return {{Secao::Config, prefixo + QStringLiteral("Aj"), {}},
            {Secao::Config, prefixo + QStringLiteral("In"), {}},
            {Secao::Config, prefixo + QStringLiteral("Ev"), {}}};
}
} // namespace Config

// The stored login session.
namespace Autenticacao {
inline const ChaveConfiguracao Sessao{Secao::Autenticacao, QStringLiteral("Sessao"), QStringLiteral("0")};
inline const ChaveConfiguracao Login_ID{Secao::Autenticacao, QStringLiteral("Login_ID"), QStringLiteral("0")};
inline const ChaveConfiguracao Dominio{Secao::Autenticacao, QStringLiteral("Dominio"), {}};
inline const ChaveConfiguracao Login{Secao::Autenticacao, QStringLiteral("Login"), {}};
inline const ChaveConfiguracao Admin{Secao::Autenticacao, QStringLiteral("Admin"), {}};
inline const ChaveConfiguracao Escritorio_ID{Secao::Autenticacao, QStringLiteral("Escritorio_ID"), {}};
inline const ChaveConfiguracao Escritorio{Secao::Autenticacao, QStringLiteral("Escritorio"), {}};
inline const ChaveConfiguracao TLogin{Secao::Autenticacao, QStringLiteral("TLogin"), {}};
inline const ChaveConfiguracao LastLog{Secao::Autenticacao, QStringLiteral("LastLog"), QStringLiteral("01/01/2000")};
inline const ChaveConfiguracao Usuario{Secao::Autenticacao, QStringLiteral("Usuario"), {}};
inline const ChaveConfiguracao Logo{Secao::Autenticacao, QStringLiteral("Logo"), {}};
inline const ChaveConfiguracao TpLogo{Secao::Autenticacao, QStringLiteral("TpLogo"), {}};
} // namespace Autenticacao

// The consultation window's layout and filters.
namespace Consulta {
inline const ChaveConfiguracao WI{Secao::Consulta, QStringLiteral("WI"), {}}; // width in twips
inline const ChaveConfiguracao HE{Secao::Consulta, QStringLiteral("HE"), {}}; // height in twips
inline const ChaveConfiguracao Em{Secao::Consulta, QStringLiteral("Em"), {}}; // list positions
inline const ChaveConfiguracao Tp{Secao::Consulta, QStringLiteral("Tp"), {}};
inline const ChaveConfiguracao Dt{Secao::Consulta, QStringLiteral("Dt"), {}};
inline const ChaveConfiguracao Or{Secao::Consulta, QStringLiteral("Or"), {}};
inline const ChaveConfiguracao Sh{Secao::Consulta, QStringLiteral("Sh"), {}};
// A grid column's width in twips.
inline ChaveConfiguracao coluna(int c)
{
    return {Secao::Consulta, QStringLiteral("c_") + QString::number(c), {}};
}
} // namespace Consulta

// The sending window.
namespace mEnvio {
// The portal folder last chosen for a publication.
inline const ChaveConfiguracao Pasta{Secao::mEnvio, QStringLiteral("Pasta"), {}};
// A grid column's width in twips.
inline ChaveConfiguracao coluna(int c)
{
    return {Secao::mEnvio, QStringLiteral("c_") + QString::number(c), {}};
}
} // namespace mEnvio

} // namespace Chave

} // namespace zv::core
