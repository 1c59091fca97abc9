/*
 * Checks the two file-backed stores under the user's config folder. SettingsStore writes key=value
 * lines in named sections of a per-application file and sees the file's current content on each
 * read. Registry takes a backslash path under HKEY_CURRENT_USER and keeps it as a slash key in its
 * own INI file. Each test gets its own folders from a TempHome, and the last test checks that both
 * files end up open to their owner alone.
 */
#include "platform/Registry.h"
#include "platform/SettingsStore.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace zv::platform;

namespace {
const QString kApp = QStringLiteral("Zorvelanta Printer");
}

TEST(SettingsStore, LivesWhereTheSiblingProgramsLookAndKeepsSections)
{
    zv::test::TempHome home;
    // Two sections share one file; the second holds non-ASCII text that must read back unchanged.
    SettingsStore::write(kApp, QStringLiteral("Config"), QStringLiteral("CloseNow"), QStringLiteral("0"));
    SettingsStore::write(kApp, QStringLiteral("Autenticacao"), QStringLiteral("Dominio"), QStringLiteral("AÇÃO"));
    // The file is named after the application, space included, inside a folder of the same name.
    const QString file = home.config() + QStringLiteral("/Zorvelanta Printer/Zorvelanta Printer.conf");
    EXPECT_EQ(SettingsStore::filePath(kApp), file);
    const QByteArray text = zv::test::readAll(file);
    // Each section is written as a [Name] header followed by its keys.
    EXPECT_TRUE(text.contains("[Config]\nCloseNow=0")) << text.constData();
    EXPECT_TRUE(text.contains("[Autenticacao]")) << text.constData();
    EXPECT_EQ(SettingsStore::read(kApp, QStringLiteral("Autenticacao"), QStringLiteral("Dominio")),
              QStringLiteral("AÇÃO"));
}

TEST(SettingsStore, MissingKeyReadsAsTheReadersDefault)
{
    zv::test::TempHome home;
    EXPECT_EQ(SettingsStore::read(kApp, QStringLiteral("Config"), QStringLiteral("CloseNow"), QStringLiteral("0")),
              QStringLiteral("0"));
    // With no default given, a missing key reads as a null string.
    EXPECT_EQ(SettingsStore::read(kApp, QStringLiteral("Config"), QStringLiteral("Buton")), QString());
    EXPECT_FALSE(SettingsStore::contains(kApp, QStringLiteral("Config"), QStringLiteral("Buton")));
}

TEST(SettingsStore, EveryReadSeesWhatAnotherProgramWrote)
{
    zv::test::TempHome home;
    SettingsStore::write(kApp, QStringLiteral("Config"), QStringLiteral("CloseNow"), QStringLiteral("0"));
    ASSERT_EQ(SettingsStore::read(kApp, QStringLiteral("Config"), QStringLiteral("CloseNow")), QStringLiteral("0"));
    // Another process rewrites the file with a value of the same length,
    // within the same second.
    const QString file = SettingsStore::filePath(kApp);
    QProcess sed;
    // sed -i swaps a 0 for a 1, so the size of the file stays the same.
    sed.start(QStringLiteral("sed"), {QStringLiteral("-i"), QStringLiteral("s/CloseNow=0/CloseNow=1/"), file});
    ASSERT_TRUE(sed.waitForFinished());
    EXPECT_EQ(SettingsStore::read(kApp, QStringLiteral("Config"), QStringLiteral("CloseNow")), QStringLiteral("1"));
}

TEST(Registry, ValueByFullPathIsWrittenAndReadBack)
{
    zv::test::TempHome home;
    const QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\ZorvelantaPrinter\\OutputFile");
    // Before any write the key is absent, so read gives an empty optional.
    EXPECT_FALSE(Registry::read(key).has_value());
    ASSERT_TRUE(Registry::write(key, QStringLiteral("/x/Spool/file%03d.pdf"), QStringLiteral("REG_SZ")));
    EXPECT_EQ(Registry::read(key), QStringLiteral("/x/Spool/file%03d.pdf"));
    EXPECT_EQ(Registry::filePath(), home.config() + QStringLiteral("/ZorvelantaPrinter/registry.conf"));
    QSettings raw(Registry::filePath(), QSettings::IniFormat);
    // The backslashes of the key path become slashes in the INI file.
    EXPECT_EQ(raw.value(QStringLiteral("HKEY_CURRENT_USER/Software/ZorvelantaPrinter/OutputFile")).toString(),
              QStringLiteral("/x/Spool/file%03d.pdf"));
}

TEST(Registry, RefusesPathsAndTypesItCannotHold)
{
    zv::test::TempHome home;
    // A path without the HKEY_CURRENT_USER root is refused, and so is the REG_DWORD type; neither
    // refusal creates the file.
    EXPECT_FALSE(Registry::write(QStringLiteral("Software\\X"), QStringLiteral("v"), QStringLiteral("REG_SZ")));
    EXPECT_FALSE(
        Registry::write(QStringLiteral("HKEY_CURRENT_USER\\X"), QStringLiteral("1"), QStringLiteral("REG_DWORD")));
    EXPECT_FALSE(QFile::exists(Registry::filePath()));
}

TEST(SessionFiles, SettingsStoreAndRegistryFileAreTheUsersAloneWhateverTheUmask)
{
    struct Store {
        const char* name;
        std::function<void()> write;
        std::function<QString()> file;
    };
    const Store stores[] = {
        {"settings store",
         [] {
             SettingsStore::write(kApp, QStringLiteral("Autenticacao"), QStringLiteral("Sessao"),
                                  QStringLiteral("4711"));
         },
         [] { return SettingsStore::filePath(kApp); }},
        {"registry file",
         [] {
             Registry::write(QStringLiteral("HKEY_CURRENT_USER\\Software\\ZorvelantaPrinter\\OutputFile"),
                             QStringLiteral("/x/file%03d.pdf"), QStringLiteral("REG_SZ"));
         },
         [] { return Registry::filePath(); }},
    };
    const auto mode = [](const QString& path) {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        // Only the permission bits are compared, setuid, setgid and sticky included.
        return st.st_mode & 07777;
    };
    // With a zero umask new files would be open to all, so the 0600 and 0700 checked below must
    // come from the stores themselves.
    const mode_t previousMask = ::umask(0);
    for (const Store& store : stores) {
        for (const bool existing : {false, true}) {
            zv::test::TempHome home;
            const QString file = store.file();
            const QString folder = QFileInfo(file).absolutePath();
            // In the existing case the file is 0644 and its folder 0755 before the first write,
            // and that write must tighten both.
            if (existing) {
                // Left open by an earlier version, or by another program.
                home.writeFile(QDir(home.path()).relativeFilePath(file), "");
                ::chmod(QFile::encodeName(file).constData(), 0644);
                ::chmod(QFile::encodeName(folder).constData(), 0755);
            }
            store.write();
            EXPECT_EQ(mode(file), 0600u) << store.name << existing;
            EXPECT_EQ(mode(folder), 0700u) << store.name << existing;
            // Opened up again by someone else: the next write closes it.
            ::chmod(QFile::encodeName(file).constData(), 0644);
            store.write();
            EXPECT_EQ(mode(file), 0600u) << store.name << existing;
        }
    }
    ::umask(previousMask);
}
