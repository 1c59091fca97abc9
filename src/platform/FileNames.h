#pragma once
#include <QString>

namespace zv::platform {

// Which separators end the folder part of a path: this platform's "/"
// alone, or also the office desktops' "\" (for paths that came from them).
enum class Separators { Platform, PlatformAndWindows };

// The file name of a path: what follows its last separator, the whole text
// when it has none, the empty text when it ends with one.
QString fileNameOf(const QString& path, Separators separators = Separators::Platform);

// Which characters a file name may not hold, for one use of a name.
using CharacterRefused = bool (*)(QChar c);

// name with every character `refused` answers true for replaced by "_".
QString withRefusedReplaced(const QString& name, CharacterRefused refused);

} // namespace zv::platform
