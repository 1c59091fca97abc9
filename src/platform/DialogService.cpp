/*
 * Routes every dialog call to one backend: the one given to install(), or a headless instance made
 * on first use. install and installed share one function-local static pointer, which is never
 * owned here. messageBox makes an OK-only box modeless while any ModelessBoxes lives.
 * ScriptedDialogs records each request, then answers from its queue of that kind in order, and
 * falls back to a cancelling answer counted in m_unanswered.
 */
#include "platform/DialogService.h"

#include <cstdio>

namespace zv::platform {

namespace {

// With no window layer (a headless run) a box is written to the standard
// error stream and answered with its safe default.
class HeadlessDialogs : public DialogBackend {
public:
    // Writes the title, then the text, to standard error as UTF-8, and picks the least committal
    // button offered: Cancel where there is one, No for Yes/No, Ok for a lone OK.
    Answer messageBox(const MessageBoxRequest& request) override
    {
        std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(request.title), qUtf8Printable(request.text));
        switch (request.buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return Answer::Cancel;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::YesNoCancel:
            return Answer::Cancel;
        }
        return Answer::Ok;
    }
    // No file is chosen, the hourglass is ignored and the desktop never takes a target; folder and
    // open-file dialogs keep the base class's cancelled answer.
    SaveFileAnswer saveFile(const SaveFileRequest&) override { return {true, {}}; }
    void setBusy(bool) override {}
    bool openWithDesktop(const QString&) override { return false; }
};

HeadlessDialogs& headless()
{
    static HeadlessDialogs h;
    return h;
}

DialogBackend*& current()
{
    static DialogBackend* backend = nullptr;
    return backend;
}

DialogBackend& backend()
{
    return current() ? *current() : headless();
}

// The same choice the headless backend makes, used by ScriptedDialogs when no answer is queued.
Answer defaultAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    case Buttons::YesNo:
        return Answer::No;
    }
    return Answer::Ok;
}

} // namespace

Answer Dialogs::messageBox(const MessageBoxRequest& request)
{
    // Passed on unchanged when no ModelessBoxes lives, when the box offers more than OK, or when
    // it is already modeless; otherwise a copy goes out marked modeless and the caller's request
    // stays as it was.
    if (!ModelessBoxes::active() || request.buttons != Buttons::Ok || request.modeless)
        return backend().messageBox(request);
    MessageBoxRequest semEspera = request;
    semEspera.modeless = true;
    return backend().messageBox(semEspera);
}

Answer Dialogs::messageBox(const QString& text, const QString& title, Icon icon, Buttons buttons)
{
    return messageBox(MessageBoxRequest{text, title, icon, buttons, false, false, false});
}

SaveFileAnswer Dialogs::saveFile(const SaveFileRequest& request)
{
    return backend().saveFile(request);
}
void Dialogs::setBusy(bool busy)
{
    backend().setBusy(busy);
}
bool Dialogs::openWithDesktop(const QString& target)
{
    return backend().openWithDesktop(target);
}
FolderAnswer Dialogs::chooseFolder(const FolderRequest& request)
{
    return backend().chooseFolder(request);
}
OpenFileAnswer Dialogs::openFile(const OpenFileRequest& request)
{
    return backend().openFile(request);
}
void Dialogs::install(DialogBackend* b)
{
    current() = b;
}
DialogBackend* Dialogs::installed()
{
    return current();
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const auto& b : m_boxes)
        out << b.text;
    return out;
}

// m_busy and m_desktopOpens are left as they are, so an hourglass still shown keeps its depth.
void ScriptedDialogs::clear()
{
    m_answers.clear();
    m_files.clear();
    m_boxes.clear();
    m_fileDialogs.clear();
    m_folders.clear();
    m_folderDialogs.clear();
    m_openFiles.clear();
    m_openFileDialogs.clear();
    m_opened.clear();
    m_unanswered = 0;
    m_busyCalls = 0;
}

Answer ScriptedDialogs::messageBox(const MessageBoxRequest& request)
{
    // Recorded before answering, so boxes() also lists OK-only boxes and unanswered questions. An
    // OK-only box never takes a queued answer: with Yes queued, an OK box then a Yes/No box return
    // Ok, then Yes.
    m_boxes << request;
    if (request.buttons == Buttons::Ok)
        return Answer::Ok;
    if (m_answers.empty()) {
        ++m_unanswered;
        return defaultAnswer(request.buttons);
    }
    const Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

SaveFileAnswer ScriptedDialogs::saveFile(const SaveFileRequest& request)
{
    m_fileDialogs << request;
    if (m_files.empty()) {
        ++m_unanswered;
        return {true, {}};
    }
    const SaveFileAnswer a = m_files.front();
    m_files.pop_front();
    return a;
}

void ScriptedDialogs::setBusy(bool busy)
{
    // A depth, not a flag: each true adds one and each false takes one away, so a balanced
    // BusyCursor leaves it at 0 while m_busyCalls counts both calls.
    m_busy += busy ? 1 : -1;
    ++m_busyCalls;
}

bool ScriptedDialogs::openWithDesktop(const QString& target)
{
    m_opened << target;
    return m_desktopOpens;
}

FolderAnswer ScriptedDialogs::chooseFolder(const FolderRequest& request)
{
    m_folderDialogs << request;
    if (m_folders.empty()) {
        ++m_unanswered;
        return {true, {}};
    }
    const FolderAnswer a = m_folders.front();
    m_folders.pop_front();
    return a;
}

OpenFileAnswer ScriptedDialogs::openFile(const OpenFileRequest& request)
{
    m_openFileDialogs << request;
    if (m_openFiles.empty()) {
        ++m_unanswered;
        return {true, {}};
    }
    const OpenFileAnswer a = m_openFiles.front();
    m_openFiles.pop_front();
    return a;
}

} // namespace zv::platform
