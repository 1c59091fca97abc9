#include "transport/classURL.h"

#include "platform/Cp1252.h"
#include "transport/PercentEncoding.h"
#include "transport/RecursosCurl.h"

#include <algorithm>

namespace zv::transport {

namespace {

// The answer is decoded as it arrives: each byte one Windows-1252
// character, written straight into the text (no second pass over a copy).
// Past its bound the transfer is stopped.
struct Recepcao {
    CURL* curl = nullptr;
    qint64 maximo = 0;
    QString texto;
    bool reservado = false;
    bool excedeu = false;
};

// Room for the whole body at once when the server tells its length; a
// length beyond the bound ends the transfer before anything is kept.
bool reserva(Recepcao& r)
{
    r.reservado = true;
    curl_off_t tamanho = -1;
    if (curl_easy_getinfo(r.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tamanho) != CURLE_OK || tamanho <= 0)
        return true;
    if (tamanho > r.maximo)
        return false;
    r.texto.reserve(qsizetype(tamanho));
    return true;
}

size_t acrescenta(char* dados, size_t tamanho, size_t quantos, void* destino) noexcept
{
    const size_t bytes = tamanho * quantos;
    auto& r = *static_cast<Recepcao*>(destino);
    try {
        if ((!r.reservado && !reserva(r)) || r.texto.size() + qint64(bytes) > r.maximo) {
            r.excedeu = true;
            return 0;
        }
        platform::appendCp1252(r.texto, dados, qsizetype(bytes));
    } catch (...) {
        r.excedeu = true; // out of memory: stop here and answer what arrived
        return 0;
    }
    return bytes;
}


// The URL handed over as a parsed handle, so the library sends path and
// query exactly as given instead of tidying them.
libcurl::Url analisa(const QByteArray& url)
{
    libcurl::Url handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.constData(), CURLU_PATH_AS_IS) != CURLUE_OK)
        return nullptr;
    return handle;
}

bool conectou(CURL* c)
{
    long conexoes = 0;
    curl_off_t tempo = 0;
    return (curl_easy_getinfo(c, CURLINFO_NUM_CONNECTS, &conexoes) == CURLE_OK && conexoes > 0)
        || (curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &tempo) == CURLE_OK && tempo > 0);
}

// Why a transfer that reached the portal did not end well; empty when the
// answer is whole or the portal was never reached.
QString motivo(CURL* c, CURLcode resultado, const Recepcao& corpo, const LimitesURL& limites)
{
    if (resultado == CURLE_OK)
        return {};
    if (corpo.excedeu)
        return Interrupcao::tamanho(limites.bytesMaximo);
    if (!conectou(c))
        return {};
    if (resultado == CURLE_OPERATION_TIMEDOUT) {
        curl_off_t decorrido = 0;
        curl_easy_getinfo(c, CURLINFO_TOTAL_TIME_T, &decorrido);
        if (decorrido + 500000 >= curl_off_t(limites.segundosTotal) * 1000000)
            return Interrupcao::prazo(limites.segundosTotal);
    }
    return corpo.texto.isEmpty() ? Interrupcao::semResposta() : Interrupcao::quebrada();
}

RespostaURL transfere(const QByteArray& url, const LimitesURL& limites)
{
    Recepcao corpo;
    corpo.maximo = limites.bytesMaximo;
    libcurl::iniciaBiblioteca();
    libcurl::Curl curl(curl_easy_init());
    if (!curl)
        return {};
    const auto endereco = analisa(url);
    if (!endereco)
        return {};
    libcurl::Lista cabecalhos(
        curl_slist_append(curl_slist_append(nullptr, "Cache-Control: no-cache"), "Pragma: no-cache"));

    CURL* c = curl.get();
    corpo.curl = c;
    curl_easy_setopt(c, CURLOPT_CURLU, endereco.get());
    curl_easy_setopt(c, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, classURL::kAgente);
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, classURL::kTamanhoLeitura);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limites.segundosConexao);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, limites.segundosSemDados);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, limites.segundosTotal);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limites.bytesMaximo));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, acrescenta);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &corpo);
    // The status is not examined: an error page's body is answered like any
    // other, and a broken transfer answers what arrived before it broke,
    // marked as interrupted.
    const CURLcode resultado = curl_easy_perform(c);
    if (resultado == CURLE_FILESIZE_EXCEEDED)
        corpo.excedeu = true;
    const QString porque = motivo(c, resultado, corpo, limites);
    if (porque.isEmpty())
        return RespostaURL(std::move(corpo.texto));
    return RespostaURL::interrompida(std::move(corpo.texto), porque);
}

bool vaiNaLinha(uchar byte)
{
    return byte > 0x20 && byte < 0x7F;
}

} // namespace

QByteArray urlParaEnvio(const QString& sUrl)
{
    return percentEncoded(platform::toCp1252(sUrl), vaiNaLinha);
}

RespostaURL classURL::Requisita(const QString& sUrl, const LimitesURL& limites) noexcept
{
    RespostaURL resposta;
    try {
        resposta = transfere(urlParaEnvio(sUrl), limites);
    } catch (...) {
        resposta = RespostaURL::interrompida({}, Interrupcao::quebrada());
    }
    m_interrupcao = resposta.interrupcao;
    return resposta;
}

QString classURL::AbreURL(const QString& sUrl) noexcept
{
    return Requisita(sUrl).texto;
}

} // namespace zv::transport
