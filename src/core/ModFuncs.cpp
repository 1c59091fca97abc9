/*
 * Looks up special folders through the platform layer and holds the executable switch, which
 * starts true.
 */
#include "core/ModFuncs.h"

#include "platform/SpecialFolders.h"

namespace zv::core {

namespace {
bool g_isExe = true;
} // namespace

QString PastaEspecial(bool flag)
{
    QString folder = flag ? platform::sendToFolder() : platform::applicationDataFolder();
    // Strips every trailing separator but keeps a lone one.
    while (folder.size() > 1 && folder.endsWith(platform::kSeparator))
        folder.chop(1);
    return folder;
}

bool IsExe()
{
    return g_isExe;
}
void setIsExe(bool value)
{
    g_isExe = value;
}

} // namespace zv::core
