#pragma once
#include <QString>

#include <functional>

namespace zv::transport {

// How long a request may take and how much it may bring back. Every request
// has all four bounds: a portal that never answers, trickles or floods ends
// the request with an interruption instead of holding the program.
struct LimitesURL {
    long segundosConexao = 5;              // to reach the portal
    long segundosSemDados = 30;            // without a byte arriving
    long segundosTotal = 90;               // for the whole request, answer included
    qint64 bytesMaximo = qint64(16) << 20; // far above any answer of the portal's pages

    // The restored session's confirmation at start-up: the capture waits
    // for it, so a silent portal may hold it only a few seconds.
    static LimitesURL partida();
    // A published document whose size the query told: at most that many
    // bytes, and time in proportion to them.
    static LimitesURL documento(qint64 bytes);
};

// What a request brought back: the text received and, when the portal was
// reached but its answer did not arrive whole (the connection broke, a bound
// was reached), the sentence that tells the user why. A caller that acts on
// an answer never acts on an interrupted one. A portal that could not be
// reached at all gives an empty text that is not "interrupted": the callers'
// own failure for an empty answer applies. A bare text converts to an answer
// that arrived whole.
struct RespostaURL {
    RespostaURL() = default;
    RespostaURL(QString t)
        : texto(std::move(t))
    {} // NOLINT(google-explicit-constructor)
    static RespostaURL interrompida(QString recebido, QString motivo);

    bool interrompida() const { return !interrupcao.isEmpty(); }

    QString texto;
    QString interrupcao;
};

// One GET to the portal, as the environment hands it to the classes that
// talk to the portal.
using Requisicao = std::function<RespostaURL(const QString& url)>;
// The same, with the text the environment records as the last URL in place
// of the URL itself (the login's URL with its password hidden).
using RequisicaoRegistrada = std::function<RespostaURL(const QString& url, const QString& registro)>;

// The sentences of an answer that did not arrive whole; each says that the
// connection was interrupted.
namespace Interrupcao {
QString semResposta();         // nothing at all came back from a reached portal
QString quebrada();            // the connection broke in the middle
QString prazo(long segundos);  // the whole request took too long
QString tamanho(qint64 bytes); // the answer grew beyond its bound
} // namespace Interrupcao

} // namespace zv::transport
