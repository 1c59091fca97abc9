#pragma once
#include <QString>

namespace zv::core {

// What may be handed to the desktop to open. A document from the portal is
// opened by the desktop's default application for its kind, so a program,
// a script or a launcher would run. Such a file is never opened, whatever
// its name claims.

// A name as the office's file system keeps it: trailing dots and blanks are
// dropped there ("setup.exe. " is stored as "setup.exe").
QString nomeComoODiscoGuarda(const QString& nome);

// Whether the file at `caminho`, published as `nome`, may be opened: its
// type, judged on the name as the file system keeps it, is neither
// forbidden ("Proibido") nor a program, script or launcher of any desktop,
// and its content is none of those either (a script line "#!" or a type
// the content reveals). A missing file is judged by its name alone.
bool aberturaPermitida(const QString& nome, const QString& caminho);

} // namespace zv::core
