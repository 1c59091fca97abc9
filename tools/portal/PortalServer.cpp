/*
 * Serves the portal's pages over HTTP with cpp-httplib. The constructor routes every GET to
 * answer, and any other request gets a refusal from the error handler. answer splits the target
 * into page path and raw query, then takes the single lock so pages and the store handle one
 * request at a time. It sends logo paths to logoPage and everything else to a handler from the
 * page table. bind must succeed before run, which blocks until stop.
 */
#include "portal/PortalServer.h"

#include "portal/Database.h"
#include "portal/Pages.h"
#include "portal/PublicationRequest.h"

#include <httplib.h>

#include <QMap>

#include <functional>

namespace zv::portal {

namespace {

using Page = std::function<Reply(PortalContext&, const QueryString&)>;

// The publication's query may hold a "&" inside its texts; only this page
// knows every key it takes, so only it reads stray pieces as part of the
// value before them.
const QString kPublicationPage = QStringLiteral("printer/publica_b_novo.asp");

// The keys are lower case because answer lowers the path before looking it up. The table is built
// once, on first use.
const QMap<QString, Page>& pages()
{
    static const QMap<QString, Page> table = {
        {QStringLiteral("printer/printer_login_b.asp"), loginPage},
        {QStringLiteral("printer/printer_login_conf_b.asp"), confirmationPage},
        {QStringLiteral("printer/printer_login.asp"), reachabilityPage},
        {QStringLiteral("printer/sincroniza.asp"), synchronisationPage},
        {QStringLiteral("printer/consulta_b.asp"), consultationPage},
        {QStringLiteral("printer/espaco_b.asp"), storagePage},
        {QStringLiteral("printer/dicas_b.asp"), tipsPage},
        {kPublicationPage, publicationPage},
        {QStringLiteral("printer/avisos_b.asp"), noticeListPage},
        {QStringLiteral("printer/avisos.asp"), noticePage},
    };
    return table;
}

const QString kLogoFolder = QStringLiteral("zorvelanta/escritorio_arq/");

// The page of a target: its path without the leading slashes (the client
// asks some pages with two), compared without regard to case.
QString pagePathOf(std::string_view path)
{
    // For example, "//printer/dicas_b.asp" becomes "printer/dicas_b.asp".
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    return QString::fromLatin1(path.data(), qsizetype(path.size()));
}

Reply unknownPage()
{
    return refusal(Refusal::BadRequest, QStringLiteral("Página não encontrada!"), 404);
}

void send(httplib::Response& response, const Reply& reply)
{
    response.status = reply.status;
    // Copies the body's bytes unchanged; each reply sets its own status and content type.
    response.set_content(std::string(reply.body.constData(), size_t(reply.body.size())), reply.contentType.c_str());
}

} // namespace

struct PortalServer::State {
    PortalContext& context;
    httplib::Server server;
    // Held for the whole of each answer, so PortalContext and its store serve one request at a
    // time.
    std::mutex lock;

    explicit State(PortalContext& c)
        : context(c)
    {}
};

PortalServer::PortalServer(PortalContext& context)
    : d(std::make_unique<State>(context))
{
    // The pattern matches every path; answer decides which page it is, or refuses it.
    d->server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        send(response, answer(request.target));
    });
    // Any other method, and anything the library refuses on its own, still
    // answers a refusal with a sentence.
    d->server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // A reply that already has a body, such as a page's own 404, is left unchanged. Only
        // errors the library raised without a body get the sentence, and they keep the status the
        // library chose.
        if (!response.body.empty())
            return;
        const int status = response.status;
        send(response, refusal(Refusal::BadRequest, QStringLiteral("Requisição não aceita pelo portal!"), status));
    });
}

PortalServer::~PortalServer()
{
    stop();
}

int PortalServer::bind(const std::string& address, int port)
{
    // With port 0 the library picks a free port and answers it, or -1. Otherwise it answers the
    // given port on success and -1 on failure.
    if (port == 0)
        return d->server.bind_to_any_port(address.c_str());
    return d->server.bind_to_port(address.c_str(), port) ? port : -1;
}

bool PortalServer::run()
{
    // Blocks while serving requests until stop is called from another thread. It needs a
    // successful bind first.
    return d->server.listen_after_bind();
}

void PortalServer::stop()
{
    d->server.stop();
}

Reply PortalServer::answer(std::string_view target)
{
    const size_t question = target.find('?');
    // Only the part before the first '?' names the page. The rest is the raw query, which is empty
    // when the target has no '?'.
    const QString path = pagePathOf(target.substr(0, question));
    const std::string_view rawQuery
        = question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
    std::lock_guard guard(d->lock);
    try {
        // A logo path embeds an office ID and a file name, so it is matched by prefix instead of
        // through the table.
        if (path.startsWith(kLogoFolder, Qt::CaseInsensitive))
            return logoPage(d->context, path);
        const QString pagePath = path.toLower();
        const auto page = pages().constFind(pagePath);
        if (page == pages().constEnd())
            return unknownPage();
        const QueryString query = pagePath == kPublicationPage ? QueryString::parse(rawQuery, publicationKeys())
                                                               : QueryString::parse(rawQuery);
        return (*page)(d->context, query);
    } catch (const std::exception& failure) {
        return refusal(Refusal::BadRequest,
                       QStringLiteral("Erro interno do portal: ") + QString::fromUtf8(failure.what()), 500);
    }
}

} // namespace zv::portal
