#pragma once
#include <QString>

namespace zv::platform {

// The files that hold the portal session (the settings store, the registry
// file) and the program's data folder are readable by the user alone:
// folders 0700, files 0600, set explicitly so that the umask does not
// matter, and set again on every write because another program may have
// recreated the file in the meantime.
namespace PrivateFiles {

// Creates the folder (and any missing parent) and restricts it, the folder
// itself only: parents are the desktop's. False when either step fails.
bool makeFolder(const QString& path);

// Creates the file empty when it is missing, and restricts it. Writing the
// file afterwards through a temporary copy keeps these permissions, since
// the copy takes those of the file it replaces.
bool makeFile(const QString& path);

// Restricts what is there; false when it is missing or cannot be changed.
bool restrict(const QString& path);

} // namespace PrivateFiles
} // namespace zv::platform
