/*
 * Runs copyFile and duplicate over the same six cases. It checks which side each failure blames
 * and that a failure leaves no target behind. It then checks the kinds status reports and how
 * displayName shows raw name bytes.
 */
#include "platform/RawFiles.h"
#include "support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zv::platform;
using Side = RawFiles::CopyResult::Side;

// Both ways of giving a job its processing name: what they refuse, and that
// a refusal leaves nothing behind.
TEST(RawFiles, CopyAndSecondNameTakeOnlyPlainReadableFilesAndLeaveNothingOnFailure)
{
    zv::test::TempHome home;
    const QByteArray dir = QFile::encodeName(home.path());
    const QByteArray plain = QFile::encodeName(home.writeFile(QStringLiteral("plain\xe9"), "bytes"));
    // A fifo: a source opened for a blocking read would wait for a writer, so it must come back as
    // a Source failure.
    const QByteArray pipe = dir + "/pipe";
    ::mkfifo(pipe.constData(), 0600);
    // A link that points to itself, so following it never reaches a file.
    const QByteArray loop = dir + "/loop";
    ::symlink(loop.constData(), loop.constData());

    struct Case {
        const char* what;
        QByteArray from;
        QByteArray to;
        Side failed;
    };
    const Case cases[] = {
        {"plain file", plain, dir + "/out", Side::None},
        {"pipe (must not wait for a writer)", pipe, dir + "/out", Side::Source},
        {"link to itself", loop, dir + "/out", Side::Source},
        {"missing", dir + "/missing", dir + "/out", Side::Source},
        {"folder", dir, dir + "/out", Side::Source},
        {"target in a folder that is not there", plain, dir + "/none/out", Side::Target},
    };
    // Both functions take the same two byte paths and return a CopyResult, so one list of cases
    // serves them both.
    for (const auto& operation : {&RawFiles::copyFile, &RawFiles::duplicate}) {
        for (const Case& c : cases) {
            const RawFiles::CopyResult result = operation(c.from, c.to);
            EXPECT_EQ(result.failed, c.failed) << c.what;
            if (c.failed == Side::None) {
                EXPECT_EQ(zv::test::readAll(QFile::decodeName(c.to)), QByteArray("bytes")) << c.what;
                EXPECT_EQ(RawFiles::remove(c.to), 0);
            } else {
                EXPECT_NE(result.error, 0) << c.what;
                // A failure must not leave even a partial target behind.
                EXPECT_EQ(RawFiles::status(c.to).kind, RawFiles::Status::Kind::Missing) << c.what;
            }
        }
    }
    EXPECT_EQ(RawFiles::status(loop).kind, RawFiles::Status::Kind::Dangling);
    EXPECT_EQ(RawFiles::status(pipe).kind, RawFiles::Status::Kind::Special);
    // A lone 0xF3 byte and the UTF-8 spelling of the same letter show the same name.
    EXPECT_EQ(RawFiles::displayName("relat\xf3rio"), QStringLiteral("relatório"));
    EXPECT_EQ(RawFiles::displayName("relatório"), QStringLiteral("relatório"));
}
