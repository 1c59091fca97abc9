/*
 * Works on the path text alone and never touches the disk.
 */
#include "platform/FileNames.h"

#include "platform/SpecialFolders.h"

#include <algorithm>

namespace zv::platform {

QString fileNameOf(const QString& path, Separators separators)
{
    // A separator that is not found gives -1, so mid(0) is the whole path; a path that ends in a
    // separator gives the empty text.
    qsizetype last = path.lastIndexOf(QChar(kSeparator));
    if (separators == Separators::PlatformAndWindows)
        last = std::max(last, path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(last + 1);
}

QString withRefusedReplaced(const QString& name, CharacterRefused refused)
{
    QString replaced;
    replaced.reserve(name.size());
    for (QChar c : name)
        replaced += refused(c) ? QLatin1Char('_') : c;
    return replaced;
}

} // namespace zv::platform
