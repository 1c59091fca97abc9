#pragma once
#include "transport/RespostaURL.h"

#include <QString>

namespace zv::transport {

// The one request operation of the program: an HTTP(S) GET whose whole body
// is answered as text, one Windows-1252 character per byte, whatever the
// HTTP status. The connection is always direct (no proxy, not even one named
// by the environment) and always a fresh download. A request that cannot be
// made answers the empty text (or what arrived before it broke off); nothing
// is ever thrown. The object keeps whether its last transfer completed.
class classURL {
public:
    QString AbreURL(const QString& sUrl) noexcept;
    RespostaURL Requisita(const QString& sUrl, const LimitesURL& limites = {}) noexcept;

    // Whether the last request's answer broke off, and if so, why.
    bool UltimaInterrompida() const { return !m_interrupcao.isEmpty(); }
    const QString& UltimaInterrupcao() const { return m_interrupcao; }

    static constexpr const char* kAgente = "Zorvelanta Printer";
    // The library's receive buffer: how much each piece appended to the
    // answer may hold. Pieces of 2048 bytes gave the same answer for half as
    // much again of the processor.
    static constexpr long kTamanhoLeitura = 16384;

private:
    // Only the reason is kept, never the answer: an answer lives as long as
    // its caller holds it, and the next one of its size reuses its memory.
    QString m_interrupcao;
};

// The URL as it goes on the wire: Windows-1252 bytes, with the bytes that
// cannot stand on a request line (controls, the space, beyond ASCII)
// percent-encoded; everything else, "//" included, exactly as given.
QByteArray urlParaEnvio(const QString& sUrl);

} // namespace zv::transport
