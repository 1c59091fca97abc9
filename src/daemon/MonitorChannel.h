#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace zv::daemon {

// The way into a running daemon without its tray icon: `ZuVA --monitor`
// (what the menu entry runs) asks the daemon of the same user, through a
// local socket in the user's runtime folder, to open a new Monitor window.
// Nothing goes over the network.
class MonitorChannel : public QObject {
    Q_OBJECT
public:
    using AbreJanela = std::function<void()>;

    explicit MonitorChannel(QObject* parent = nullptr);
    ~MonitorChannel() override;

    // The daemon side: listens for requests and answers each by opening a
    // window. Only the one running instance listens. False when it cannot.
    bool escuta(AbreJanela abre);

    // The asking side: true when a running daemon opened a window.
    static bool pedeMonitor(int esperaMs = 3000);

    // Where the socket lies for this user's data folder.
    static QString endereco();

private:
    void atende();

    QLocalServer* m_servidor = nullptr;
    AbreJanela m_abre;
};

} // namespace zv::daemon
