#pragma once
#include <QString>
#include <functional>

namespace zv::ui {

// Opens a file or a web address with the desktop's default program. The
// desktop's opener (xdg-open) runs on its own; when it finishes without
// having found a program, `onFailure` gets the sentence to show the person,
// which for a file names the folder where it lies.
namespace DesktopOpener {

using Report = std::function<void(const QString& sentence)>;

// False when nothing could take the target (no opener, no such file).
bool open(const QString& target, Report onFailure);

// The sentence for a target nothing could open.
QString noProgramSentence(const QString& target);

} // namespace DesktopOpener
} // namespace zv::ui
