#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace zv::platform {

// File operations on paths kept as the bytes the file system holds. A name
// that is not valid text (a job printed from an old program, a copy from a
// memory stick) is listed, read and deleted like any other: decoding it into
// text and back would change it, and the file would be lost from sight.
namespace RawFiles {

// What a path is, read without opening it.
struct Status {
    enum class Kind {
        Missing,  // nothing there (or it vanished)
        Regular,  // a plain file, or a link to one
        Folder,   // a folder, or a link to one
        Special,  // a pipe, a device, a socket: never opened
        Dangling, // a link that leads nowhere
    };
    Kind kind = Kind::Missing;
    qint64 size = -1;
    qint64 modifiedMs = 0; // last write, milliseconds since the epoch

    bool operator==(const Status&) const = default;
};

// Calls visit for every entry of the folder (not "." and ".."), in the file
// system's order, telling folders apart where the listing already says so
// (an entry whose kind the listing leaves open counts as not a folder).
// Answers 0, or the errno of the failure to read the folder.
int forEachEntry(const QByteArray& folder, const std::function<void(QByteArrayView name, bool isFolder)>& visit);

Status status(const QByteArray& path);

// The copy of a plain file: which side failed, and the errno.
struct CopyResult {
    enum class Side { None, Source, Target };
    Side failed = Side::None;
    int error = 0;
    bool ok() const { return failed == Side::None; }
};

// Copies a plain file to a new file (replacing one of that name), written
// through to the disk. Anything but a plain file is refused without being
// opened for long (reading a pipe would wait for ever). A copy that failed
// leaves no target behind.
CopyResult copyFile(const QByteArray& from, const QByteArray& to);

// Gives a plain file a second name: a hard link where the file system allows
// it (no byte copied, nothing to write through: the bytes are the ones the
// file already has on disk), otherwise a copy as copyFile makes it. A link
// in the first name is followed: the second name is the file it leads to.
CopyResult duplicate(const QByteArray& from, const QByteArray& to);

// Removes a file (or a link); 0 or the errno.
int remove(const QByteArray& path);

// A name as a person reads it: as UTF-8 when it is valid UTF-8, otherwise
// as Windows-1252, the code page of the office's older programs.
QString displayName(const QByteArray& name);

// The program's failure number for an errno (53 missing, 70 refused, ...).
int failureNumber(int error);

} // namespace RawFiles
} // namespace zv::platform
