/*
 * Starts the demo portal in-process. The store, the context built from it and the server built
 * from the context live in one State in that member order, so each is constructed after the one it
 * is built from and destroyed before it.
 */
#include "DemoPortal.h"

#include "portal/DemoOffice.h"
#include "portal/PortalContext.h"
#include "portal/PortalServer.h"
#include "portal/PortalStore.h"

#include <QDir>
#include <thread>

namespace zv::tools {

struct DemoPortal::State {
    explicit State(const QString& dataDir)
        : store(dataDir + QStringLiteral("/portal.sqlite"))
        , context{store, dataDir}
        , server(context)
    {}
    portal::PortalStore store;
    portal::PortalContext context;
    portal::PortalServer server;
    std::thread serving;
    int port = -1;
};

DemoPortal::DemoPortal(const QString& dataDir)
{
    QDir().mkpath(dataDir);
    d = std::make_unique<State>(dataDir);
    d->context.ftpRoot = dataDir + QStringLiteral("/ftp");
    QDir().mkpath(d->context.ftpRoot);
    if (d->store.isEmpty())
        portal::seedDemo(d->context);
    d->port = d->server.bind("127.0.0.1", 0);
    // If binding fails there is no thread and no ZORVELANTA_PORTAL, and started() answers false;
    // port 0 lets the system choose a free port.
    if (d->port < 0)
        return;
    // The variable is set before the serving thread starts.
    qputenv("ZORVELANTA_PORTAL", QStringLiteral("http://127.0.0.1:%1/").arg(d->port).toLatin1());
    d->serving = std::thread([this] { d->server.run(); });
}

DemoPortal::~DemoPortal()
{
    if (d->serving.joinable()) {
        d->server.stop();
        d->serving.join();
    }
    qunsetenv("ZORVELANTA_PORTAL");
}

bool DemoPortal::started() const
{
    return d->port > 0;
}

} // namespace zv::tools
