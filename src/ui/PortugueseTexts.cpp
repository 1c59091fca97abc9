/*
 * Puts Brazilian Portuguese on Qt's texts. install loads Qt's own translation and sets the default
 * locale, while the applyTo overloads overwrite button and label texts directly, so boxes and file
 * dialogs read in Portuguese even without a translation file.
 */
#include "ui/PortugueseTexts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace zv::ui::PortugueseTexts {

namespace {

struct ButtonText {
    QMessageBox::StandardButton button;
    const char* text;
};

constexpr ButtonText kButtons[] = {
    {QMessageBox::Ok, "OK"},
    {QMessageBox::Cancel, "Cancelar"},
    {QMessageBox::Yes, "Sim"},
    {QMessageBox::No, "Não"},
};

} // namespace

bool install(QCoreApplication& app)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // The default locale is set even when the translation below fails to load.
    QLocale::setDefault(brasil);
    auto* qt = new QTranslator(&app);
    if (qt->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(qt))
        return true;
    // A translator that failed to load or install is freed, so only an installed one stays owned
    // by the application.
    delete qt;
    return false;
}

void applyTo(QMessageBox& box)
{
    // Only buttons the box actually carries are renamed; the rest come back null and are skipped.
    for (const ButtonText& b : kButtons)
        if (QAbstractButton* button = box.button(b.button))
            button->setText(QString::fromUtf8(b.text));
}

void applyTo(QFileDialog& dialog)
{
    // Qt's own dialog (the desktop's native one speaks the desktop's language).
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    // The accept label follows the mode at the moment of this call, so callers set the accept mode
    // first; a folder dialog, left in open mode, reads "Abrir".
    dialog.setLabelText(QFileDialog::Accept,
                        dialog.acceptMode() == QFileDialog::AcceptSave ? QStringLiteral("Salvar")
                                                                       : QStringLiteral("Abrir"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
}

} // namespace zv::ui::PortugueseTexts
