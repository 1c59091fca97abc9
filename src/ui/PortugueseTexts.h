#pragma once

class QCoreApplication;
class QFileDialog;
class QMessageBox;

namespace zv::ui {

// Qt's own texts in the program's language. Qt's Brazilian Portuguese
// translation is loaded at start where the system has it; the program's own
// boxes and file dialogs carry Portuguese texts even where it has not.
namespace PortugueseTexts {

// Loads Qt's pt_BR translation into the application (true when found) and
// makes pt_BR the default locale.
bool install(QCoreApplication& app);

void applyTo(QMessageBox& box);
void applyTo(QFileDialog& dialog);

} // namespace PortugueseTexts
} // namespace zv::ui
