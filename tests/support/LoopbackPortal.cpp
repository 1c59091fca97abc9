#include "support/LoopbackPortal.h"

#include "transport/PortalAddress.h"

#include <httplib.h>

#include <QMap>
#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zv::test {

namespace {

// Whole sends the body or the handler's output at once; the others are the wire faults set by
// setCutShort, setTrickle, setFlood and setSilent.
enum class Behaviour { Whole, CutShort, Trickle, Flood, Silent };

struct Answer {
    QByteArray body;
    int status = 200;
    LoopbackPortal::Handler handler;
    Behaviour behaviour = Behaviour::Whole;
    qint64 announced = 0; // CutShort
    int intervalMs = 0;   // Trickle
};

// The page path of a raw target: what follows the base URL's "/", without
// the query.
QString pagePathOf(const QString& target)
{
    // indexOf gives -1 when there is no query, and left(-1) returns the whole string;
    // "/printer/a.asp?x=1" becomes "printer/a.asp", and because only one leading slash is dropped
    // a double slash stays part of the path.
    QString path = target.left(target.indexOf(QLatin1Char('?')));
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

QString fromRaw(const std::string& bytes)
{
    // Latin-1 maps each byte to one character, so raw targets and headers survive as they arrived,
    // whatever their encoding.
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

// Shared between the test thread and the server's request threads; every member from lock down is
// guarded by that mutex.
struct LoopbackPortal::State {
    httplib::Server server;
    std::thread worker;
    int port = 0;
    QByteArray savedVariable;
    // Tells an unset variable apart from one set to an empty value, so the destructor can restore
    // either.
    bool hadVariable = false;

    mutable std::mutex lock;
    std::condition_variable ending;
    bool stopping = false;
    QMap<QString, Answer> answers;
    QStringList targets;
    QList<QMultiMap<QString, QString>> headers;

    void serve(const httplib::Request& request, httplib::Response& response)
    {
        const QString target = fromRaw(request.target);
        QMultiMap<QString, QString> seen;
        for (const auto& [name, value] : request.headers)
            seen.insert(fromRaw(name), fromRaw(value));

        // The answer is copied out under the lock so the handler, the waits and the writes run
        // unlocked; a setter called meanwhile affects only later requests.
        Answer answer;
        bool known = false;
        {
            std::lock_guard guard(lock);
            // Every request is recorded, including those for pages nobody set.
            targets.append(target);
            headers.append(seen);
            const auto found = answers.constFind(pagePathOf(target));
            known = found != answers.constEnd();
            if (known)
                answer = *found;
        }
        if (!known) {
            response.status = 404;
            response.set_content("<html><body>404 Not Found</body></html>", "text/html");
            return;
        }
        if (answer.behaviour != Behaviour::Whole) {
            misbehave(answer, response);
            return;
        }
        // A handler is called on each request with the raw target, query included.
        const QByteArray body = answer.handler ? answer.handler(target) : answer.body;
        response.status = answer.status;
        response.set_content(std::string(body.constData(), size_t(body.size())), "text/html");
    }

    // Waits the given time, or less when the portal ends; false once it ends.
    bool pause(int ms)
    {
        std::unique_lock guard(lock);
        // wait_for with a predicate returns true once stopping is set, so this returns false when
        // the portal ends and true when the full time passed.
        return !ending.wait_for(guard, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    void misbehave(const Answer& answer, httplib::Response& response)
    {
        const std::string piece(answer.body.constData(), size_t(answer.body.size()));
        switch (answer.behaviour) {
        case Behaviour::Silent:
            // Holds the request open, checking once a second, until the portal stops.
            while (pause(1000)) {
            }
            return;
        case Behaviour::CutShort:
            // The announced length becomes the response length; the provider writes the whole
            // piece at offset 0 and returns false on any later call, so the library drops the
            // connection short of that length. An empty piece fails at once.
            response.set_content_provider(
                size_t(answer.announced), "text/html", [piece](size_t offset, size_t, httplib::DataSink& sink) {
                    // The first call sends what there is; the next one breaks
                    // the connection before the announced length.
                    return offset == 0 && !piece.empty() && sink.write(piece.data(), piece.size());
                });
            return;
        case Behaviour::Trickle:
        case Behaviour::Flood: {
            // A flood writes without pausing; a trickle waits its interval first and stops when
            // the portal ends, so neither response finishes on its own.
            const int interval = answer.behaviour == Behaviour::Trickle ? answer.intervalMs : 0;
            response.set_chunked_content_provider(
                "text/html", [this, piece, interval](size_t, httplib::DataSink& sink) {
                    return (interval == 0 || pause(interval)) && sink.write(piece.data(), piece.size());
                });
            return;
        }
        case Behaviour::Whole:
            return;
        }
    }
};

LoopbackPortal::LoopbackPortal()
    : d(std::make_unique<State>())
{
    // Handling every request here skips routing, so any path reaches serve.
    d->server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        d->serve(request, response);
        return httplib::Server::HandlerResponse::Handled;
    });
    // The server refuses a target with a second "?" before routing; such a
    // request (legal for the portal) reaches the error handler with its raw
    // target but without its headers, and is answered and recorded there.
    d->server.set_error_handler(static_cast<httplib::Server::HandlerWithResponse>(
        [this](const httplib::Request& request, httplib::Response& response) {
            // Only a request that has a target, no headers and no body yet is served here.
            if (request.headers.empty() && !request.target.empty() && response.body.empty())
                d->serve(request, response);
            return httplib::Server::HandlerResponse::Handled;
        }));
    // Binding to any port lets the system choose a free one, which baseUrl reports.
    d->port = d->server.bind_to_any_port("127.0.0.1");
    d->worker = std::thread([this] { d->server.listen_after_bind(); });
    // Waits for the listening thread so that a request sent right after construction finds the
    // server running.
    while (!d->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    d->hadVariable = qEnvironmentVariableIsSet(transport::kPortalVariable);
    d->savedVariable = qgetenv(transport::kPortalVariable);
    // Points the portal variable at this server for the code under test.
    qputenv(transport::kPortalVariable, baseUrl().toLatin1());
}

LoopbackPortal::~LoopbackPortal()
{
    {
        std::lock_guard guard(d->lock);
        // Setting the flag under the lock and then notifying wakes every pause, so silent and
        // trickling answers return and server.stop can let the worker end.
        d->stopping = true;
    }
    d->ending.notify_all();
    d->server.stop();
    if (d->worker.joinable())
        d->worker.join();
    if (d->hadVariable)
        qputenv(transport::kPortalVariable, d->savedVariable);
    else
        qunsetenv(transport::kPortalVariable);
}

QString LoopbackPortal::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(d->port);
}

quint16 LoopbackPortal::port() const
{
    return quint16(d->port);
}

void LoopbackPortal::setAnswer(const QString& pagePath, const QByteArray& body, int status)
{
    std::lock_guard guard(d->lock);
    // A plain answer keeps the Whole behaviour; inserting replaces any earlier answer for the same
    // path.
    d->answers.insert(pagePath, Answer{body, status, {}});
}

void LoopbackPortal::setHandler(const QString& pagePath, Handler handler)
{
    std::lock_guard guard(d->lock);
    d->answers.insert(pagePath, Answer{{}, 200, std::move(handler)});
}

void LoopbackPortal::setCutShort(const QString& pagePath, const QByteArray& sent, qint64 announced)
{
    Answer answer{sent, 200, {}, Behaviour::CutShort};
    answer.announced = announced;
    std::lock_guard guard(d->lock);
    d->answers.insert(pagePath, answer);
}

void LoopbackPortal::setTrickle(const QString& pagePath, const QByteArray& piece, int intervalMs)
{
    Answer answer{piece, 200, {}, Behaviour::Trickle};
    answer.intervalMs = intervalMs;
    std::lock_guard guard(d->lock);
    d->answers.insert(pagePath, answer);
}

void LoopbackPortal::setFlood(const QString& pagePath, const QByteArray& piece)
{
    std::lock_guard guard(d->lock);
    d->answers.insert(pagePath, Answer{piece, 200, {}, Behaviour::Flood});
}

void LoopbackPortal::setSilent(const QString& pagePath)
{
    std::lock_guard guard(d->lock);
    d->answers.insert(pagePath, Answer{{}, 200, {}, Behaviour::Silent});
}

QStringList LoopbackPortal::targets() const
{
    std::lock_guard guard(d->lock);
    return d->targets;
}

QList<QMultiMap<QString, QString>> LoopbackPortal::requestHeaders() const
{
    std::lock_guard guard(d->lock);
    return d->headers;
}

// The port, the worker thread and the portal variable stay as they are.
void LoopbackPortal::clear()
{
    std::lock_guard guard(d->lock);
    d->answers.clear();
    d->targets.clear();
    d->headers.clear();
}

void LoopbackPortal::setSessionAnswers(const QString& today)
{
    // Both pages answer in the portal's CR LF form, with the system name first.
    setAnswer(QStringLiteral("printer/printer_login_b.asp"),
              crlf({"Zorvelanta Printer", "4711", "x", "Maria Souza", "ftp.exemplo", "ftpuser", "ftpsenha",
                    "Escritório Central", "33", "21", "logo21.gif", today, "0", "gif", "2"}));
    setAnswer(QStringLiteral("printer/printer_login_conf_b.asp"),
              crlf({"Zorvelanta Printer", today, "ftp2.exemplo", "u2", "s2"}));
}

} // namespace zv::test
