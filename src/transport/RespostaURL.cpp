/*
 * Builds the preset bounds of a request and the answer marked as interrupted, and words the
 * sentences that tell the user why an answer did not arrive whole.
 */
#include "transport/RespostaURL.h"

#include <algorithm>

namespace zv::transport {

LimitesURL LimitesURL::partida()
{
    LimitesURL limites;
    limites.segundosConexao = 3;
    limites.segundosSemDados = 5;
    // The total equals the silence bound, so a stalled start-up check ends within five seconds
    // either way.
    limites.segundosTotal = 5;
    return limites;
}

LimitesURL LimitesURL::documento(qint64 bytes)
{
    // One more minute for every 4 MB: a slow office line still brings a
    // large document in.
    LimitesURL limites;
    // A negative size is taken as zero, which leaves a zero byte bound and only the default 90
    // seconds.
    limites.bytesMaximo = std::max<qint64>(bytes, 0);
    // One second per 64 KB, which is 64 seconds per 4 MB: a 4 MB document gets 90 + 64 = 154
    // seconds.
    limites.segundosTotal += long(limites.bytesMaximo / (qint64(64) << 10));
    return limites;
}

RespostaURL RespostaURL::interrompida(QString recebido, QString motivo)
{
    RespostaURL r(std::move(recebido));
    // A non-empty reason is what makes interrompida() answer true.
    r.interrupcao = std::move(motivo);
    return r;
}

namespace Interrupcao {
QString semResposta()
{
    return QStringLiteral("O portal não respondeu e a conexão foi interrompida.");
}
QString quebrada()
{
    return QStringLiteral("A conexão com o portal foi interrompida antes do fim da resposta.");
}
QString prazo(long segundos)
{
    return QStringLiteral("A conexão com o portal foi interrompida: a resposta não terminou em %1 segundos.")
        .arg(segundos);
}
QString tamanho(qint64 bytes)
{
    return QStringLiteral("A conexão com o portal foi interrompida: a resposta passou de %1 bytes.").arg(bytes);
}
} // namespace Interrupcao

} // namespace zv::transport
