/*
 * Publishes one file to the portal and sends the notices that follow. Envia runs publica, which
 * checks the record, uploads through classFtp, asks the portal's publication page to register the
 * file and returns the item IDs. Anything thrown there, whether FalhaPublicacao or a
 * platform::Failure from linha, lands in Envia's catch and becomes the failure message. Only after
 * the portal accepts does Envia take one backup copy per ID and call avisa, which picks the notice
 * path from the first character of the record's Emails.
 */
#include "publishing/Publicacao.h"

#include "platform/DialogService.h"
#include "platform/ErrorNumbers.h"
#include "publishing/TituloDocumento.h"
#include "transport/CodificaURL.h"
#include "transport/RespostaPortal.h"
#include "transport/PedidoURL.h"
#include "transport/classFtp.h"

#include <QRegularExpression>

namespace zv::publishing {

namespace D = transport::Delimitador;

namespace {

const QString kNaoValidado = QStringLiteral("Não é possível transmitir arquivo não validado!");
const QString kNaoTransmitiu = QStringLiteral("Não foi possível transmitir o arquivo!");
const QString kSemRegistro = QStringLiteral("Problemas na criação do Registro de Transferência!");
const QString kHouveErros = QStringLiteral("Houveram erros durante a publicação!");
// For an answer that broke off where the publication could not go on: the
// user is told something rather than an empty reason.
const QString kRespostaInesperada = QStringLiteral("O portal enviou uma resposta incompleta.");
const QString kSemAvisos = QStringLiteral("Sem Avisos");
const QString kRegistroIncerto = QStringLiteral(
    "O arquivo foi enviado, mas a resposta do portal não chegou inteira: não se sabe se a publicação foi "
    "registrada. Consulte os documentos publicados antes de enviá-lo de novo.");

namespace Relato {
inline constexpr qint16 Cliente = 0, Destinatario = 1, Registro = 2, Marco = 4, Falha = 5;
}

// Thrown to end the publication through its failure ending.
struct FalhaPublicacao {};

// Line n of an answer; an answer that stops short is a failure.
const QString& linha(const QStringList& linhas, qsizetype n)
{
    if (n >= linhas.size())
        throw platform::Failure(platform::kErrSubscript);
    return linhas[n];
}

// d= and o= go through the portal's encoder, which keeps "&"; a "&" typed in
// a description would end the value there, so it is protected as well.
QString textoLivre(const QString& texto)
{
    // Each "&" left in the encoder's output becomes %26, so the portal reads the whole text as one
    // value.
    return transport::CodificaURL(texto).replace(QLatin1Char('&'), QStringLiteral("%26"));
}

QString valorNoPedido(double valor)
{
    // Fifteen significant digits drop binary noise: 1234.5 gives "1234.5", and 0.1+0.2 gives
    // "0.3".
    return QString::number(valor, 'g', 15).replace(QLatin1Char(','), QLatin1Char('.'));
}

// A page of the publication, asked for the session.
transport::PedidoURL inicioDoPedido(const ContextoPublicacao& c, const QString& pagina)
{
    transport::PedidoURL pedido(c.baseUrl + pagina);
    // Each page's own parameters follow the ones loginESessao adds.
    pedido.loginESessao(c);
    return pedido;
}

} // namespace

// Context, record and FTP object are held by reference and must outlive the Publicacao.
Publicacao::Publicacao(const ContextoPublicacao& contexto, const classEnviar& registro, transport::classFtp& ftp,
                       transport::Requisicao abreUrl, CopiaBackup copiaBackup)
    : m_c(contexto)
    , m_registro(registro)
    , m_ftp(ftp)
    , m_abreUrl(std::move(abreUrl))
    , m_copiaBackup(std::move(copiaBackup))
{}

void Publicacao::relata(qint16 codigo, const QString& texto)
{
    m_ftp.Mensagem(codigo, texto);
}

QString Publicacao::tituloRemoto(const ContextoPublicacao& c)
{
    return tituloDoDocumento(c.titulo, c.tipo, c.arquivo);
}

QString Publicacao::urlPublicacao(const ContextoPublicacao& c, const classEnviar& r, const QString& titulo)
{
    // Only a payment document ("P") carries a due date (v=) and a value (r=).
    const bool pagamento = r.Cod_TpDoc() == QLatin1String("P");
    transport::PedidoURL pedido = inicioDoPedido(c, QStringLiteral("/printer/publica_b_novo.asp"));
    pedido.valor(QStringLiteral("e"), r.Empresas()).valor(QStringLiteral("t"), r.Cod_TpDoc());
    if (!r.Ativacao().isEmpty())
        pedido.valor(QStringLiteral("a"), r.Ativacao());
    if (!r.Expiracao().isEmpty())
        pedido.valor(QStringLiteral("x"), r.Expiracao());
    pedido.valor(QStringLiteral("email"), c.email);
    if (pagamento)
        pedido.valor(QStringLiteral("v"), r.Vencimento()).par(QStringLiteral("r"), valorNoPedido(r.Valor()));
    // d= and o= go through par because textoLivre has already encoded them, while the other fields
    // go through valor.
    pedido.par(QStringLiteral("d"), textoLivre(r.Descricao())).par(QStringLiteral("o"), textoLivre(r.Observacao()));
    if (!titulo.isEmpty())
        pedido.valor(QStringLiteral("f"), titulo);
    // All five parameters are sent, even when empty.
    const QString parametros[] = {r.Parametro1(), r.Parametro2(), r.Parametro3(), r.Parametro4(), r.Parametro5()};
    for (int i = 0; i < 5; ++i)
        pedido.valor(QStringLiteral("Parametro%1").arg(i + 1), parametros[i]);
    // With w=y the portal's debug text comes back on the third line, which publica shows.
    if (c.bDebug)
        pedido.par(QStringLiteral("w"), QStringLiteral("y"));
    pedido.valor(QStringLiteral("idPasta"), c.pasta);
    if (!c.usuariosId.isEmpty())
        pedido.valor(QStringLiteral("UsuarioID"), c.usuariosId);
    pedido.numero(QStringLiteral("Admin"), c.lngAdmin).valor(QStringLiteral("Email"), c.email);
    return pedido.url();
}

QString Publicacao::urlListaAvisos(const ContextoPublicacao& c, int modo, const QString& id)
{
    // Asks for the notice list of one item: a=l, t= the notice mode (1 or 2), u= the item ID.
    return inicioDoPedido(c, QStringLiteral("printer/avisos_b.asp"))
        .par(QStringLiteral("a"), QStringLiteral("l"))
        .numero(QStringLiteral("t"), modo)
        .valor(QStringLiteral("u"), id)
        .urlComSeparadorFinal();
}

QString Publicacao::urlAviso(const ContextoPublicacao& c, const QString& id, const QString& endereco)
{
    // One request per recipient address, for item u and address i.
    return inicioDoPedido(c, QStringLiteral("/printer/avisos.asp"))
        .par(QStringLiteral("a"), QStringLiteral("e"))
        .valor(QStringLiteral("u"), id)
        .valor(QStringLiteral("i"), endereco)
        .url();
}

QStringList Publicacao::enderecosDaLista(const QString& lista)
{
    static const QRegularExpression separador(QStringLiteral("[;,\\r\\n]"));
    QStringList enderecos;
    // For example "a@x; b@y,,\n" gives "a@x" and "b@y"; the empty pieces are dropped.
    for (const QString& parte : lista.split(separador))
        if (!parte.trimmed().isEmpty())
            enderecos << parte.trimmed();
    return enderecos;
}

QString Publicacao::textoLongoDemais(const classEnviar& r)
{
    // The description is held to a hundred characters by the record itself.
    if (r.Observacao().size() <= transport::kLimiteCodificaURL)
        return {};
    return QStringLiteral("A observação tem %1 caracteres; o limite é de %2. Encurte o texto antes de publicar.")
        .arg(r.Observacao().size())
        .arg(transport::kLimiteCodificaURL);
}

bool Publicacao::Envia(QString& mensagemErro, QString& ultimosIds)
{
    // Cleared first, so a success returns it empty.
    mensagemErro.clear();
    try {
        ultimosIds = publica(mensagemErro);
    } catch (...) {
        relata(Relato::Falha, kHouveErros);
        // The message can be empty here, for example when linha threw before a reason was set, so
        // the generic text stands in.
        mensagemErro = QStringLiteral("Erro") + D::CrLf + (mensagemErro.isEmpty() ? kRespostaInesperada : mensagemErro);
        return false;
    }
    // The portal holds the publication now: what follows never undoes it.
    const QString emails = m_registro.Emails();
    // The first character chooses the notices: "3a@x;b@y" gives mode 3 with the list "a@x;b@y". A
    // non-digit reads as 0, which sends none.
    const int modo = emails.isEmpty() ? 0 : emails.left(1).toInt();
    relata(Relato::Registro, QStringLiteral("Iniciando processo de Avisos"));
    QStringList itens;
    // Empty pieces are skipped, so "12*13*" yields items 12 and 13.
    for (const QString& id : ultimosIds.split(D::Ids))
        if (!id.isEmpty())
            itens << id;
    for (const QString& id : itens)
        m_copiaBackup(id);
    avisa(modo, itens);
    return true;
}

QString Publicacao::publica(QString& mensagemErro)
{
    // Nothing is uploaded for a record that is not validated.
    if (!m_registro.Validado()) {
        mensagemErro = kNaoValidado;
        throw FalhaPublicacao{};
    }
    // The request carries the observation encoded; a text the encoder
    // cannot take would go out empty.
    if (const QString longo = textoLongoDemais(m_registro); !longo.isEmpty()) {
        mensagemErro = longo;
        throw FalhaPublicacao{};
    }
    relata(Relato::Registro, QStringLiteral("Iniciando Transmissão do Arquivo"));
    const QString titulo = tituloRemoto(m_c);
    // The file goes up under the remote title; if the upload fails, the portal is never asked.
    if (!m_ftp.Transmite(m_c.servidorFtp, m_c.usuarioFtp, m_c.senhaFtp, m_c.arquivo, titulo)) {
        mensagemErro = kNaoTransmitiu;
        throw FalhaPublicacao{};
    }
    relata(Relato::Registro, QStringLiteral("Arquivo Transmitido"));
    relata(Relato::Marco, QStringLiteral("Arquivo Transmitido"));

    // Registration comes after the upload, so any failure from here on leaves the file on the
    // server.
    const transport::RespostaURL resposta = m_abreUrl(urlPublicacao(m_c, m_registro, titulo));
    if (resposta.interrompida()) {
        mensagemErro = kRegistroIncerto + D::CrLf + resposta.interrupcao;
        throw FalhaPublicacao{};
    }
    const QStringList linhas = transport::linhas(resposta.texto);
    // The first line must be the system name; otherwise the second line carries the refusal. An
    // answer of one line makes linha throw before mensagemErro is set.
    if (linhas.value(0) != m_c.sistema) {
        mensagemErro = kSemRegistro + D::CrLf + linha(linhas, 1);
        throw FalhaPublicacao{};
    }
    // On success, the second line holds the item IDs, joined by D::Ids.
    const QString ids = linha(linhas, 1);
    relata(Relato::Marco, QStringLiteral("Arquivo Publicado com sucesso!"));
    relata(Relato::Registro, QStringLiteral("Publicação concluída"));
    if (m_c.bDebug) {
        platform::Dialogs::messageBox(QStringLiteral("Debug:") + D::CrLf + linhas.value(2), m_c.sistema,
                                      platform::Icon::Information);
        relata(Relato::Registro, QStringLiteral("Modo Debug Ativado"));
    }
    return ids;
}

void Publicacao::avisa(int modo, const QStringList& itens)
{
    // Modes 1 and 2 ask the portal, item by item, for the clients' recipients.
    if (modo == 1 || modo == 2) {
        for (const QString& id : itens)
            avisaClientes(modo, id);
        return;
    }
    // Only mode 3 uses the explicit list that follows the mode character. Every other mode, or a
    // list with no addresses, reports "Sem Avisos" and clears the recipient.
    const QStringList lista = modo == 3 ? enderecosDaLista(m_registro.Emails().mid(1)) : QStringList();
    if (lista.isEmpty()) {
        relata(Relato::Cliente, kSemAvisos);
        relata(Relato::Registro, kSemAvisos);
        relata(Relato::Destinatario, QString());
        return;
    }
    for (const QString& id : itens)
        avisaLista(lista, id);
}

void Publicacao::avisaClientes(int modo, const QString& id)
{
    const transport::RespostaURL pedido = m_abreUrl(urlListaAvisos(m_c, modo, id));
    // A list cut short may name the wrong client or miss recipients: no
    // notice goes out from it.
    if (pedido.interrompida()) {
        relata(Relato::Registro, QStringLiteral(" Avisos não enviados: ") + pedido.interrupcao);
        return;
    }
    const QString& resposta = pedido.texto;
    // An empty answer means the client has no address on record.
    if (resposta.isEmpty()) {
        relata(Relato::Registro, QStringLiteral(" Sem E-mail Cadastrado "));
        return;
    }
    const QStringList linhas = transport::linhas(resposta);
    // The second line names the client, and each line after it is a recipient: name and address
    // split by D::Partes.
    const QString cliente = linhas.value(1);
    relata(Relato::Cliente, cliente);
    relata(Relato::Registro, QStringLiteral("Cliente: ") + cliente);
    for (qsizetype i = 2; i < linhas.size(); ++i) {
        if (linhas[i].isEmpty())
            continue; // the line break that ends the answer
        const QStringList partes = transport::partes(linhas[i], D::Partes);
        // A line with fewer than two parts is logged as a failure, and the other recipients still
        // go out.
        if (partes.size() < 2) {
            relata(Relato::Registro, QStringLiteral("  ") + linhas[i] + QStringLiteral(" - Falha!"));
            continue;
        }
        // The recipient is shown as "Name <address>".
        enviaAviso(id, partes[0] + QStringLiteral(" <") + partes[1] + QLatin1Char('>'), partes[1]);
    }
}

void Publicacao::avisaLista(const QStringList& enderecos, const QString& id)
{
    relata(Relato::Cliente, QStringLiteral("Lista de e-mails informada"));
    relata(Relato::Registro, QStringLiteral("Lista de e-mails informada"));
    for (const QString& endereco : enderecos)
        enviaAviso(id, QLatin1Char('<') + endereco + QLatin1Char('>'), endereco);
}

void Publicacao::enviaAviso(const QString& id, const QString& destinatario, const QString& endereco)
{
    relata(Relato::Destinatario, destinatario);
    const transport::RespostaURL pedido = m_abreUrl(urlAviso(m_c, id, endereco));
    const QString& resposta = pedido.texto;
    const QStringList linhas = transport::linhas(resposta);
    // Stays "Falha!" when the answer is whole but does not start with the system name.
    QString situacao = QStringLiteral("Falha!");
    if (pedido.interrompida()) {
        situacao = QStringLiteral("Sem confirmação: ") + pedido.interrupcao;
    } else if (linhas.value(0) == m_c.sistema) {
        bool numero = false;
        // A second line of 1 means sent and 2 means scheduled; any other number, or text, counts
        // as a failure.
        const int resultado = linhas.value(1).trimmed().toInt(&numero);
        situacao = !numero   ? QStringLiteral("Falha")
            : resultado == 1 ? QStringLiteral("Enviado")
            : resultado == 2 ? QStringLiteral("Agendado")
                             : QStringLiteral("Falha");
    } else if (m_c.bDebug) {
        platform::Dialogs::messageBox(D::CrLf + resposta, m_c.sistema, platform::Icon::Information);
    }
    // Each recipient gets one log line with its outcome.
    relata(Relato::Registro, QStringLiteral("  ") + destinatario + QStringLiteral(" - ") + situacao);
}

} // namespace zv::publishing
