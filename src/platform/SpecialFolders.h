#pragma once
#include <QString>

namespace zv::platform {

// The per-user folders the program is given by the desktop, with "/" as the
// one path separator of this platform and no trailing separator.
//   application data: $XDG_DATA_HOME (~/.local/share)
//   Send To:          the desktop-entry folder $XDG_DATA_HOME/applications
//   program folder:   the folder of the running executable
QString applicationDataFolder();
QString sendToFolder();
QString programFolder();

// The path separator of this platform.
inline constexpr char16_t kSeparator = u'/';

// The file name of a sibling executable ("ZvP" here, "ZvP.exe" on Windows).
QString executableName(const QString& baseName);

// The sibling programs of the product, by their base names.
inline constexpr char kCaptureProgram[] = "ZvP";
inline constexpr char kUpdaterProgram[] = "ZvPUp";

// The path of a sibling executable beside the running program, or in
// `folder` as given.
QString siblingProgram(const char* baseName);
QString siblingProgram(const QString& folder, const char* baseName);

} // namespace zv::platform
