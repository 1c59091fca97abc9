#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace zv::capture {

// The capture program with a document: the environment in publishing mode
// with the file, the login window when there is no session (it offers
// "GERAR PDF" for this document), then the sending window with the
// document chosen. A document that was neither queued nor published is
// kept in the user's folder of documents not sent, and a box says where.
// Answers the program's exit code.
struct JanelasCaptura {
    std::function<void()> login;               // modal login window
    std::function<void(const QString&)> envio; // modal sending window over this document
    static JanelasCaptura padrao();
};

int abreCaptura(const QString& arquivo, const JanelasCaptura& janelas = JanelasCaptura::padrao());

// Where a document not sent is kept: the user's documents folder,
// "Zorvelanta Printer - não enviados", under its own name (a number before
// it when the name is taken). Empty when it could not be kept.
QString guardaNaoEnviado(const QString& arquivo);

} // namespace zv::capture
