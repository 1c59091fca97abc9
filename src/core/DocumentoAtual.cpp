/*
 * Holds the document being published and makes its copies. The type comes from the extension and
 * is mapped to a category through a fixed table, and the title treats the field's hint text as no
 * title. CopiaArquivo either puts a working copy in PROC under a free name and switches the
 * document to it, or puts a backup copy in Back under the cleaned name. Both kinds of copy, and
 * SalvarPDF, go through copiaSegura, so a failed copy leaves no partial file.
 */
#include "core/DocumentoAtual.h"

#include "core/CopiaSegura.h"
#include "core/Folders.h"
#include "platform/ErrorNumbers.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFileInfo>

#include <initializer_list>
#include <utility>

namespace zv::core {

namespace {

struct Categoria {
    const char* descricao;
    std::initializer_list<const char*> extensoes;
};

const Categoria kCategorias[] = {
    {"Documento Portátil", {"pdf"}},
    {"Imagens", {"tif", "jpg", "gif", "bmp"}},
    {"Apresentações", {"ppt", "odp", "sxi", "pps"}},
    {"Documentos", {"doc", "odt", "sxw", "rtf", "sdw", "txt", "pdb", "psw"}},
    {"Planilhas", {"xls", "ods", "scx", "csv", "pxl", "xml"}},
    {"Pagina de internet", {"html", "htm"}},
    {"Arquivo de Impressão", {"prn"}},
    {"Proibido", {"exe", "com", "vbs", "asp", "jsp"}},
    {"Compactado", {"arj", "tar", "zip", "rar"}},
};

const QString kOutros = QStringLiteral("Outros");
const QString kFalhaBackup = QStringLiteral("Não foi possível armazenar o backup!");
const QString kFalhaCaptura = QStringLiteral("Não foi possível capturar a impressão!");

// The working copy never replaces a file already in PROC: the first of
// name, 0_name, 1_name ... that is free.
QString destinoLivre(const QString& pasta, const QString& nome)
{
    QString destino = QDir(pasta).filePath(nome);
    // For example, with a.pdf and 0_a.pdf already present, the copy becomes 1_a.pdf.
    for (int n = 0; QFileInfo::exists(destino); ++n)
        destino = QDir(pasta).filePath(QString::number(n) + QLatin1Char('_') + nome);
    return destino;
}

bool foraDeUmaCopia(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('#') || c == QLatin1Char('&')
        || c == QLatin1Char('%');
}

} // namespace

QString nomeDeCopia(const QString& nome)
{
    return platform::withRefusedReplaced(nome, foraDeUmaCopia);
}

void DocumentoAtual::setTipo(const QString& vData)
{
    const qsizetype dot = vData.lastIndexOf(QLatin1Char('.'));
    // Without a dot the whole text is taken as the extension, so "PDF" and "x.PDF" both give
    // "pdf".
    m_tipo = (dot >= 0 ? vData.mid(dot + 1) : vData).toLower();
}

QString DocumentoAtual::tipoDesc() const
{
    // The first category that lists the extension wins; any extension not listed gives "Outros".
    for (const Categoria& categoria : kCategorias)
        for (const char* extensao : categoria.extensoes)
            if (m_tipo == QLatin1String(extensao))
                return QString::fromUtf8(categoria.descricao);
    return kOutros;
}

void DocumentoAtual::setTitulo(QString& vData)
{
    vData = vData.trimmed();
    // The comparison happens after trimming, so hint text with surrounding spaces still counts as
    // no title.
    if (vData == kTituloPlaceholder)
        vData.clear();
    m_titulo = vData;
}

bool DocumentoAtual::ValidaArquivo(QString& path, QString& mensagem)
{
    path = path.trimmed();
    if (path.isEmpty()) {
        mensagem = QStringLiteral("Erro na transferência da Impressão!");
        return false;
    }
    if (!QFileInfo(path).isFile()) {
        mensagem = QStringLiteral("Erro no acesso da Impressão!");
        return false;
    }
    m_arquivo = path;
    return true;
}

bool DocumentoAtual::CopiaArquivo(const QString& texto, QString& mensagem)
{
    const bool backup = !texto.isEmpty();
    const QString pasta = backup ? Folders::back() : Folders::proc();
    // A file already inside the target folder is left as it is, which also keeps a working copy
    // from being copied onto itself.
    if (m_arquivo.contains(pasta + QLatin1Char('/')))
        return true;
    const QString nome = nomeDeCopia(platform::fileNameOf(m_arquivo));
    // An empty path, or a folder that cannot be made, fails with the message for the chosen mode.
    if (m_arquivo.isEmpty() || !QDir().mkpath(pasta)) {
        mensagem = backup ? kFalhaBackup : kFalhaCaptura;
        return false;
    }
    const QString destino = backup ? QDir(pasta).filePath(nome) : destinoLivre(pasta, nome);
    if (!copiaSegura(m_arquivo, destino, true)) {
        mensagem = backup ? kFalhaBackup : kFalhaCaptura;
        return false;
    }
    // Only the working copy becomes the document and is recorded for deletion at the end; a backup
    // leaves the document where it was.
    if (!backup) {
        m_arquivo = destino;
        m_copiasDeTrabalho << destino;
    }
    return true;
}

bool DocumentoAtual::SalvarPDF(const QString& pDestino, bool pSusbistituir)
{
    if (!copiaSegura(m_arquivo, pDestino, pSusbistituir))
        return false;
    m_arquivoSalvo = pDestino;
    m_salvo = true;
    return true;
}

QString DocumentoAtual::arquivoTamanho() const
{
    const QFileInfo info(m_arquivo);
    if (m_arquivo.isEmpty() || !info.isFile())
        throw platform::Failure(platform::kErrFileNotFound);
    return QString::number(info.size());
}

} // namespace zv::core
