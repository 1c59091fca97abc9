#include "transport/FtpBlocos.h"

#include <QIODevice>

#include <algorithm>

namespace zv::transport {

EnvioEmBlocos::EnvioEmBlocos(QIODevice& origem, qint64 total, Avisos avisos)
    : m_origem(origem)
    , m_total(total)
    , m_avisos(std::move(avisos))
{}

qint64 EnvioEmBlocos::proximo(char* destino, qint64 maximo)
{
    ++m_pedidos;
    if (m_ultimoEntregue)
        return 0;
    // Being asked again means the last block handed out has been written.
    if (m_blocoPendente) {
        m_blocoPendente = false;
        relata(m_blocosEntregues * kTamanhoBloco);
    }
    if (m_faltouArquivo)
        return -1;
    if (m_blocosEntregues < m_total / kTamanhoBloco)
        return entregaInteiros(destino, maximo);
    return entregaUltimo(destino, maximo);
}

// As many whole blocks as this request may take; each one's progress is
// reported once the next is in the buffer, the last one's at the next request.
qint64 EnvioEmBlocos::entregaInteiros(char* destino, qint64 maximo)
{
    const qint64 blocos = std::min({m_lote, maximo / kTamanhoBloco, m_total / kTamanhoBloco - m_blocosEntregues});
    if (blocos <= 0)
        return -1; // a block is never split
    m_lote = std::min(m_lote * 2, maximo / kTamanhoBloco);
    const qint64 lidos = std::max<qint64>(m_origem.read(destino, blocos * kTamanhoBloco), 0);
    const qint64 inteiros = lidos / kTamanhoBloco;
    // A file shorter than its length: its whole blocks go out first.
    m_faltouArquivo = inteiros < blocos;
    if (inteiros == 0)
        return -1;
    for (qint64 i = 1; i < inteiros; ++i)
        relata((m_blocosEntregues + i) * kTamanhoBloco);
    m_blocosEntregues += inteiros;
    m_blocoPendente = true;
    return inteiros * kTamanhoBloco;
}

qint64 EnvioEmBlocos::entregaUltimo(char* destino, qint64 maximo)
{
    m_avisos.progresso(qint32(m_total), qint32(m_total));
    m_ultimoEntregue = true;
    const qint64 tamanho = m_total % kTamanhoBloco;
    if (tamanho == 0)
        return 0;
    if (tamanho > maximo)
        return -1;
    return m_origem.read(destino, tamanho) == tamanho ? tamanho : -1;
}

// The progress of a written block, after the pending window events when
// their time has come.
void EnvioEmBlocos::relata(qint64 enviados)
{
    if (!m_desdeEventos.isValid() || m_desdeEventos.hasExpired(kIntervaloEventosMs)) {
        m_avisos.entreBlocos();
        m_desdeEventos.start();
    }
    m_avisos.progresso(qint32(enviados), qint32(m_total));
}

} // namespace zv::transport
