#include "FtpFalso.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace zv::fuzz {

namespace {

// A listening socket on 127.0.0.1 and a free port; -1 when none.
int escuta(int& porta)
{
    // The zeroed sockaddr binds port 0, so the kernel picks a free port, which getsockname then
    // reads back. The listen backlog is 4.
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(s, 4) != 0
        || ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        if (s >= 0)
            ::close(s);
        return -1;
    }
    porta = ntohs(a.sin_port);
    return s;
}

void envia(int s, const std::string& linha)
{
    const std::string texto = linha + "\r\n";
    size_t feito = 0;
    while (feito < texto.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE. On an error
        // or a zero return the rest of the line is dropped without notice.
        const ssize_t n = ::send(s, texto.data() + feito, texto.size() - feito, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        feito += size_t(n);
    }
}

// One command line, without its line end; false when the client left.
bool leLinha(int s, std::string& linha)
{
    linha.clear();
    char c = 0;
    // Reading one byte at a time never consumes anything past the line end. A trailing \r is
    // stripped, so both CRLF and LF lines work.
    while (::recv(s, &c, 1, 0) == 1) {
        if (c == '\n') {
            if (!linha.empty() && linha.back() == '\r')
                linha.pop_back();
            return true;
        }
        linha += c;
    }
    return false;
}

void recebeDados(int& passivo)
{
    if (passivo < 0)
        return;
    // A PASV listener accepts exactly one data connection and is closed right after. A later STOR
    // without a new PASV therefore skips the transfer but still gets the 150 and 226 replies.
    const int d = ::accept4(passivo, nullptr, nullptr, SOCK_CLOEXEC);
    ::close(passivo);
    passivo = -1;
    if (d < 0)
        return;
    char lixo[4096];
    // Incoming data is read and discarded until the client closes the data connection.
    while (::recv(d, lixo, sizeof lixo, 0) > 0) {
    }
    ::close(d);
}

void atende(int s)
{
    const int sim = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &sim, sizeof sim);
    int passivo = -1;
    envia(s, "220 pronto");
    std::string linha;
    while (leLinha(s, linha)) {
        // The verb is everything up to the first space, or the whole line if there is none. The
        // match is case-sensitive, so "user" falls through to "200 ok".
        const std::string verbo = linha.substr(0, linha.find(' '));
        if (verbo == "USER") {
            envia(s, "331 senha");
        } else if (verbo == "PASS") {
            envia(s, "230 entrou");
        } else if (verbo == "PWD") {
            envia(s, "257 \"/\" pasta");
        } else if (verbo == "CWD") {
            envia(s, "250 ok");
        } else if (verbo == "PASV") {
            int porta = 0;
            if (passivo >= 0)
                ::close(passivo);
            passivo = escuta(porta);
            // The port is split into its high and low bytes; for example, 50000 becomes 195,80,
            // since 195*256 is 49920. If escuta fails, porta stays 0 and the reply still goes out.
            envia(s, "227 Passivo (127,0,0,1," + std::to_string(porta / 256) + "," + std::to_string(porta % 256) + ")");
        } else if (verbo == "STOR" || verbo == "APPE") {
            envia(s, "150 envie");
            recebeDados(passivo);
            envia(s, "226 recebido");
        } else if (verbo == "QUIT") {
            envia(s, "221 tchau");
            break;
        } else if (verbo == "EPSV" || verbo == "SIZE" || verbo == "MDTM" || verbo == "REST") {
            envia(s, "502 nao");
        } else {
            envia(s, "200 ok");
        }
    }
    if (passivo >= 0)
        ::close(passivo);
    ::close(s);
}

} // namespace

QString servidorFtpFalso()
{
    // The static local is initialised once per process, so every call returns the same server. If
    // that first attempt fails, the empty string is cached and never retried.
    static const QString endereco = [] {
        int porta = 0;
        const int s = escuta(porta);
        if (s < 0)
            return QString();
        std::thread([s] {
            // The loop never exits. Clients are served one at a time, so the next accept waits
            // until atende returns.
            for (;;) {
                const int c = ::accept4(s, nullptr, nullptr, SOCK_CLOEXEC);
                if (c >= 0)
                    atende(c);
            }
        }).detach();
        return QStringLiteral("127.0.0.1:%1").arg(porta);
    }();
    return endereco;
}

} // namespace zv::fuzz
