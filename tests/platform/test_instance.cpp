/*
 * Tests two things. The first is the instance lock: a second holder of the same lock file learns
 * that another instance runs, and a folder it cannot write is reported as a state of its own. The
 * second is the scripted dialogs, which answer message boxes from a queue and record every text.
 */
#include "platform/DialogService.h"
#include "platform/InstanceLock.h"
#include "support/PlainUser.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zv::platform;

TEST(InstanceLock, SecondHolderFindsTheFirstRunningAndTheLockIsFreedAfterwards)
{
    zv::test::TempHome home;
    const QString path = InstanceLock::defaultPath();
    {
        InstanceLock first(path);
        EXPECT_FALSE(first.anotherInstanceRunning());
        InstanceLock second(path);
        EXPECT_TRUE(second.anotherInstanceRunning());
    }
    // first and second ended at the closing brace above, which freed the lock for this holder.
    InstanceLock again(path);
    EXPECT_FALSE(again.anotherInstanceRunning());
}

TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryBox)
{
    ScriptedDialogs dialogs;
    // Only the Yes/No boxes take from the queue. The Information box b answers Ok and leaves Yes
    // for c. Box d finds the queue empty and gets No, and unanswered() counts one box.
    dialogs.answerNext(Answer::No);
    dialogs.answerNext(Answer::Yes);
    EXPECT_EQ(Dialogs::messageBox(QStringLiteral("a"), QStringLiteral("t"), Icon::Question, Buttons::YesNo),
              Answer::No);
    EXPECT_EQ(Dialogs::messageBox(QStringLiteral("b"), QStringLiteral("t"), Icon::Information), Answer::Ok);
    EXPECT_EQ(Dialogs::messageBox(QStringLiteral("c"), QStringLiteral("t"), Icon::Question, Buttons::YesNo),
              Answer::Yes);
    EXPECT_EQ(Dialogs::messageBox(QStringLiteral("d"), QStringLiteral("t"), Icon::Question, Buttons::YesNo),
              Answer::No);
    EXPECT_EQ(dialogs.texts(), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(dialogs.unanswered(), 1);
}

TEST(InstanceLock, FolderThatCannotBeWrittenIsNotAnotherInstance)
{
    zv::test::TempHome home;
    // A folder the user may read but not write, and a file where the folder
    // should be: neither is another instance.
    const QString readOnly = home.path() + QStringLiteral("/read-only");
    // writeFile returns the path of a regular file, so /data under it names a folder that cannot
    // exist.
    const QString blocked = home.writeFile(QStringLiteral("not-a-folder"), "x") + QStringLiteral("/data");
    QDir().mkpath(readOnly);
    {
        zv::test::PlainUser user(home.path());
        // The owner may read and enter the folder but cannot create the lock file in it.
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        for (const QString& folder : {readOnly, blocked}) {
            InstanceLock lock(folder + QStringLiteral("/ZuVA.lock"));
            EXPECT_EQ(lock.state(), InstanceLock::State::FolderNotWritable) << qPrintable(folder);
            EXPECT_FALSE(lock.anotherInstanceRunning()) << qPrintable(folder);
            // folder() reports the folder of the lock path, not the path itself.
            EXPECT_EQ(lock.folder(), folder);
        }
    }
    // Outside the PlainUser scope, the default path locks as usual.
    InstanceLock first(InstanceLock::defaultPath());
    EXPECT_EQ(first.state(), InstanceLock::State::Held);
    InstanceLock second(InstanceLock::defaultPath());
    EXPECT_EQ(second.state(), InstanceLock::State::HeldByAnother);
}
