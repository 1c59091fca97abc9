/*
 * Sets up one shared environment for every fuzz target the first time any helper runs, and offers
 * helpers that turn raw fuzz bytes into portal answers. A function-local static Processo builds
 * the temporary home, the environment variables, the Qt application, the fixed clock and the
 * dialog backend, so prepara(), home(), appData() and caixasMostradas() all reach the same object.
 * Inputs become text one character per byte through fromCp1252, and can be split on kSeparador
 * into several answers. confere aborts the process on a broken promise, so the fuzzer keeps the
 * input that broke it.
 */
#include "FuzzSupport.h"

#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/DialogService.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace zv::fuzz {

namespace {

// Answers every box with its default, as a person pressing Enter would.
class DialogosMudos : public platform::DialogBackend {
public:
    platform::Answer messageBox(const platform::MessageBoxRequest& request) override
    {
        // Counted before the switch so that caixasMostradas sees every box, whatever its buttons.
        ++caixas;
        switch (request.buttons) {
        case platform::Buttons::Ok:
            return platform::Answer::Ok;
        case platform::Buttons::OkCancel:
            // OkCancel and YesNoCancel answer Cancel and YesNo answers No, so a box never confirms
            // anything beyond a plain Ok.
            return platform::Answer::Cancel;
        case platform::Buttons::YesNo:
            return platform::Answer::No;
        case platform::Buttons::YesNoCancel:
            return platform::Answer::Cancel;
        }
        return platform::Answer::Ok;
    }
    platform::SaveFileAnswer saveFile(const platform::SaveFileRequest&) override { return {true, {}}; }
    void setBusy(bool) override {}
    bool openWithDesktop(const QString&) override { return false; }

    int caixas = 0;
};

struct Processo {
    Processo()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", pasta.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (pasta.path() + QStringLiteral("/.config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (pasta.path() + QStringLiteral("/.local/share")).toLocal8Bit());
        QDir().mkpath(pasta.path() + QStringLiteral("/.config"));
        QDir().mkpath(pasta.path() + QStringLiteral("/.local/share"));
        platform::Clock::set([] { return QDateTime(QDate(2011, 3, 17), QTime(10, 0)); });
        platform::Dialogs::install(&dialogos);
    }

    // Declared before app because members are built in declaration order, and QCoreApplication
    // keeps references to argc and argv, which must stay valid for its whole life.
    int argc = 1;
    char nome[8] = "zv-fuzz";
    char* argv[2] = {nome, nullptr};
    QCoreApplication app{argc, argv};
    QTemporaryDir pasta;
    DialogosMudos dialogos;
};

Processo& processo()
{
    static Processo p;
    return p;
}

} // namespace

void prepara()
{
    processo();
}

QString home()
{
    return processo().pasta.path();
}
QString appData()
{
    return home() + QStringLiteral("/.local/share");
}
QDate hoje()
{
    return QDate(2011, 3, 17);
}

QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString resposta(const std::uint8_t* data, std::size_t size)
{
    return platform::fromCp1252(bytes(data, size));
}

QStringList respostas(const std::uint8_t* data, std::size_t size)
{
    QStringList lista;
    // split yields one part even for an empty input and one more part per separator, which is why
    // there is always at least one answer.
    for (const QByteArray& parte : bytes(data, size).split(kSeparador))
        lista << platform::fromCp1252(parte);
    return lista;
}

void confere(bool condicao, const char* promessa)
{
    if (condicao)
        return;
    std::fprintf(stderr, "Promessa quebrada: %s\n", promessa);
    std::abort();
}

int caixasMostradas()
{
    // Answers the count and sets it back to zero in one step, so each call covers only the boxes
    // since the previous call.
    return std::exchange(processo().dialogos.caixas, 0);
}

} // namespace zv::fuzz
