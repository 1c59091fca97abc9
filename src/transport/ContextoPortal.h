#pragma once
#include <QString>

namespace zv::transport {

// The portal and the session a request is made in, as the environment hands
// them to the classes that talk to the portal.
struct ContextoPortal {
    QString baseUrl; // the portal base URL, ends in "/"
    QString sistema; // the system name, which opens every good answer
    qint32 lngSessao = 0;
    qint32 lngLogin_ID = 0;
};

} // namespace zv::transport
