// What may be handed to the desktop to open: the type judged on the name as
// the file system keeps it and on what the content reveals.
#include "core/AberturaSegura.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {
const QByteArray kPe("MZ\x90\x00\x03\x00\x00\x00\x04\x00\x00\x00\xff\xff", 14);
const QByteArray kElf = QByteArray("\x7f"
                                   "ELF\x02\x01\x01",
                                   7)
    + QByteArray(64, '\0');
const QByteArray kPdf("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
} // namespace

TEST(Abertura, NameAsTheFileSystemKeepsIt)
{
    EXPECT_EQ(core::nomeComoODiscoGuarda(QStringLiteral("setup.exe.")), QStringLiteral("setup.exe"));
    EXPECT_EQ(core::nomeComoODiscoGuarda(QStringLiteral("setup.exe . .\t")), QStringLiteral("setup.exe"));
    EXPECT_EQ(core::nomeComoODiscoGuarda(QStringLiteral("guia março.pdf")), QStringLiteral("guia março.pdf"));
    EXPECT_EQ(core::nomeComoODiscoGuarda(QStringLiteral("...")), QString());
}

TEST(Abertura, ProgramsScriptsAndLaunchersNeverOpenWhateverTheNameSays)
{
    test::TempHome home;
    const struct {
        const char* nome;
        QByteArray conteudo;
        bool abre;
    } casos[] = {
        {"guia.pdf", kPdf, true},
        {"planilha.xls", "x", true},
        {"pagina.html", "<html></html>", true},
        {"LEIAME", "texto simples\n", true},
        {"relatorio.pdf.", kPdf, true},
        // Forbidden by the name, with its trailing dots and blanks dropped.
        {"setup.exe", kPe, false},
        {"setup.exe.", kPe, false},
        {"setup.exe ", kPe, false},
        {"setup.EXE. .", "qualquer", false},
        {"script.vbs.", "x", false},
        {"rodar.sh ", "echo", false},
        {"atalho.desktop.", "x", false},
        {"app.jnlp", "x", false},
        {"pacote.jar", "PK", false},
        {"lote.bat", "@echo off", false},
        {"inicio.js", "x", false},
        {"pacote.deb", "!<arch>", false},
        {"aplicativo.AppImage", "x", false},
        // Forbidden by the content, whatever the name.
        {"fatura.pdf", kPe, false},
        {"fatura.pdf", kElf, false},
        {"nota.txt", "#!/bin/sh\nrm -rf ~\n", false},
        {"nota.txt", "#!/usr/bin/env python3\n", false},
        {"LEIAME", "[Desktop Entry]\nType=Application\nExec=xterm\n", false},
        {"dados.xml", "<?xml version=\"1.0\"?>\n<jnlp spec=\"1.0+\"></jnlp>\n", false},
    };
    for (const auto& c : casos) {
        const QString nome = QString::fromUtf8(c.nome);
        const QString caminho = home.writeFile(QStringLiteral("temp/") + nome, c.conteudo);
        EXPECT_EQ(core::aberturaPermitida(nome, caminho), c.abre)
            << c.nome << " / " << c.conteudo.left(12).toStdString();
    }
    // A copy that is not there is judged by its name alone.
    EXPECT_TRUE(core::aberturaPermitida(QStringLiteral("a.pdf"), home.path() + QStringLiteral("/nada/a.pdf")));
    EXPECT_FALSE(core::aberturaPermitida(QStringLiteral("a.exe."), home.path() + QStringLiteral("/nada/a.exe.")));
}
