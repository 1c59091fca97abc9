/*
 * Seeds a demonstration store with two offices and their users, portfolios and clients, plus
 * contacts, tips and a chosen number of documents with their PDF files. It also writes a logo file
 * for each office. Every random choice comes from Dice with a fixed seed, so the same
 * documentCount gives the same rolls on each run; only the dates shift with today. seedDemo writes
 * all rows inside one transaction, while seedDemoContactsIfMissing adds only the contacts. Clients
 * are numbered from 1001 in kClients order, and kContacts, makeDocument and clientName rely on
 * that numbering.
 */
#include "portal/DemoOffice.h"

#include "portal/DemoFiles.h"
#include "portal/WireDates.h"

#include <QDir>
#include <QFile>

#include <array>

namespace zv::portal {

namespace {

// A fixed pseudo-random walk, so a seed is the same on every machine.
class Dice {
public:
    explicit Dice(std::uint32_t seed)
        : m_state(seed)
    {}
    std::uint32_t roll(std::uint32_t sides)
    {
        // The arithmetic is mod 2^32 through unsigned wraparound. The low 8 bits are dropped
        // because the lowest bits of this recurrence repeat with short periods; the very lowest
        // one alternates. The modulo gives a value from 0 to sides-1.
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) % sides;
    }

private:
    std::uint32_t m_state;
};

// One document type with four descriptions and four file stems; the same index picks from both
// arrays.
struct Kind {
    const char* type;
    std::array<const char*, 4> descriptions;
    std::array<const char*, 4> files;
};

// Index 3 ("I") is used only for the old documents, which makeDocument dates before kTypesSince.
const Kind kKinds[] = {
    {"P",
     {"DARF IRPJ", "GPS INSS", "DAS Simples Nacional", "Guia de FGTS"},
     {"darf_irpj", "gps_inss", "das_simples", "guia_fgts"}},
    {"R",
     {"Balancete mensal", "Folha de pagamento", "DRE trimestral", "Livro de apuração do ICMS"},
     {"balancete", "folha", "dre", "livro_icms"}},
    {"D",
     {"Contrato social", "Certidão negativa de débitos", "Alvará de funcionamento", "Comunicado aos clientes"},
     {"contrato", "certidao", "alvara", "comunicado"}},
    {"I",
     {"Declaração anual", "Guia antiga", "Relatório anual", "Documento digitalizado"},
     {"declaracao", "guia", "relatorio", "digitalizado"}},
};

struct ClientSeed {
    std::int64_t portfolio;
    const char* name;
};

const ClientSeed kClients[] = {
    {1, "Padaria São João Ltda"},        {1, "Mercadinho Boa Vista ME"},
    {1, "Açougue Dois Irmãos Ltda"},     {1, "Calçados Passo Certo"},
    {2, "Clínica Odontológica Sorriso"}, {2, "Auto Mecânica Três Marias"},
    {2, "Escola de Idiomas Falar Bem"},  {2, "Salão Beleza Pura"},
    {3, "Metalúrgica Aço Forte SA"},     {3, "Confecções Fio de Ouro Ltda"},
    {3, "Móveis Carvalho Ltda"},         {3, "Cerâmica Barro Vermelho"},
};

// The senders of demo documents, matching the demo office's users added in seedOffices.
const std::int64_t kUsers[] = {101, 102, 103};

struct ContactSeed {
    std::int64_t client;
    const char* name;
    const char* email;
    bool main;
    bool scheduled;
};

// One or two recipients for most companies, under the reserved example
// domain; Calçados Passo Certo (1004) and Salão Beleza Pura (1008) have no
// e-mail registered. Ana's mailbox takes notices only for a scheduled
// delivery, so that outcome can be seen too.
const ContactSeed kContacts[] = {
    {1001, "João Batista", "joao@padariasaojoao.exemplo.com.br", true, false},
    {1001, "Financeiro Padaria", "financeiro@padariasaojoao.exemplo.com.br", false, false},
    {1002, "Ana Boa Vista", "ana@mercadinhoboavista.exemplo.com.br", true, true},
    {1003, "Carlos Irmão", "carlos@acouguedoisirmaos.exemplo.com.br", true, false},
    {1003, "Pedro Irmão", "pedro@acouguedoisirmaos.exemplo.com.br", false, false},
    {1005, "Dra. Helena Sorriso", "helena@clinicasorriso.exemplo.com.br", true, false},
    {1005, "Recepção Clínica", "recepcao@clinicasorriso.exemplo.com.br", false, false},
    {1006, "Marcos Três Marias", "marcos@tresmarias.exemplo.com.br", true, false},
    {1007, "Secretaria Falar Bem", "secretaria@falarbem.exemplo.com.br", true, false},
    {1007, "Diretoria Falar Bem", "diretoria@falarbem.exemplo.com.br", false, false},
    {1009, "Departamento Fiscal", "fiscal@acoforte.exemplo.com.br", true, false},
    {1009, "Roberto Aço Forte", "roberto@acoforte.exemplo.com.br", false, false},
    {1010, "Luísa Fio de Ouro", "luisa@fiodeouro.exemplo.com.br", true, false},
    {1011, "Compras Carvalho", "compras@moveiscarvalho.exemplo.com.br", true, false},
    {1012, "Sérgio Barro", "sergio@barrovermelho.exemplo.com.br", true, false},
};

void seedOffices(PortalStore& store)
{
    store.addOffice({kDemoOfficeId, "DEMO", "Escritório Contábil Demonstração", "logo.bmp", "bmp", "127.0.0.1", "demo",
                     "demo", 5120, false});
    store.addOffice({kEmptyOfficeId, "VAZIO", "Escritório Sem Cadastros", "logo.bmp", "bmp", "127.0.0.1", "vazio",
                     "vazio", 1024, false});
    store.addUser({101, kDemoOfficeId, "FINANCEIRO", "demo", "financeiro", 1, true});
    store.addUser({102, kDemoOfficeId, "FISCAL", "demo", "Márcia Fiscal", 0, true});
    store.addUser({103, kDemoOfficeId, "PESSOAL", "demo", "João Pessoal", 0, true});
    store.addUser({201, kEmptyOfficeId, "ADMIN", "demo", "admin", 1, true});
    store.addUser({202, kEmptyOfficeId, "ANTIGO", "demo", "antigo", 0, false});
    store.addPortfolio({1, kDemoOfficeId, "Comércio"});
    store.addPortfolio({2, kDemoOfficeId, "Serviços"});
    store.addPortfolio({3, kDemoOfficeId, "Indústria"});
    // Client ids 1001 to 1012 follow kClients order; clientName maps back by subtracting 1001.
    std::int64_t id = 1001;
    for (const ClientSeed& client : kClients)
        store.addClient({id++, kDemoOfficeId, client.portfolio, QString::fromUtf8(client.name)});
}

void seedContacts(PortalStore& store)
{
    for (const ContactSeed& c : kContacts)
        store.addContact({0, c.client, QString::fromUtf8(c.name), QString::fromLatin1(c.email), c.main, c.scheduled});
}

void seedTips(PortalStore& store)
{
    const std::pair<const char*, const char*> tips[] = {
        {"Vencimentos", "Publique as guias de pagamento com antecedência: o cliente vê o vencimento no portal."},
        {"Consulta", "Filtre por vencimento para ver as guias que vencem neste mês."},
        {"Cópias locais", "Um duplo clique baixa uma cópia do documento para este computador."},
        {"Carteiras", "Agrupe os clientes em carteiras para publicar para vários de uma vez."},
        {"Avisos", "O portal avisa o cliente por e-mail quando um documento é publicado."},
        {"Sessão", "Escolha por quanto tempo o login fica guardado na janela de entrada."},
    };
    // Tips are numbered from 1 in the order listed.
    std::int64_t order = 1;
    for (const auto& [title, text] : tips)
        store.addTip({order++, QString::fromUtf8(title), QString::fromUtf8(text)});
}

QString momentIfPast(const QDateTime& from, int days, int minutes, const QDateTime& now)
{
    // Returns an empty text for a moment after now, so a read, deletion or backup is never in the
    // future. For example, a document published yesterday with a read 3 days later stays unread.
    const QDateTime moment = from.addDays(days).addSecs(60 * minutes);
    return moment <= now ? isoMoment(moment) : QString();
}

Document makeDocument(Dice& dice, std::int64_t id, int index, const PortalContext& context)
{
    const QDateTime now = context.now();
    // Every 17th document (indices 16, 33, 50, ...) is old. It gets type "I" and a day at most 639
    // days after the 2007 start, which stays before kTypesSince.
    const bool old = index % 17 == 16;
    // This roll happens even for old documents, so the sequence of rolls never depends on the
    // type. kindRoll 0 to 3 gives P, 4 to 6 R, 7 to 9 D. Adding, removing or reordering any roll
    // changes every later document.
    const std::uint32_t kindRoll = dice.roll(10);
    const Kind& kind = kKinds[old ? 3 : kindRoll < 4 ? 0 : kindRoll < 7 ? 1 : 2];
    const QDate day
        = old ? QDate(2007, 1, 1).addDays(dice.roll(640)) : context.today().addDays(-1 - int(dice.roll(420)));
    // The time is 08:00 plus up to 35999 seconds, so it runs up to 17:59:59.
    const QDateTime published(day, QTime(8, 0).addSecs(int(dice.roll(600 * 60))));
    const std::uint32_t which = dice.roll(4);

    Document d;
    d.id = id;
    d.officeId = kDemoOfficeId;
    // Nine in ten documents name one of the 12 clients; the rest have no client and go to every
    // company.
    if (dice.roll(10) != 0)
        d.clientId = 1001 + dice.roll(12);
    d.type = QString::fromLatin1(kind.type);
    d.description
        = QString::fromUtf8(kind.descriptions[which]) + QStringLiteral(" — ") + day.toString(QStringLiteral("MM/yyyy"));
    d.fileName
        = QString::fromLatin1(kind.files[which]) + QLatin1Char('_') + QString::number(id) + QStringLiteral(".pdf");
    d.storedFile = QString::number(id) + QStringLiteral(".pdf");
    d.userId = kUsers[dice.roll(3)];
    d.published = isoMoment(published);
    if (dice.roll(4) == 0)
        d.activation = isoDay(day.addDays(int(dice.roll(10))));
    if (dice.roll(5) < 2)
        d.expiry = isoDay(day.addDays(30 + int(dice.roll(120))));
    // Only type P gets a due day, 5 to 44 days after publishing, and an amount from 50.00 to
    // 5049.99.
    if (d.type == QLatin1String("P")) {
        d.due = isoDay(day.addDays(5 + int(dice.roll(40))));
        d.amount = 50.0 + double(dice.roll(500000)) / 100.0;
    }
    if (dice.roll(2) == 0)
        d.read = momentIfPast(published, 1 + int(dice.roll(5)), int(dice.roll(600)), now);
    if (dice.roll(10) == 0)
        d.deleted = momentIfPast(published, 10 + int(dice.roll(50)), int(dice.roll(600)), now);
    if (dice.roll(8) == 0)
        d.backup = momentIfPast(published, 1 + int(dice.roll(3)), int(dice.roll(600)), now);
    return d;
}

QString clientName(const Document& d)
{
    // Relies on each client id being 1001 plus its kClients index.
    return d.clientId ? QString::fromUtf8(kClients[*d.clientId - 1001].name) : QStringLiteral("Todos os clientes");
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A short write counts as a failure, so a partly written file throws.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw StoreError("não foi possível gravar " + path.toStdString() + ": " + file.errorString().toStdString());
}

void seedDocuments(PortalContext& context, int count)
{
    // The fixed seed makes the documents the same on every machine and every run.
    Dice dice(20081006u);
    for (int i = 0; i < count; ++i) {
        Document d = makeDocument(dice, kFirstDocumentId + i, i, context);
        const QByteArray pdf
            = makePdf({d.description, clientName(d), QStringLiteral("Documento ") + QString::number(d.id),
                       QStringLiteral("Escritório Contábil Demonstração")});
        writeFile(context.documentsDir() + QLatin1Char('/') + d.storedFile, pdf);
        // The size is the byte length of the generated PDF.
        d.size = pdf.size();
        context.store.addDocument(d);
    }
}

} // namespace

void seedDemo(PortalContext& context, int documentCount)
{
    // The folders are made before the transaction, so they stay when the rows roll back; files
    // already written before a throw also stay.
    if (!QDir().mkpath(context.documentsDir()) || !QDir().mkpath(context.logoDir(kDemoOfficeId))
        || !QDir().mkpath(context.logoDir(kEmptyOfficeId)))
        throw StoreError("não foi possível criar as pastas de " + context.dataDir.toStdString());
    // If any later step throws, Transaction's destructor rolls back every seeded row.
    Transaction transaction(context.store.database());
    seedOffices(context.store);
    seedContacts(context.store);
    seedTips(context.store);
    seedDocuments(context, documentCount);
    writeFile(context.logoDir(kDemoOfficeId) + QStringLiteral("/logo.bmp"), makeLogoBitmap());
    writeFile(context.logoDir(kEmptyOfficeId) + QStringLiteral("/logo.bmp"), makeLogoBitmap());
    transaction.commit();
}

bool seedDemoContactsIfMissing(PortalContext& context)
{
    // Writes nothing when any contact exists or demo client 1001 is missing from the demo office;
    // true means the contacts were added.
    if (context.store.hasContacts() || !context.store.client(kDemoOfficeId, kContacts[0].client))
        return false;
    Transaction transaction(context.store.database());
    seedContacts(context.store);
    transaction.commit();
    return true;
}

} // namespace zv::portal
