/*
 * Counts the visible top-level widgets that are dialogs, which main waits on before it quits.
 */
#include "daemon/ProgramWindows.h"

#include <QApplication>
#include <QDialog>

namespace zv::daemon {

int janelasAbertas()
{
    int abertas = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QDialog*>(w))
            ++abertas;
    return abertas;
}

} // namespace zv::daemon
