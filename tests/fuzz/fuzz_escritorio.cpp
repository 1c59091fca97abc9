// The storage and tip answers of the office information. One input holds
// the storage answer, then the answers of two tips in a row (separated by
// the byte 0x1E), so the tip order one answer leaves goes into the next.

#include "FuzzSupport.h"

#include "publishing/InfoEscritorio.h"

#include <cmath>

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::prepara();
    const QStringList answers = fuzz::respostas(data, size);
    qsizetype proxima = 0;
    const transport::Requisicao pedido = [&](const QString&) { return answers.value(proxima++); };

    publishing::ContextoEscritorio c;
    c.baseUrl = fuzz::kBaseUrl;
    c.wwwUrl = QStringLiteral("http://www.portal.test/");
    c.lngSessao = 4711;
    c.lngLogin_ID = 33;
    c.lngID_Contador = 57;
    c.sistema = fuzz::kSistema;
    c.logo = QStringLiteral("logo57.png");
    c.temInternet = true;

    publishing::InfoEscritorio info;
    QString mensagem;
    if (info.AtualizaEspaco(c, pedido, mensagem)) {
        fuzz::confere(std::isfinite(info.EspacoTotal()) && std::isfinite(info.EspacoUtilizado()),
                      "the space values are numbers");
        const double disponivel = info.EspacoTotal() - info.EspacoUtilizado();
        fuzz::confere(info.EspacoDisponivel() == disponivel || std::isnan(disponivel),
                      "the available space is total minus used");
    } else {
        fuzz::confere(info.EspacoTotal() == 0 && info.EspacoUtilizado() == 0 && info.EspacoDisponivel() == 0,
                      "a failed update leaves the three values at 0");
    }
    for (int i = 0; i < 2; ++i) {
        if (info.Dica(c, pedido, mensagem))
            fuzz::confere(info.DicaTexto().startsWith(QStringLiteral("\r\n")), "a tip's text starts with CR LF");
        else
            fuzz::confere(info.DicaTitulo() == QStringLiteral("Dica em manutenção"),
                          "an unreadable tip is the maintenance tip");
    }
    return 0;
}
