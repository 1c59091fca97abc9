/*
 * Holds and validates the record of one document to be published. Setters correct the caller's own
 * variable: descriptions are cut to kDescricaoMax characters, and letData empties any text that is
 * not a date. Try clears the message and the clients before each document. Validar then checks
 * clients, description, dates and folder in that order. It leaves the first failure in m_mensagem
 * for Catch and the control to focus in controleValidacao. Inicia must set the day that the date
 * checks compare against.
 */
#include "publishing/classEnviar.h"

#include "platform/Clock.h"
#include "platform/Regional.h"
#include "publishing/TipoDocumento.h"
#include "transport/RespostaPortal.h"

namespace zv::publishing {

namespace {

using platform::Regional;

// A date comparison that needs a date the record does not hold: the
// validation ends with "Erro Indefinido!" after the message as it stood.
struct DataAusente {};

// Reads a regional short date and throws DataAusente rather than return an invalid date; Validar
// turns that into an appended "Erro Indefinido!".
QDate data(const QString& texto)
{
    const auto d = Regional::parseDate(texto);
    if (!d)
        throw DataAusente{};
    return *d;
}

bool eData(const QString& texto)
{
    return Regional::parseDate(texto).has_value();
}

// Let rule of the three dates: a text that does not read as a date is emptied.
void soData(QString& valor)
{
    if (!eData(valor))
        valor.clear();
}

const QString kErroIndefinido = QStringLiteral("Erro Indefinido!");

// A date field takes the caller's text, which a non-date empties first.
void letData(QString& campo, QString& vData)
{
    // The caller's variable is emptied first, so the caller's variable and the field hold the same
    // text afterwards.
    soData(vData);
    campo = vData;
}

} // namespace

// The due date starts one month after the clock's today, written as a regional short date.
classEnviar::classEnviar()
    : m_vencimento(Regional::shortDate(platform::Clock::today().addMonths(1)))
{}

void classEnviar::setTipoArquivo(qint16 vData)
{
    // A negative type is still stored. Its message stays for Catch unless a later Validar failure
    // replaces it.
    m_tipo = vData;
    if (vData < 0)
        m_mensagem = QStringLiteral("Tipo de Arquivo Inválido!");
}

QString classEnviar::TpArquivoChar(qint16 pTpArquivo) const
{
    // A 0 argument means the record's own type, and an out-of-range code gives an empty letter.
    return letraTipo(pTpArquivo == 0 ? m_tipo : pTpArquivo);
}

QString classEnviar::Cod_TpDoc() const
{
    // Unlike TpArquivoChar, an out-of-range type falls back to the "D" letter instead of an empty
    // string.
    return tipoValido(m_tipo) ? letraTipo(m_tipo) : letraTipo(int(TipoDocumento::Diversos));
}

void classEnviar::setDescricao(QString& vData)
{
    // The cut also changes the caller's variable: 130 characters keep the first 100.
    if (vData.size() > kDescricaoMax)
        vData.truncate(kDescricaoMax);
    m_descricao = vData;
}

void classEnviar::setDescricao(const QString& vData)
{
    // The correction lands on this copy, so the caller's text is left as it was.
    QString v = vData;
    setDescricao(v);
}

void classEnviar::setAtivacao(QString& vData)
{
    letData(m_ativacao, vData);
}
void classEnviar::setAtivacao(const QString& vData)
{
    QString v = vData;
    letData(m_ativacao, v);
}
void classEnviar::setExpiracao(QString& vData)
{
    letData(m_expiracao, vData);
}
void classEnviar::setExpiracao(const QString& vData)
{
    QString v = vData;
    letData(m_expiracao, v);
}
void classEnviar::setVencimento(QString& vData)
{
    letData(m_vencimento, vData);
}
void classEnviar::setVencimento(const QString& vData)
{
    QString v = vData;
    letData(m_vencimento, v);
}

void classEnviar::Try()
{
    m_mensagem.clear();
    // Only the message and the clients are cleared. Description, dates, amount and notices carry
    // into the next document unless they are set again.
    m_clientes.clear();
}

bool classEnviar::Catch(QString& e) const
{
    if (m_mensagem.isEmpty())
        return false;
    e = m_mensagem;
    return true;
}

void classEnviar::AddCliente(qint32 cliente)
{
    m_clientes.append(cliente);
}

QString classEnviar::Empresas() const
{
    QStringList ids;
    ids.reserve(m_clientes.size());
    for (qint32 id : m_clientes)
        ids << QString::number(id);
    // With the "*" delimiter named in the header, clients 12 and 7 give "12*7".
    return ids.join(transport::Delimitador::Ids);
}

void classEnviar::Avisar(bool pTodos, const std::optional<QString>& pEmails, bool pReseta)
{
    // Reset wins over pTodos, and pTodos wins over a list. The modes are 0 for none, 1 for the
    // default recipients, 2 for all users and 3 for the given list.
    if (pReseta) {
        m_modoAviso = 0;
        m_listaAviso.clear();
    } else if (pTodos) {
        m_modoAviso = 2;
    } else if (!pEmails) {
        m_modoAviso = 1;
    } else {
        m_modoAviso = 3;
        m_listaAviso = *pEmails;
    }
}

QString classEnviar::Emails() const
{
    // Mode 3 with list "L" gives "3L"; every other mode gives its digit alone.
    QString texto = QString::number(m_modoAviso);
    if (m_modoAviso == 3)
        texto += m_listaAviso;
    return texto;
}

void classEnviar::Validar(const QString& sNm_Arq, const QString& pasta, QString& controleValidacao)
{
    m_validado = false;
    // Checks stop at the first failure, so each call reports one message.
    if (m_clientes.isEmpty()) {
        m_mensagem = QStringLiteral("É necessário selecionar um ou mais clientes para o arquivo ") + sNm_Arq
            + QLatin1Char('!');
        controleValidacao = QStringLiteral("cboCarteira");
        return;
    }
    if (m_descricao.trimmed().isEmpty()) {
        m_mensagem = QStringLiteral("Descrição deve ser preenchido para o arquivo ") + sNm_Arq + QLatin1Char('!');
        controleValidacao = QStringLiteral("txtDescricao");
        return;
    }
    // Only payments keep a due date and an amount. Clearing them here means the due-date
    // comparisons below are skipped for other types.
    if (m_tipo != int(TipoDocumento::Pagamento)) {
        m_vencimento.clear();
        m_valor = 0;
    }
    try {
        if (!validaDatas(sNm_Arq, controleValidacao))
            return;
    } catch (const DataAusente&) {
        m_mensagem += kErroIndefinido;
        return;
    }
    // The folder is checked after the dates, so a date failure is reported first. This failure
    // names no control.
    if (pasta.isEmpty()) {
        m_mensagem = QStringLiteral("Selecione uma pasta para o arquivo ") + sNm_Arq + QLatin1Char('!')
            + transport::Delimitador::CrLf;
        return;
    }
    m_validado = true;
}

// The activation and expiry checks against today and the due date; false
// after a failure, whose message and control are already set.
bool classEnviar::validaDatas(const QString& sNm_Arq, QString& controleValidacao)
{
    // A non-date activation is emptied and skipped. Otherwise it must not be before today and, for
    // payments, must come before the due date.
    const bool pagamento = m_tipo == int(TipoDocumento::Pagamento);
    const QString ativacao = QStringLiteral("dtpAtivacao");
    const QString expiracao = QStringLiteral("dtpExpiracao");
    if (!eData(m_ativacao)) {
        m_ativacao.clear();
    } else if (data(m_ativacao) < m_hoje) {
        falha(QStringLiteral("A data de ativação não pode ser menor que a data de hoje para o arquivo "), sNm_Arq,
              ativacao, controleValidacao);
        return false;
    } else if (pagamento && data(m_vencimento) <= data(m_ativacao)) {
        falha(QStringLiteral("A data de ativação não pode ser maior ou igual a data vencimento para o arquivo "),
              sNm_Arq, ativacao, controleValidacao);
        return false;
    }
    // With no expiry there is nothing more to check.
    if (!eData(m_expiracao)) {
        m_expiracao.clear();
        return true;
    }
    const QDate fim = data(m_expiracao);
    // Expiry must fall after today, after the activation and, for payments, after the due date; a
    // due date equal to the expiry fails.
    if (fim <= m_hoje) {
        falha(QStringLiteral("A data de expiração não pode ser menor ou igual a data de hoje para o arquivo "), sNm_Arq,
              expiracao, controleValidacao);
        return false;
    }
    if (eData(m_ativacao) && data(m_ativacao) >= fim) {
        falha(QStringLiteral("A data de expiração não pode ser menor ou igual a data de ativação para o arquivo "),
              sNm_Arq, expiracao, controleValidacao);
        return false;
    }
    if (pagamento && data(m_vencimento) >= fim) {
        falha(QStringLiteral("A data de expiração não pode ser menor ou igual a data de vencimento para o arquivo "),
              sNm_Arq, expiracao, controleValidacao);
        return false;
    }
    return true;
}

void classEnviar::falha(const QString& texto, const QString& sNm_Arq, const QString& controle,
                        QString& controleValidacao)
{
    // The message ends with a line break and "Erro Indefinido!", and the caller receives the
    // control to focus.
    m_mensagem = texto + sNm_Arq + QLatin1Char('!') + transport::Delimitador::CrLf + kErroIndefinido;
    controleValidacao = controle;
}

} // namespace zv::publishing
