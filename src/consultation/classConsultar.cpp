#include "consultation/classConsultar.h"

#include "platform/ErrorNumbers.h"
#include "platform/Conversions.h"
#include "publishing/NomeArquivo.h"
#include "transport/PedidoURL.h"
#include "transport/RespostaPortal.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zv::consultation {

using platform::Failure;
namespace D = transport::Delimitador;

namespace {
const QString kErrosIndefinidos = QStringLiteral("Houveram erros indefinidos durante a pesquisa!");
const QString kErros = QStringLiteral("Houveram erros  durante a pesquisa!");
const QString kSemArquivos = QStringLiteral("Não existem Arquivos para esta consulta!");
constexpr int kCamposRegistro = 17;
// The most documents one answer can count (its count is 16-bit).
constexpr qsizetype kMaisRegistros = 32767;
// A full list of 32767 documents is about 6.5 million characters; an answer
// beyond the request's own size bound (16 MB, one character a byte) is no
// list.
const qsizetype kMaiorResposta = qsizetype(transport::LimitesURL{}.bytesMaximo);
// The portal's sentence of a refusal is one short line; a longer "sentence"
// would only freeze the box that shows it.
constexpr qsizetype kMaiorFrase = 1000;

QString dataNoPedido(const QDate& data)
{
    return data.toString(QStringLiteral("yyyyMMdd"));
}

// The fields that repeat from record to record (client, type, dates, user,
// amount) are kept once and shared by the rows that hold them; a full list
// would otherwise keep hundreds of thousands of copies of a few texts. The
// ID, the file name and the size differ in every record.
class TextosRepetidos {
public:
    QString texto(QStringView campo, int coluna)
    {
        if (coluna == Coluna::Id || coluna == Coluna::Arquivo || coluna == Coluna::Tamanho || campo.isEmpty())
            return campo.toString();
        if (const auto visto = m_vistos.constFind(campo); visto != m_vistos.cend())
            return *visto;
        QString novo = campo.toString();
        // An answer of texts that never repeat gains nothing from the list.
        if (m_vistos.size() < kMaisVistos)
            m_vistos.insert(campo, novo);
        return novo;
    }

private:
    static constexpr qsizetype kMaisVistos = 4096;
    // The keys are views of the answer, alive while it is read.
    QHash<QStringView, QString> m_vistos;
};
} // namespace

void classConsultar::GetPar(const QString& pUrl, qint32 pSession, qint32 pLoginID, const QString& pSistema,
                            const QString& pLastIds, const QString& pPathUser)
{
    m_portal.baseUrl = pUrl;
    m_portal.lngSessao = pSession;
    m_portal.lngLogin_ID = pLoginID;
    m_portal.sistema = pSistema;
    m_ultimosIds = pLastIds;
    m_pastaUsuario = pPathUser;
}

void classConsultar::setTipoDoc(qint16 valor)
{
    setTipoData(0);
    m_tipoDoc = valor;
}

void classConsultar::setTipoData(qint16 valor)
{
    m_temInicial = false;
    m_temFinal = false;
    if (valor == 2 && m_tipoDoc != 1)
        return;
    m_tipoData = valor;
}

void classConsultar::setDataInicial(const QDate& data)
{
    if (m_tipoData == 0)
        return;
    m_dataInicial = data;
    m_temInicial = true;
}

void classConsultar::setDataFinal(const QDate& data)
{
    if (m_tipoData == 0)
        return;
    m_dataFinal = data;
    m_temFinal = true;
}

void classConsultar::setOrdenar(qint16 valor)
{
    if (valor >= 0 && valor <= 5)
        m_ordem = valor;
}

void classConsultar::setMostrar(qint16 valor)
{
    m_mostrar = (valor >= 0 && valor <= 4) ? valor : 0;
}

QString classConsultar::urlFiltro(bool pEnviados) const
{
    transport::PedidoURL pedido(m_portal.baseUrl + QStringLiteral("/printer/consulta_b.asp"));
    pedido.sessaoELogin(m_portal);
    if (pEnviados)
        return pedido.valor(QStringLiteral("li"), m_ultimosIds).url();
    if (m_empresa > 0)
        pedido.numero(QStringLiteral("e"), m_empresa);
    pedido.numero(QStringLiteral("t"), m_tipoDoc);
    if (m_tipoData != 0 && (m_temInicial || m_temFinal)) {
        if (m_tipoData == 1)
            pedido.par(QStringLiteral("d"), QStringLiteral("t"));
        else if (m_tipoData == 2)
            pedido.par(QStringLiteral("d"), QStringLiteral("v"));
        if (m_temInicial)
            pedido.par(QStringLiteral("i"), dataNoPedido(m_dataInicial));
        if (m_temFinal)
            pedido.par(QStringLiteral("f"), dataNoPedido(m_dataFinal));
    }
    if (m_usuario > 0)
        pedido.numero(QStringLiteral("u"), m_usuario);
    pedido.numero(QStringLiteral("o"), m_ordem);
    if (m_mostrar != 0)
        pedido.numero(QStringLiteral("m"), m_mostrar);
    return pedido.url();
}

void classConsultar::Filtrar(qint16& vRetorno, qint32& vSumSize, bool pEnviados)
{
    vRetorno = 0;
    vSumSize = 0;
    m_mensagem.clear();
    const transport::RespostaURL pedido = m_requisicao ? m_requisicao(urlFiltro(pEnviados)) : QString();
    // Far beyond the largest list the portal gives: such an answer is no
    // list, whether it came whole or the request stopped it at that size.
    if (pedido.texto.size() > kMaiorResposta || pedido.interrupcao == transport::Interrupcao::tamanho(kMaiorResposta)) {
        m_mensagem = kErrosIndefinidos;
        return;
    }
    if (pedido.interrompida()) {
        m_mensagem = pedido.interrupcao + D::CrLf + kErros;
        return;
    }
    const QString& resposta = pedido.texto;
    if (!transport::comecaCom(resposta, m_portal.sistema)) {
        const QStringList linhas = transport::linhas(resposta);
        const bool frase = linhas.size() > 1 && linhas[1].size() <= kMaiorFrase;
        m_mensagem = frase ? linhas[1] + D::CrLf + kErros : kErrosIndefinidos;
        return;
    }
    try {
        leResposta(resposta, vRetorno, vSumSize);
    } catch (...) {
        m_mensagem = kErrosIndefinidos;
    }
}

void classConsultar::leResposta(const QString& resposta, qint16& vRetorno, qint32& vSumSize)
{
    // The answer is read through views of its text: the only copies made
    // are the table's own fields.
    const QList<QStringView> linhas = QStringView(resposta).split(D::CrLf);
    if (linhas.size() < 3)
        throw Failure(platform::kErrSubscript);
    const qint16 contagem = platform::toInt16(linhas[2].toString());
    if (contagem == 0 && linhas[1].isEmpty()) {
        m_mensagem = kSemArquivos;
        return;
    }
    // The table holds the records that arrived, and vRetorno counts them:
    // a count line that says otherwise invents no rows and hides none, it
    // makes the answer a failed reading.
    TabelaConsulta tabela;
    const bool completa = leRegistros(linhas[1], tabela, vSumSize);
    vRetorno = qint16(tabela.size());
    if (vRetorno > 0) {
        tabela << QStringList(kColunasConsulta); // the spare row
        m_tabela = std::move(tabela);
    }
    if (!completa || vRetorno != contagem)
        m_mensagem = kErrosIndefinidos;
}

bool classConsultar::leRegistros(QStringView linha, TabelaConsulta& tabela, qint32& vSumSize) const
{
    if (linha.isEmpty())
        return true;
    const QList<QStringView> registros = linha.split(D::Item);
    tabela.reserve(std::min<qsizetype>(registros.size(), kMaisRegistros) + 1);
    double soma = 0;
    TextosRepetidos repetidos;
    for (QStringView registro : registros) {
        if (tabela.size() == kMaisRegistros)
            return false;
        const QList<QStringView> campos = registro.split(D::Campo);
        if (campos.size() < kCamposRegistro)
            return false;
        QStringList linhaTabela;
        linhaTabela.reserve(kColunasConsulta);
        for (qsizetype c = 0; c < kCamposRegistro; ++c)
            linhaTabela << repetidos.texto(campos[c], int(c));
        const auto tamanho = platform::toDoubleOrNone(linhaTabela[Coluna::Tamanho]);
        if (!tamanho)
            return false;
        soma += *tamanho;
        const double arredondada = std::nearbyint(soma);
        if (!(arredondada >= std::numeric_limits<qint32>::min() && arredondada <= std::numeric_limits<qint32>::max()))
            return false;
        linhaTabela << (temCopiaLocal(linhaTabela[Coluna::Id]) ? QStringLiteral("Sim") : QStringLiteral("Não"));
        tabela << std::move(linhaTabela);
        vSumSize = static_cast<qint32>(arredondada);
    }
    return true;
}

bool classConsultar::temCopiaLocal(const QString& id) const
{
    // An ID that is no plain file name names no copy of ours.
    if (m_pastaBackup.isEmpty() || !publishing::nomeSeguro(id))
        return false;
    return QFileInfo(m_pastaBackup + QLatin1Char('/') + id).isFile();
}

bool classConsultar::Catch(QString& mensagem) const
{
    if (m_mensagem.isEmpty())
        return false;
    mensagem = m_mensagem;
    return true;
}

void classConsultar::Validar()
{
    m_validado = false;
    if (m_empresa == 0)
        m_mensagem = QStringLiteral("É necessário escolher um cliente!");
    else if (m_tipoDoc == 3)
        m_mensagem = QStringLiteral("O Campo de Tipo deve ser preenchido!");
    else
        m_validado = true;
}

QString classConsultar::urlRecuperacao(const QString& baseUrl, qint32 lngLogin_ID, qint32 lngSessao, const QString& id)
{
    return transport::PedidoURL(baseUrl + QStringLiteral("printer/consulta_b.asp"))
        .loginESessao(lngLogin_ID, lngSessao)
        .valor(QStringLiteral("ia"), id)
        .urlComSeparadorFinal();
}

} // namespace zv::consultation
