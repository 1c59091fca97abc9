/*
 * Runs the built backend as a child process with a chosen environment, writes the job to its
 * standard input and collects its exit code and error output. runBackend and runBackendOnFile only
 * build the argument list (job id 1, user, title, one copy, empty options, and for the second the
 * job file), and both hand it to run. The result keeps exit code -1 when the backend fails to
 * start within 5 seconds, runs past 30 seconds or does not exit normally.
 */
#include "BackendProcess.h"

#include <QProcess>

namespace zv::test {

namespace {

BackendResult run(const QProcessEnvironment& env, QStringList command, const QByteArray& job)
{
    QProcess backend;
    backend.setProcessEnvironment(env);
    // The first element of the list is the program; taking it off leaves its arguments.
    backend.start(command.takeFirst(), command);
    BackendResult result;
    if (!backend.waitForStarted(5000))
        return result;
    backend.write(job);
    // Closing the write channel gives the backend end of input, so it stops reading standard
    // input.
    backend.closeWriteChannel();
    if (!backend.waitForFinished(30000)) {
        // A backend that overran is killed and reaped, and the result keeps -1.
        backend.kill();
        backend.waitForFinished();
        return result;
    }
    // A crash gives -1 so it cannot pass for an exit code the backend chose.
    result.exitCode = backend.exitStatus() == QProcess::NormalExit ? backend.exitCode() : -1;
    result.log = QString::fromUtf8(backend.readAllStandardError());
    return result;
}

} // namespace

BackendResult runBackend(const QProcessEnvironment& env, const QString& user, const QByteArray& job,
                         const QString& title, const QStringList& wrapper)
{
    // The wrapper comes first, so with {"unshare", …} the wrapper program starts and runs the
    // backend path with the backend arguments.
    return run(env,
               wrapper
                   + QStringList{QStringLiteral(ZV_BACKEND_PATH), QStringLiteral("1"), user, title, QStringLiteral("1"),
                                 QString()},
               job);
}

BackendResult runBackendOnFile(const QProcessEnvironment& env, const QString& user, const QString& jobFile)
{
    // An empty job closes standard input at once; the backend takes the job from the trailing file
    // argument.
    return run(env,
               {QStringLiteral(ZV_BACKEND_PATH), QStringLiteral("1"), user, QStringLiteral("Relatório"),
                QStringLiteral("1"), QString(), jobFile},
               {});
}

} // namespace zv::test
