#pragma once
#include "platform/DialogService.h"

#include <QPointer>

class QWidget;

namespace zv::ui {

// The dialog service as a person meets it: Qt message boxes with Portuguese
// buttons, the save-file and folder dialogs, the wait cursor and the
// desktop's default programs.
//
// A box belongs to the window that opened it: the modal window on top, or
// else the window whose handler is running (see BoxOwner). A window that
// closes itself can so close the boxes it opened. Boxes shown without
// waiting (ModelessBoxes) belong to no window, and one already showing the
// same text is not shown twice.
class WidgetDialogs : public platform::DialogBackend {
public:
    platform::Answer messageBox(const platform::MessageBoxRequest& request) override;
    platform::SaveFileAnswer saveFile(const platform::SaveFileRequest& request) override;
    void setBusy(bool busy) override;
    // Hands the file or address to the desktop's opener. False when the
    // desktop has none; when the opener later finds no program for it, a
    // box says so (and where the file lies).
    bool openWithDesktop(const QString& target) override;
    platform::FolderAnswer chooseFolder(const platform::FolderRequest& request) override;
    platform::OpenFileAnswer openFile(const platform::OpenFileRequest& request) override;
};

// The window boxes belong to while a handler of it runs, for as long as the
// object lives (innermost wins).
class BoxOwner {
public:
    explicit BoxOwner(QWidget* window);
    ~BoxOwner();
    BoxOwner(const BoxOwner&) = delete;
    BoxOwner& operator=(const BoxOwner&) = delete;

    // The window a box opened now belongs to, or null.
    static QWidget* current();

private:
    QPointer<QWidget> m_window;
};

} // namespace zv::ui
