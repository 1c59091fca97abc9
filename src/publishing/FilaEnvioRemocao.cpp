// Reading the queue's records as written, and taking one out of the queue.
#include "publishing/FilaEnvio.h"

#include "platform/Cp1252.h"
#include "publishing/RegistroFila.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace zv::publishing {

namespace {

// One line of the index: its bytes with their line ending, and its text.
struct LinhaIndice {
    QByteArray bytes;
    QString texto;
};

// The index cut into lines, each keeping its own bytes (CR LF, LF, or none
// for an unterminated last line), so that a rewrite can copy them unchanged.
QList<LinhaIndice> linhasDoIndice(const QByteArray& conteudo)
{
    QList<LinhaIndice> linhas;
    qsizetype inicio = 0;
    while (inicio < conteudo.size()) {
        qsizetype fim = conteudo.indexOf('\n', inicio);
        fim = fim < 0 ? conteudo.size() : fim + 1;
        LinhaIndice linha{conteudo.mid(inicio, fim - inicio), {}};
        QByteArray semFim = linha.bytes;
        while (semFim.endsWith('\n') || semFim.endsWith('\r'))
            semFim.chop(1);
        linha.texto = platform::fromCp1252(semFim);
        linhas << linha;
        inicio = fim;
    }
    return linhas;
}

// The number of lines that hold something: empty lines at the end are no
// records and no damage.
qsizetype linhasUteis(const QList<LinhaIndice>& linhas)
{
    qsizetype n = linhas.size();
    while (n > 0 && linhas[n - 1].texto.isEmpty())
        --n;
    return n;
}

bool nomeDeCopiaValido(const QString& copia)
{
    static const QRegularExpression re(QStringLiteral("^file[0-9]{3,}$"));
    return re.match(copia).hasMatch();
}

} // namespace

QString FilaEnvio::caminhoCopia(const QString& copia) const
{
    return nomeDeCopiaValido(copia) ? m_copias + QLatin1Char('/') + copia : QString();
}

FilaEnvio::Leitura FilaEnvio::LeRegistros() const
{
    Leitura leitura;
    QFile f(arquivoIndice());
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
        leitura.erro = true;
        return leitura;
    }
    const QList<LinhaIndice> linhas = linhasDoIndice(f.readAll());
    for (qsizetype i = 0; i < linhasUteis(linhas); ++i) {
        if (const auto campos = RegistroFila::le(linhas[i].texto))
            leitura.registros << *campos;
        else
            leitura.danificadas << int(i + 1);
    }
    return leitura;
}

bool FilaEnvio::Remover(const QString& copia, QString& mensagem) const
{
    QFile f(arquivoIndice());
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
        mensagem = QStringLiteral("A fila de envio não pôde ser lida; nada foi removido!");
        return false;
    }
    const QList<LinhaIndice> linhas = linhasDoIndice(f.readAll());
    f.close();

    qsizetype alvo = -1;
    for (qsizetype i = 0; i < linhasUteis(linhas); ++i) {
        const auto campos = RegistroFila::le(linhas[i].texto);
        if (!campos) {
            mensagem = QStringLiteral("A fila de envio tem linhas danificadas (linha %1 do arquivo %2); "
                                      "para não perder nada, ela não foi alterada e nenhum documento foi removido!")
                           .arg(i + 1)
                           .arg(kIndice);
            return false;
        }
        if (alvo < 0 && campos->value(RegistroFila::Copia) == copia)
            alvo = i;
    }
    if (alvo < 0 || copia.isEmpty()) {
        mensagem = QStringLiteral("O documento não está mais na fila de envio!");
        return false;
    }

    QSaveFile novo(arquivoIndice());
    bool gravado = novo.open(QIODevice::WriteOnly);
    for (qsizetype i = 0; gravado && i < linhas.size(); ++i)
        if (i != alvo)
            gravado = novo.write(linhas[i].bytes) == linhas[i].bytes.size();
    if (!gravado || !novo.commit()) {
        mensagem = QStringLiteral("Não foi possível gravar a fila de envio; nenhum documento foi removido!");
        return false;
    }
    // The index no longer names the copy; a copy that cannot be deleted is
    // only a stray file, counted by the next copy number.
    const QString caminho = caminhoCopia(copia);
    if (!caminho.isEmpty())
        QFile::remove(caminho);
    return true;
}

} // namespace zv::publishing
