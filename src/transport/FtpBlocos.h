#pragma once
#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>

class QIODevice;

namespace zv::transport {

// The bytes of an upload in blocks of 100, with the reports that go with
// them: once a full block has gone out its progress (bytes sent, length) is
// reported; when only the last partial block (possibly empty) is left, the
// progress (length, length) is reported and that block goes out on its own.
// Several whole blocks go out per request of the transfer library, so the
// network sees large writes: the first request gets one block and each
// following one twice as many, up to what the library asks for, so a
// connection that breaks off early is noticed before the file is declared
// sent. The pending window events run before the reports whenever 10 ms have
// passed since they last ran. It also tells how far the upload got, so that
// a failure can be put down to the opening of the remote file, to a block's
// write, or to the end of the transfer.
class EnvioEmBlocos {
public:
    struct Avisos {
        std::function<void()> entreBlocos;
        std::function<void(qint32 enviados, qint32 total)> progresso;
    };

    EnvioEmBlocos(QIODevice& origem, qint64 total, Avisos avisos);

    // The next bytes for the transfer, whole blocks only; 0 once the file is
    // all out, -1 when the file gave fewer bytes than its length promised.
    qint64 proximo(char* destino, qint64 maximo);

    // Whether the server took the file's opening (it asked for bytes).
    bool comecou() const { return m_pedidos > 0; }
    // Whether the last partial block has been handed out.
    bool ultimoEntregue() const { return m_ultimoEntregue; }

    static constexpr qint64 kTamanhoBloco = 100;
    static constexpr qint64 kIntervaloEventosMs = 10;

private:
    qint64 entregaInteiros(char* destino, qint64 maximo);
    qint64 entregaUltimo(char* destino, qint64 maximo);
    void relata(qint64 enviados);

    QIODevice& m_origem;
    qint64 m_total;
    Avisos m_avisos;
    qint64 m_blocosEntregues = 0;
    qint64 m_pedidos = 0;
    qint64 m_lote = 1;
    QElapsedTimer m_desdeEventos;
    bool m_blocoPendente = false;
    bool m_faltouArquivo = false;
    bool m_ultimoEntregue = false;
};

} // namespace zv::transport
