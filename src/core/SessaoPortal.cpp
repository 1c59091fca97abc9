/*
 * Runs the portal login protocol and keeps its result in two places, the object's members and the
 * shared "Autenticacao" settings. Autentica sends the login, converts the whole answer through
 * RespostaLogin, stores it with guardaLogin and settles the mode with concluiEntrada; Restaura
 * reloads a stored session and ConfirmaLogin checks it with the portal. Logado compares the stored
 * "Sessao" and "LastLog" with the members and, when they differ, starts a confirmation through
 * reconfirma, throttled by RetentativaConfirmacao.
 */
#include "core/SessaoPortal.h"

#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Conversions.h"
#include "platform/DialogService.h"
#include "platform/ErrorNumbers.h"
#include "platform/Regional.h"
#include "transport/PedidoURL.h"
#include "transport/RespostaPortal.h"
#include "transport/ValorURL.h"

#include <QStringList>

namespace zv::core {

using platform::toDate;
using platform::toDateTime;
using platform::toInt16;
using platform::toInt32;

namespace {

const QString kPaginaLogin = QStringLiteral("printer/printer_login_b.asp");
const QString kPaginaConfirmacao = QStringLiteral("printer/printer_login_conf_b.asp");
const QString kPaginaAlcance = QStringLiteral("printer/printer_login.asp");

const QString kDataDivergente = QStringLiteral("Data do computador divergente!");
const QString kLoginIncorreto = QStringLiteral("Login Incorreto!");
const QString kLoginExpirado = QStringLiteral("Login expirado!");
const QString kNumeroPadrao = QStringLiteral("0");
// What the record of the last URL shows in place of the password.
const QString kSenhaOculta = QStringLiteral("********");

namespace A = Chave::Autenticacao;

QString lido(const ChaveConfiguracao& chave)
{
    return Settings::read(chave);
}

void grava(const ChaveConfiguracao& chave, const QString& valor)
{
    Settings::write(chave, valor);
}

// Messages go only to an owner that gave a target; with none the sentence is dropped.
void informa(const SessaoPortal::Meio& meio, const QString& texto)
{
    if (meio.mensagemErro)
        *meio.mensagemErro = texto;
}

bool ehHoje(const QDateTime& data)
{
    return data.date() == platform::Clock::today();
}

// The sentence of a refused login: what follows the first line when the
// portal answered a code, the generic one otherwise.
QString textoDaRecusa(const QString& resposta)
{
    // For "2\r\nSenha vencida" the sentence is "Senha vencida"; an answer without CR LF, or not
    // opening with a digit, yields "Login Incorreto!".
    const qsizetype fim = resposta.indexOf(transport::Delimitador::CrLf);
    const bool codigo = !resposta.isEmpty() && resposta.front().isDigit();
    const QString depois = fim < 0 ? QString() : resposta.mid(fim + 2);
    return codigo && !depois.isEmpty() ? depois : kLoginIncorreto;
}

bool ehCodigoDeRecusa(const QString& linha)
{
    // True only for a one-character line from "0" to "3"; "12" or "4" is no refusal code.
    return linha.size() == 1 && linha.front() >= QLatin1Char('0') && linha.front() <= QLatin1Char('3');
}

} // namespace

// The login answer's lines 1 to 14, all converted before any of them is
// taken, so that a broken answer leaves no half-filled session behind.
struct SessaoPortal::RespostaLogin {
    qint32 sessao = 0;
    QString usuario, servidorFtp, usuarioFtp, senhaFtp, escritorio;
    qint32 loginId = 0;
    qint32 contador = 0;
    QString logo;
    QDateTime data;
    bool debug = false;
    QString tpLogo;
    qint32 admin = 0;

    static RespostaLogin de(const QStringList& l)
    {
        if (l.size() < kLinhasLogin)
            throw platform::Failure(platform::kErrSubscript);
        RespostaLogin r;
        r.sessao = toInt32(l[1]);
        r.usuario = l[3];
        r.servidorFtp = l[4];
        r.usuarioFtp = l[5];
        r.senhaFtp = l[6];
        r.escritorio = l[7];
        r.loginId = toInt32(l[8]);
        r.contador = toInt32(l[9]);
        r.logo = l[10];
        r.data = toDate(l[11]).startOfDay();
        r.debug = l[12] != QLatin1String("0");
        r.tpLogo = l[13];
        r.admin = toInt32(l[14]);
        return r;
    }
};

QDateTime momentoDeRegistro()
{
    QDateTime agora = platform::Clock::now();
    // Rebuilding the time from hour, minute and second drops the milliseconds.
    agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    return agora;
}

qint32 SessaoPortal::DuracaoSessao(qint16 codigo)
{
    // Code 1 is half an hour, 2 one hour, 3 four hours, 4 a day and 5 a week.
    switch (codigo) {
    case 1:
        return 1800;
    case 2:
        return 3600;
    case 3:
        return 14400;
    case 4:
        return 86400;
    case 5:
        return 604800;
    default:
        return 0;
    }
}

bool SessaoPortal::Autentica(const Meio& meio, const QString& pDominio, const QString& pLogin, const QString& pSenha,
                             qint16 vTLogin)
{
    // Cleared first, so every path that does not succeed leaves the session unconfirmed.
    LogadoFlag = false;
    // Domain and login are sent and stored upper-cased and trimmed; the password is only trimmed.
    const QString dominio = pDominio.toUpper().trimmed();
    const QString login = pLogin.toUpper().trimmed();
    const QString senha = pSenha.trimmed();
    const auto url = [&](const QString& senhaEnviada) {
        return transport::PedidoURL(meio.baseUrl + kPaginaLogin)
            .valor(QStringLiteral("log"), login)
            .par(QStringLiteral("psw"), senhaEnviada)
            .valor(QStringLiteral("dom"), dominio)
            .url();
    };
    // The real password goes to the portal, the masked one to the owner's record of the URL.
    const transport::RespostaURL pedido = meio.abreURL(url(transport::ValorURL(senha)), url(kSenhaOculta));
    if (pedido.interrompida()) {
        recusa();
        informa(meio, pedido.interrupcao);
        return false;
    }
    const QString& resposta = pedido.texto;

    bool mensagemDada = false;
    // An answer not starting with the system line is a refusal and falls through to the sentence
    // of textoDaRecusa.
    if (transport::comecaCom(resposta, meio.sistema)) {
        TemInternet = true;
        Dominio = dominio;
        Login = login;
        RespostaLogin r;
        try {
            r = RespostaLogin::de(transport::linhas(resposta));
        } catch (...) {
            // Clears the stored ids before the failure reaches the caller; domain and login set
            // above stay.
            recusa();
            throw;
        }
        lngSessao = r.sessao;
        Usuario = r.usuario;
        ServidorFtp = r.servidorFtp;
        UsuarioFtp = r.usuarioFtp;
        SenhaFtp = r.senhaFtp;
        Escritorio = r.escritorio;
        lngLogin_ID = r.loginId;
        lngID_Contador = r.contador;
        Logo = r.logo;
        DataServidor = r.data;
        // Once on, debugging stays on for the object's life: a later answer of "0" does not turn
        // it off.
        bDebug = bDebug || r.debug;
        TpLogo = r.tpLogo;
        lngAdmin = r.admin;
        // A server date other than today's stores no login; the members copied above remain, but
        // recusa zeroes the ids.
        if (!ehHoje(DataServidor)) {
            informa(meio, kDataDivergente);
        } else {
            guardaLogin(r, vTLogin);
            if (concluiEntrada(meio))
                return true;
        }
        // The date sentence, or the working copy's own sentence, stays.
        mensagemDada = true;
    }
    recusa();
    if (!mensagemDada)
        informa(meio, textoDaRecusa(resposta));
    return false;
}

void SessaoPortal::guardaLogin(const RespostaLogin& r, qint16 vTLogin)
{
    const QDateTime agora = momentoDeRegistro();
    grava(A::Sessao, QString::number(r.sessao));
    grava(A::Dominio, Dominio);
    grava(A::Login, Login);
    grava(A::Login_ID, QString::number(r.loginId));
    grava(A::Admin, QString::number(r.admin));
    grava(A::Escritorio_ID, QString::number(r.contador));
    grava(A::Escritorio, r.escritorio);
    grava(A::TLogin, QString::number(vTLogin));
    grava(A::LastLog, platform::Regional::generalDate(agora));
    // For code 2 the session lasts 3600 seconds, so ValidadeSessao is the stored moment plus one
    // hour.
    DuracaoSegundos = DuracaoSessao(vTLogin);
    ValidadeSessao = agora.addSecs(DuracaoSegundos);
    grava(A::Usuario, r.usuario);
    grava(A::Logo, r.logo);
    grava(A::TpLogo, r.tpLogo);
    // TLogin and LastLog stay as they were: the next Logado sees the new
    // "LastLog" and confirms the session.
}

void SessaoPortal::recusa()
{
    // Empty text, unlike the "0" that LogOff writes.
    grava(A::Sessao, QString());
    grava(A::Login_ID, QString());
    lngLogin_ID = 0;
    lngSessao = 0;
    LogadoFlag = false;
}

bool SessaoPortal::concluiEntrada(const Meio& meio)
{
    // Monitor mode always accepts; publishing mode accepts only when a working-copy check is set
    // and returns true.
    if (meio.monitor || (meio.copiaDeTrabalho && meio.copiaDeTrabalho())) {
        LogadoFlag = true;
        return true;
    }
    return false;
}

void SessaoPortal::Restaura(const Meio& meio)
{
    // Read as stored: a key never written reads empty and ends the restore.
    const auto guardado = [](const ChaveConfiguracao& chave) { return Settings::readAsStored(chave); };
    Dominio = guardado(A::Dominio);
    Login = guardado(A::Login);
    // An empty or non-numeric value throws here and the remaining members keep their earlier
    // values.
    TLogin = toInt16(guardado(A::TLogin));
    lngAdmin = toInt32(guardado(A::Admin));
    LastLog = toDateTime(guardado(A::LastLog));
    DuracaoSegundos = DuracaoSessao(TLogin);
    // Code 1 gives 1800 seconds, so a LastLog 40 minutes old ends the restore with only domain,
    // login, code and admin taken.
    if (LastLog.addSecs(DuracaoSegundos) < platform::Clock::now())
        return;
    lngSessao = toInt32(guardado(A::Sessao));
    lngLogin_ID = toInt32(guardado(A::Login_ID));
    Escritorio = guardado(A::Escritorio);
    lngID_Contador = toInt32(guardado(A::Escritorio_ID));
    TLogin = toInt16(guardado(A::TLogin));
    Usuario = guardado(A::Usuario);
    Logo = guardado(A::Logo);
    TpLogo = guardado(A::TpLogo);
    ConfirmaLogin(meio);
}

bool SessaoPortal::ConfirmaLogin(const Meio& meio)
{
    bool confirmada = false;
    try {
        if (lngSessao != 0 && lngLogin_ID != 0) {
            const QString url
                = transport::PedidoURL(meio.baseUrl + kPaginaConfirmacao).sessaoELogin(lngSessao, lngLogin_ID).url();
            const transport::RespostaURL resposta = meio.abreURL(url, url);
            // A broken-off answer says nothing of the session, which stays
            // as it was for a later confirmation.
            if (resposta.interrompida())
                informa(meio, resposta.interrupcao);
            else
                confirmada = confirmaComResposta(meio, resposta.texto);
        }
    } catch (...) {
        // Too few lines, a date that does not read: not confirmed.
        confirmada = false;
    }
    // Set on every path, so an interrupted answer or a caught failure also leaves LogadoFlag
    // false.
    LogadoFlag = confirmada;
    return confirmada;
}

bool SessaoPortal::confirmaComResposta(const Meio& meio, const QString& resposta)
{
    const QStringList l = transport::linhas(resposta);
    // Either the system line with the server date, or a refusal code with its sentence on the next
    // line, or anything else.
    if (l.front() == meio.sistema) {
        TemInternet = true;
        if (l.size() < 2)
            throw platform::Failure(platform::kErrSubscript);
        DataServidor = toDate(l[1]).startOfDay();
        if (ehHoje(DataServidor))
            return aceitaPortalDeHoje(meio, l);
        // A portal date other than today's clears the stored and kept ids, so the next Logado
        // finds no session.
        grava(A::Sessao, QString());
        grava(A::Login_ID, QString());
        lngLogin_ID = 0;
        lngSessao = 0;
        informa(meio, kDataDivergente);
        return false;
    }
    if (ehCodigoDeRecusa(l.front())) {
        if (l.size() < 2)
            throw platform::Failure(platform::kErrSubscript);
        informa(meio, l[1]);
    } else if (bDebug) {
        platform::Dialogs::messageBox(QStringLiteral("Erro:") + transport::Delimitador::CrLf + resposta, meio.sistema,
                                      platform::Icon::None);
    }
    return false;
}

bool SessaoPortal::aceitaPortalDeHoje(const Meio& meio, const QStringList& l)
{
    if (l.size() < 5)
        throw platform::Failure(platform::kErrSubscript);
    ServidorFtp = l[2];
    UsuarioFtp = l[3];
    SenhaFtp = l[4];
    // The new LastLog is both stored and kept, so the next Logado finds them equal and does not
    // confirm again.
    LastLog = momentoDeRegistro();
    ValidadeSessao = LastLog.addSecs(DuracaoSegundos);
    grava(A::LastLog, platform::Regional::generalDate(LastLog));
    // DuracaoSegundos is not read here; it stays as the login or restore set it.
    Usuario = lido(A::Usuario);
    lngID_Contador = toInt32(lido(A::Escritorio_ID));
    Escritorio = lido(A::Escritorio);
    TLogin = toInt16(lido(A::TLogin));
    return concluiEntrada(meio);
}

bool SessaoPortal::Logado(const Meio& meio)
{
    try {
        const qint32 guardada = toInt32(lido(A::Sessao));
        // Zero in both means no session anywhere; the portal is not asked.
        if (lngSessao == 0 && guardada == 0)
            return false;
        if (guardada != lngSessao) {
            // Another program changed the session: take it and confirm it;
            // this call still answers false.
            lngSessao = guardada;
            lngLogin_ID = toInt32(lido(A::Login_ID));
            reconfirma(meio);
            return false;
        }
        // A different stored LastLog means a new login was recorded since this object last
        // confirmed.
        if (toDateTime(lido(A::LastLog)) != LastLog)
            reconfirma(meio);
        if (!LogadoFlag)
            return false;
        const QDateTime agora = platform::Clock::now();
        // Within the validity, or in publishing mode whatever the validity, the session is usable.
        if (ValidadeSessao > agora || !meio.monitor)
            return true;
        // The monitor tolerates an expired session for 30 months more before it reports expiry.
        if (ValidadeSessao.addMonths(kMesesTolerancia) > agora)
            return true;
        informa(meio, kLoginExpirado);
        return false;
    } catch (...) {
        // A stored value that is not a number (the empty "Sessao" of a refusal).
        return false;
    }
}

void SessaoPortal::reconfirma(const Meio& meio)
{
    // The key joins the raw stored texts, so a new login by another program changes it and skips
    // any pause in force.
    const QString guardada = Settings::readAsStored(A::Sessao) + QLatin1Char('|') + Settings::readAsStored(A::LastLog);
    if (!m_retentativa.podeTentar(guardada, platform::Clock::now())) {
        // During the pause the session counts as unconfirmed without asking the portal.
        LogadoFlag = false;
        return;
    }
    // Taken just before the request so that falhou can measure how long the portal kept it
    // waiting.
    const QDateTime inicio = platform::Clock::now();
    if (ConfirmaLogin(meio))
        m_retentativa.conseguiu();
    else
        m_retentativa.falhou(guardada, inicio, platform::Clock::now());
}

void SessaoPortal::LogOff()
{
    lngLogin_ID = 0;
    lngSessao = 0;
    // Writes "0", so both stored ids read as the number 0 and Logado returns false at its first
    // test.
    grava(A::Sessao, kNumeroPadrao);
    grava(A::Login_ID, kNumeroPadrao);
    LogadoFlag = false;
}

bool SessaoPortal::Internet(const Meio& meio)
{
    const QString url = meio.baseUrl + kPaginaAlcance;
    // Reachable only when the answer's text begins with "0".
    TemInternet = meio.abreURL(url, url).texto.startsWith(QLatin1Char('0'));
    return TemInternet;
}

} // namespace zv::core
