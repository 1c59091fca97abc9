/*
 * Copies a fetched document into the user's folder without touching anything already there. The
 * file name is first cleaned of characters a folder refuses. It is then numbered "name (2).ext",
 * "name (3).ext" and so on, for up to kTentativas attempts, until a free name is found. Each file
 * is created exclusively, so a name taken in the meantime moves on to the next number instead of
 * being overwritten.
 */
#include "core/CopiaBackup.h"

#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zv::core::CopiaBackup {

namespace {

bool proibido(QChar c)
{
    static const QString kProibidos = QStringLiteral("/\\:*?\"<>|");
    // Control characters and DEL are refused, as well as the listed path and wildcard characters.
    return c.unicode() < 0x20 || c.unicode() == 0x7F || kProibidos.contains(c);
}

bool aparavel(QChar c)
{
    return c == QLatin1Char('.') || c.isSpace();
}

// Taken by anything at all, a link that points nowhere included.
bool ocupado(const QString& caminho)
{
    const QFileInfo info(caminho);
    return info.exists() || info.isSymLink();
}

enum class Gravacao { Feita, NomeOcupado, Falhou };

Gravacao gravaNova(QFile& origem, const QString& destino, QString& erro)
{
    QFile saida(destino);
    // NewOnly makes the open fail when the name exists, so no file is overwritten; the check after
    // it tells a name taken meanwhile apart from a real error.
    if (!saida.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (ocupado(destino))
            return Gravacao::NomeOcupado;
        erro = saida.errorString();
        return Gravacao::Falhou;
    }
    // From here on the file is ours, so a failure may remove it.
    constexpr qint64 kBloco = 256 * 1024;
    // Starts from the beginning of the source, whatever its current position.
    origem.seek(0);
    while (!origem.atEnd()) {
        const QByteArray bloco = origem.read(kBloco);
        if (bloco.isEmpty() && origem.error() != QFileDevice::NoError) {
            erro = origem.errorString();
            saida.remove();
            return Gravacao::Falhou;
        }
        if (saida.write(bloco) != bloco.size()) {
            erro = saida.errorString();
            saida.remove();
            return Gravacao::Falhou;
        }
    }
    if (!saida.flush()) {
        erro = saida.errorString();
        saida.remove();
        return Gravacao::Falhou;
    }
    saida.close();
    return Gravacao::Feita;
}

} // namespace

QString nomeNaPasta(const QString& nome, const QString& reserva)
{
    QString limpo = platform::withRefusedReplaced(nome, proibido);
    qsizetype inicio = 0;
    qsizetype fim = limpo.size();
    while (inicio < fim && aparavel(limpo[inicio]))
        ++inicio;
    while (fim > inicio && aparavel(limpo[fim - 1]))
        --fim;
    limpo = limpo.mid(inicio, fim - inicio);
    // A name made only of dots and spaces falls back to reserva; for example, ".." gives the ID.
    return limpo.isEmpty() ? reserva : limpo;
}

QString nomeNumerado(const QString& nome, int numero)
{
    if (numero <= 1)
        return nome;
    const QString sufixo = QStringLiteral(" (%1)").arg(numero);
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 marks a name with no extension, so the number goes at the end: ".cfg"
    // becomes ".cfg (2)", while "a.pdf" becomes "a (2).pdf".
    if (ponto <= 0)
        return nome + sufixo;
    return nome.left(ponto) + sufixo + nome.mid(ponto);
}

Resultado copia(const QString& origem, const QString& pasta, const QString& nome)
{
    Resultado r;
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly)) {
        r.erro = entrada.errorString();
        return r;
    }
    const QDir destino(pasta);
    for (int n = 1; n <= kTentativas; ++n) {
        const QString caminho = destino.filePath(nomeNumerado(nome, n));
        if (ocupado(caminho))
            continue;
        switch (gravaNova(entrada, caminho, r.erro)) {
        case Gravacao::Feita:
            r.caminho = caminho;
            r.renomeado = n > 1;
            return r;
        case Gravacao::NomeOcupado:
            continue;
        case Gravacao::Falhou:
            return r;
        }
    }
    r.erro = QStringLiteral("todos os nomes de \"%1\" já existem na pasta").arg(nome);
    return r;
}

} // namespace zv::core::CopiaBackup
