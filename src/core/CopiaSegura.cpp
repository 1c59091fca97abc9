#include "core/CopiaSegura.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace zv::core {

namespace {

std::filesystem::path caminho(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Taken by anything at all, a link that points nowhere included.
bool ocupado(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool mesmoArquivo(const QString& a, const QString& b)
{
    std::error_code erro;
    return std::filesystem::equivalent(caminho(a), caminho(b), erro);
}

bool copiaConteudo(QFile& entrada, QSaveFile& saida)
{
    constexpr qint64 kBloco = 256 * 1024;
    while (!entrada.atEnd()) {
        const QByteArray bloco = entrada.read(kBloco);
        if (bloco.isEmpty() && entrada.error() != QFileDevice::NoError)
            return false;
        if (saida.write(bloco) != bloco.size())
            return false;
    }
    return true;
}

} // namespace

bool copiaSegura(const QString& origem, const QString& destino, bool substituir)
{
    if (!QFileInfo(origem).isFile() || destino.isEmpty())
        return false;
    if (ocupado(destino) && (!substituir || mesmoArquivo(origem, destino)))
        return false;
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        return false;
    // The copy is written under a name of its own, made unique in the
    // destination folder, and takes the destination's name only once
    // complete; a failure removes only that file.
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly))
        return false;
    if (!copiaConteudo(entrada, saida)) {
        saida.cancelWriting();
        return false;
    }
    // Without replacement a file that appeared meanwhile is not overwritten.
    if (!substituir && ocupado(destino)) {
        saida.cancelWriting();
        return false;
    }
    return saida.commit();
}

} // namespace zv::core
