// Opening a document with the desktop: the opener's answer reaches the
// person when it found no program, with the folder where the copy lies.
#include "support/TempHome.h"
#include "ui/DesktopOpener.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace zv;

namespace {

// A stand-in for the desktop's opener that ends with `status`.
void poeAbridor(const QString& pasta, int status)
{
    // Writes a shell script named xdg-open into pasta that only exits with status; with pasta
    // alone on PATH it is the opener that gets run.
    QFile script(pasta + QStringLiteral("/xdg-open"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(status).toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

// Each row gets a new home and has PATH put back in cleanup, since the test replaces PATH with its
// own bin folder.
class TestDesktopOpener : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TempHome> m_home;
    QByteArray m_path;

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<test::TempHome>();
        m_path = qgetenv("PATH");
    }
    void cleanup()
    {
        qputenv("PATH", m_path);
        m_home.reset();
    }

    void theOpenersAnswerReachesThePerson_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("a program took it") << 0 << false;
        QTest::newRow("no program for the type") << 3 << true;
        QTest::newRow("the program failed") << 4 << true;
    }
    void theOpenersAnswerReachesThePerson()
    {
        QFETCH(int, status);
        QFETCH(bool, avisa);
        const QString bin = m_home->path() + QStringLiteral("/bin");
        QDir().mkpath(bin);
        poeAbridor(bin, status);
        // PATH holds only the script's folder, so no other opener can be found.
        qputenv("PATH", bin.toLocal8Bit());
        const QString pasta = m_home->path() + QStringLiteral("/temp");
        QDir().mkpath(pasta);
        const QString copia = pasta + QStringLiteral("/boleto.xyz");
        QFile f(copia);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();

        QStringList avisos;
        // open returns true once the opener is started; the callback gets a sentence naming the
        // file and its folder only when the opener ends with a non-zero status.
        QVERIFY(ui::DesktopOpener::open(copia, [&](const QString& frase) { avisos << frase; }));
        // For status 0 the wait leaves time for a wrong late message to arrive before the count is
        // checked; otherwise QTRY_COMPARE waits for it.
        QTest::qWait(avisa ? 0 : 500);
        QTRY_COMPARE(avisos.size(), avisa ? 1 : 0);
        if (avisa) {
            QVERIFY(avisos[0].contains(QStringLiteral("boleto.xyz")));
            QVERIFY(avisos[0].contains(pasta));
        }
    }

    void aMissingFileOrOpenerIsRefusedAtOnce()
    {
        // A file that does not exist is refused by the return value, with no callback given.
        QVERIFY(!ui::DesktopOpener::open(m_home->path() + QStringLiteral("/nada.pdf"), {}));
        QVERIFY(
            ui::DesktopOpener::noProgramSentence(QStringLiteral("http://x/")).contains(QStringLiteral("http://x/")));
    }
};

QTEST_MAIN(TestDesktopOpener)
#include "test_desktopopener.moc"
