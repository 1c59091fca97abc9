#include "daemon/MonitorChannel.h"

#include "core/Folders.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace zv::daemon {

namespace {

const QByteArray kPedido = QByteArrayLiteral("monitor\n");
const QByteArray kResposta = QByteArrayLiteral("ok\n");

} // namespace

MonitorChannel::MonitorChannel(QObject* parent)
    : QObject(parent)
{}

MonitorChannel::~MonitorChannel() = default;

QString MonitorChannel::endereco()
{
    // One daemon per data folder: the name carries a digest of its path, so
    // two homes of one account (tests, for one) never meet.
    const QByteArray pasta = core::Folders::base().toUtf8();
    const QString marca
        = QString::fromLatin1(QCryptographicHash::hash(pasta, QCryptographicHash::Sha1).toHex().left(12));
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return runtime + QStringLiteral("/zorvelanta-printer-") + marca + QStringLiteral(".sock");
}

bool MonitorChannel::escuta(AbreJanela abre)
{
    m_abre = std::move(abre);
    m_servidor = new QLocalServer(this);
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    // The running instance holds the instance lock: a socket left by an
    // ended one is stale.
    QLocalServer::removeServer(endereco());
    if (!m_servidor->listen(endereco()))
        return false;
    connect(m_servidor, &QLocalServer::newConnection, this, &MonitorChannel::atende);
    return true;
}

void MonitorChannel::atende()
{
    while (QLocalSocket* conexao = m_servidor->nextPendingConnection()) {
        connect(conexao, &QLocalSocket::disconnected, conexao, &QObject::deleteLater);
        connect(conexao, &QLocalSocket::readyRead, this, [this, conexao] {
            if (!conexao->canReadLine())
                return;
            const QByteArray pedido = conexao->readLine(64);
            if (pedido != kPedido) {
                conexao->disconnectFromServer();
                return;
            }
            // The answer goes first: the asking program ends at once, while
            // the window opens here.
            conexao->write(kResposta);
            conexao->flush();
            conexao->disconnectFromServer();
            if (m_abre)
                m_abre();
        });
    }
}

bool MonitorChannel::pedeMonitor(int esperaMs)
{
    QLocalSocket conexao;
    conexao.connectToServer(endereco());
    if (!conexao.waitForConnected(esperaMs))
        return false;
    conexao.write(kPedido);
    if (!conexao.waitForBytesWritten(esperaMs))
        return false;
    while (!conexao.canReadLine()) {
        if (!conexao.waitForReadyRead(esperaMs))
            return false;
    }
    return conexao.readLine(64) == kResposta;
}

} // namespace zv::daemon
