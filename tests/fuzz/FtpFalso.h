#pragma once
#include <QString>

namespace zv::fuzz {

// An FTP server inside the fuzz process, on 127.0.0.1 and a free port, that
// accepts any login and any upload (the bytes are read and dropped), so a
// publication gets past its upload to the portal's answers without leaving
// the machine. It serves one connection at a time from its own thread and
// lives until the process ends. Answers "127.0.0.1:PORT".
QString servidorFtpFalso();

} // namespace zv::fuzz
