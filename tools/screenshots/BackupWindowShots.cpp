/*
 * Lists the backup window's three pictures: a fresh window with the toolbar face, then the same
 * progress state with the toolbar face and with plain buttons.
 */
#include "Shots.h"

#include "windows/frmBackup.h"

#include <QProgressBar>

namespace zv::tools {

namespace {

// Halfway through the second of four documents, as a person sees it move.
std::unique_ptr<QWidget> midway()
{
    // Only the two bars change; the rest of the window stays as constructed, in whatever
    // environment prepare left.
    auto janela = std::make_unique<windows::frmBackup>();
    janela->pbBackup()->setValue(50);
    janela->ProgressBar1()->setRange(0, 4);
    janela->ProgressBar1()->setValue(1);
    return janela;
}

} // namespace

std::vector<Shot> backupWindowShots()
{
    return {
        {QStringLiteral("frmBackup-toolbar"),
         [] {
             presentToolbar();
             freshEnvironment();
         },
         [] { return std::make_unique<windows::frmBackup>(); }},
        {QStringLiteral("frmBackup-toolbar-midway"),
         [] {
             presentToolbar();
             freshEnvironment();
         },
         midway},
        {QStringLiteral("frmBackup-plain"),
         [] {
             presentPlainButtons();
             freshEnvironment();
         },
         midway},
    };
}

} // namespace zv::tools
