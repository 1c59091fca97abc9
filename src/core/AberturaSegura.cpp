/*
 * Decides whether a downloaded document may be handed to the desktop to open, by testing both its
 * published name and its content. The name is first stripped of trailing dots and blanks. It is
 * then judged by the type description DocumentoAtual derives from it, by kExtensoesDeProgramas,
 * and by every MIME type the database guesses from the name. The content is judged by a leading
 * "#!" or by the MIME type the database detects from the bytes, and a type counts as a program
 * when it inherits any entry of kTiposDeProgramas. Opening is allowed only when neither check
 * finds a program.
 */
#include "core/AberturaSegura.h"

#include "core/DocumentoAtual.h"

#include <QFile>
#include <QMimeDatabase>
#include <QStringList>

namespace zv::core {

namespace {

// Extensions that some desktop runs rather than shows, beyond the forbidden
// category; many of them have no type of their own in the type database.
const QStringList kExtensoesDeProgramas = {
    QStringLiteral("sh"),          QStringLiteral("bash"),        QStringLiteral("csh"),
    QStringLiteral("ksh"),         QStringLiteral("zsh"),         QStringLiteral("fish"),
    QStringLiteral("run"),         QStringLiteral("bin"),         QStringLiteral("elf"),
    QStringLiteral("so"),          QStringLiteral("appimage"),    QStringLiteral("desktop"),
    QStringLiteral("kdelnk"),      QStringLiteral("jar"),         QStringLiteral("jnlp"),
    QStringLiteral("py"),          QStringLiteral("pyw"),         QStringLiteral("pl"),
    QStringLiteral("rb"),          QStringLiteral("php"),         QStringLiteral("lua"),
    QStringLiteral("tcl"),         QStringLiteral("js"),          QStringLiteral("jse"),
    QStringLiteral("vb"),          QStringLiteral("vbe"),         QStringLiteral("wsf"),
    QStringLiteral("wsh"),         QStringLiteral("ws"),          QStringLiteral("sct"),
    QStringLiteral("hta"),         QStringLiteral("bat"),         QStringLiteral("cmd"),
    QStringLiteral("msi"),         QStringLiteral("msp"),         QStringLiteral("mst"),
    QStringLiteral("ps1"),         QStringLiteral("psm1"),        QStringLiteral("scr"),
    QStringLiteral("pif"),         QStringLiteral("cpl"),         QStringLiteral("dll"),
    QStringLiteral("ocx"),         QStringLiteral("sys"),         QStringLiteral("lnk"),
    QStringLiteral("url"),         QStringLiteral("scf"),         QStringLiteral("inf"),
    QStringLiteral("reg"),         QStringLiteral("msc"),         QStringLiteral("chm"),
    QStringLiteral("gadget"),      QStringLiteral("application"), QStringLiteral("appref-ms"),
    QStringLiteral("xbap"),        QStringLiteral("command"),     QStringLiteral("deb"),
    QStringLiteral("rpm"),         QStringLiteral("apk"),         QStringLiteral("flatpakref"),
    QStringLiteral("flatpakrepo"), QStringLiteral("snap"),
};

// Types (and every type derived from them) that run something when opened.
const QStringList kTiposDeProgramas = {
    QStringLiteral("application/x-executable"),
    QStringLiteral("application/x-sharedlib"),
    QStringLiteral("application/x-pie-executable"),
    QStringLiteral("application/x-ms-dos-executable"),
    QStringLiteral("application/x-msdownload"),
    QStringLiteral("application/vnd.microsoft.portable-executable"),
    QStringLiteral("application/x-ms-ne-executable"),
    QStringLiteral("application/x-msi"),
    QStringLiteral("application/x-shellscript"),
    QStringLiteral("application/x-desktop"),
    QStringLiteral("application/x-java-jnlp-file"),
    QStringLiteral("application/x-java-archive"),
    QStringLiteral("application/x-mswinurl"),
    QStringLiteral("application/x-ms-shortcut"),
    QStringLiteral("application/vnd.flatpak.ref"),
    QStringLiteral("application/vnd.flatpak.repo"),
    QStringLiteral("application/vnd.appimage"),
    QStringLiteral("application/vnd.debian.binary-package"),
    QStringLiteral("application/x-rpm"),
    QStringLiteral("application/javascript"),
    QStringLiteral("application/x-php"),
    QStringLiteral("text/vbscript"),
    QStringLiteral("text/x-ms-regedit"),
    QStringLiteral("text/x-msdos-batch"),
    QStringLiteral("text/tcl"),
};

// Uses inherits so that any type derived from a listed one also counts as a program; returns true
// on the first match.
bool tipoDePrograma(const QMimeType& tipo)
{
    for (const QString& programa : kTiposDeProgramas)
        if (tipo.inherits(programa))
            return true;
    return false;
}

bool nomeDePrograma(const QString& nome)
{
    // Only a name with a dot carries an extension for DocumentoAtual to judge; a name without one
    // goes straight to the MIME database below.
    if (nome.contains(QLatin1Char('.'))) {
        // A fresh DocumentoAtual is used only to derive the name's type and its description;
        // nothing else of it is kept.
        DocumentoAtual documento;
        documento.setTipo(nome);
        if (documento.tipoDesc() == QStringLiteral("Proibido") || kExtensoesDeProgramas.contains(documento.tipo()))
            return true;
    }
    // mimeTypesForFileName may return several candidates for one name, and any single one that is
    // a program makes the whole name a program.
    const QMimeDatabase tipos;
    for (const QMimeType& tipo : tipos.mimeTypesForFileName(nome))
        if (tipoDePrograma(tipo))
            return true;
    return false;
}

bool conteudoDePrograma(const QString& caminho)
{
    QFile arquivo(caminho);
    // A file that cannot be opened, or is missing, yields false here, so it is judged by its name
    // alone.
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    // peek does not move the read position, so mimeTypeForData below still sees the content from
    // its first byte.
    if (arquivo.peek(2) == "#!")
        return true; // a script for whatever interpreter its first line names
    // The type is detected from the bytes at the start of the open file, whatever the name says.
    return tipoDePrograma(QMimeDatabase().mimeTypeForData(&arquivo));
}

} // namespace

// Trims from the end only: for "setup.exe. " (11 characters) the loop drops the blank, then the
// dot, so fim goes from 11 to 9 and the result is "setup.exe". A name made only of dots and blanks
// becomes empty.
QString nomeComoODiscoGuarda(const QString& nome)
{
    qsizetype fim = nome.size();
    while (fim > 0 && (nome[fim - 1] == QLatin1Char('.') || nome[fim - 1].isSpace()))
        --fim;
    return nome.left(fim);
}

// The name is judged first; because of the short-circuit, the file is opened only when the name
// has passed.
bool aberturaPermitida(const QString& nome, const QString& caminho)
{
    return !nomeDePrograma(nomeComoODiscoGuarda(nome)) && !conteudoDePrograma(caminho);
}

} // namespace zv::core
