#pragma once
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace zv::test {

struct BackendResult {
    int exitCode = -1;
    QString log; // what the backend told the print service (its error output)
};

// Runs the built backend as the print service would for one job of `user`:
// job id 1, the title, one copy, no options, the job on standard input.
// `wrapper` is a leading command the backend runs under (such as "unshare").
BackendResult runBackend(const QProcessEnvironment& env, const QString& user, const QByteArray& job,
                         const QString& title = QStringLiteral("Relatório"), const QStringList& wrapper = {});

// The same with the job in a file named as the last argument, the way the
// print service hands over a job that no filter had to convert.
BackendResult runBackendOnFile(const QProcessEnvironment& env, const QString& user, const QString& jobFile);

} // namespace zv::test
