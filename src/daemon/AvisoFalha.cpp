#include "daemon/AvisoFalha.h"

#include "core/ErrorLog.h"
#include "core/Folders.h"
#include "core/ModFuncs.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"

#include <QDir>

namespace zv::daemon {

void AvisaFalha(qint32 numero, const QString& procedimento, const QString& texto)
{
    // The record first: the box may stay open for a long time.
    if (core::IsExe()) {
        QDir().mkpath(core::Folders::report());
        core::ErrorLog::append(core::Folders::errorLog(), numero, QStringLiteral("frmMainDaemon"), procedimento,
                               platform::Clock::now());
    }
    platform::Dialogs::messageBox(texto, core::kSistema, platform::Icon::Critical);
}

} // namespace zv::daemon
