/*
 * Implements the dialog backend with Qt widgets. Message boxes, file dialogs and folder dialogs
 * are built from platform requests, given Portuguese texts and run modally on a parent taken from
 * the active modal window or the innermost live BoxOwner. Modeless boxes skip that step: they are
 * kept in a list of guarded pointers so duplicates are not shown, and they delete themselves on
 * close. Failures from opening a target with the desktop come back later and are shown as such a
 * modeless box.
 */
#include "ui/WidgetDialogs.h"

#include "core/Settings.h"
#include "ui/DesktopOpener.h"
#include "ui/PortugueseTexts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

#include <vector>

namespace zv::ui {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

std::vector<QPointer<QWidget>>& owners()
{
    // BoxOwner pushes and pops windows on this stack; its guarded pointers turn null when a window
    // is destroyed, so a stale entry is never returned.
    static std::vector<QPointer<QWidget>> stack;
    return stack;
}

QList<QPointer<QMessageBox>>& modelessBoxes()
{
    // Holds the boxes shown by showModeless; each deletes itself on close, leaving a null entry
    // that alreadyShowing prunes.
    static QList<QPointer<QMessageBox>> boxes;
    return boxes;
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The second button of each set, in the order the box shows them.
QMessageBox::StandardButton secondButton(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OkCancel:
        return QMessageBox::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return QMessageBox::No;
    case Buttons::Ok:
        break;
    }
    // A set with only one button has no second, so OK stays the default.
    return QMessageBox::Ok;
}

Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

// "Description|*.ext" -> "Description (*.ext)"
QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return out.join(QStringLiteral(";;"));
}

QString boxText(const platform::MessageBoxRequest& request)
{
    // Windows line breaks become single newlines, so the same request compares equal to a showing
    // box's text in alreadyShowing.
    return QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void dressBox(QMessageBox& box, const platform::MessageBoxRequest& request)
{
    box.setIcon(qtIcon(request.icon));
    box.setWindowTitle(request.title);
    box.setText(boxText(request));
    box.setStandardButtons(qtButtons(request.buttons));
    PortugueseTexts::applyTo(box);
    // For OkCancel the default becomes Cancel; for the yes/no sets it becomes No.
    if (request.secondIsDefault)
        box.setDefaultButton(secondButton(request.buttons));
    if (request.rightAligned) {
        box.setLayoutDirection(Qt::RightToLeft);
        // The label is found by Qt's internal object name; if it is not found, only the layout
        // direction changes.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

bool alreadyShowing(const platform::MessageBoxRequest& request)
{
    auto& boxes = modelessBoxes();
    // Closed boxes have already deleted themselves, so their null pointers are dropped before the
    // visible boxes are compared by text and title.
    boxes.removeAll(QPointer<QMessageBox>());
    const QString text = boxText(request);
    for (const auto& box : boxes)
        if (box->isVisible() && box->text() == text && box->windowTitle() == request.title)
            return true;
    return false;
}

void showModeless(const platform::MessageBoxRequest& request)
{
    if (alreadyShowing(request))
        return;
    auto* box = new QMessageBox();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    dressBox(*box, request);
    modelessBoxes() << box;
    box->show();
    box->raise();
    box->activateWindow();
}

QWidget* boxParent()
{
    // The active modal window wins over BoxOwner, so a box opened from inside another dialog is
    // parented to that dialog; when there is neither, the box has no parent.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return BoxOwner::current();
}

} // namespace

BoxOwner::BoxOwner(QWidget* window)
    : m_window(window)
{
    owners().push_back(m_window);
}

BoxOwner::~BoxOwner()
{
    // Pops the last entry, not necessarily this owner's, so owners must be destroyed in reverse
    // order of creation, as scoped objects are.
    owners().pop_back();
}

QWidget* BoxOwner::current()
{
    for (auto it = owners().rbegin(); it != owners().rend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

Answer WidgetDialogs::messageBox(const platform::MessageBoxRequest& request)
{
    if (request.modeless) {
        showModeless(request);
        // A modeless box does not wait for the person, so the answer is always Ok.
        return Answer::Ok;
    }
    QMessageBox box(boxParent());
    dressBox(box, request);
    // A box that opens while a wait cursor is up still shows the arrow.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int button = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    return answerOf(button);
}

platform::SaveFileAnswer WidgetDialogs::saveFile(const platform::SaveFileRequest& request)
{
    QFileDialog dialog(boxParent(), request.title, QString(), qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    PortugueseTexts::applyTo(dialog);
    dialog.selectFile(request.fileName);
    // The answer's first value is true for a rejected dialog; an accepted choice that is a folder
    // comes back with an empty name.
    if (dialog.exec() != QDialog::Accepted)
        return {true, {}};
    const QStringList files = dialog.selectedFiles();
    const QString chosen = files.isEmpty() ? QString() : files.first();
    return {false, QFileInfo(chosen).isDir() ? QString() : chosen};
}

platform::FolderAnswer WidgetDialogs::chooseFolder(const platform::FolderRequest& request)
{
    QFileDialog dialog(boxParent(), request.title, request.folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    PortugueseTexts::applyTo(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {true, {}};
    const QStringList folders = dialog.selectedFiles();
    // An accepted dialog with nothing selected is reported like a cancel.
    return {folders.isEmpty(), folders.isEmpty() ? QString() : folders.first()};
}

platform::OpenFileAnswer WidgetDialogs::openFile(const platform::OpenFileRequest& request)
{
    QFileDialog dialog(boxParent(), request.title, request.folder, qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    PortugueseTexts::applyTo(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {true, {}};
    const QStringList files = dialog.selectedFiles();
    return {files.isEmpty(), files.isEmpty() ? QString() : files.first()};
}

void WidgetDialogs::setBusy(bool busy)
{
    // Each true pushes a wait cursor and each false pops one, so calls must come in pairs.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool WidgetDialogs::openWithDesktop(const QString& target)
{
    // The failure arrives later, from the opener's exit, so it is shown as a modeless box owned by
    // no window, with core::kSistema as its title.
    return DesktopOpener::open(target, [](const QString& text) {
        platform::MessageBoxRequest box;
        box.text = text;
        box.title = core::kSistema;
        box.icon = Icon::Exclamation;
        box.modeless = true;
        showModeless(box);
    });
}

} // namespace zv::ui
