#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zv::test {

// A print service (cupsd) of the test's own: configuration, spool, logs and
// a local socket in a temporary folder, and a copy of the system's filters
// and backends with the printer's backend added. The machine's own print
// service and its configuration are never touched. The service passes
// `environment` (NAME=value) on to its filters and backends.
class PrivateCups {
public:
    PrivateCups(const QString& backend, const QStringList& environment);
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Starts the service and waits until it answers; false with the reason
    // when it cannot be started here.
    bool start(QString* why);

    // The environment of a client of this service (CUPS_SERVER is its socket).
    QProcessEnvironment clientEnvironment() const;
    // Runs a client program (lp, lpstat, a script) to its end, 60 s at most;
    // answers its exit code (-1 when it did not end) and its output.
    int run(const QString& program, const QStringList& arguments, QString* output = nullptr) const;
    // Waits until the service has no job left to do.
    bool waitUntilIdle(int ms) const;
    QString errorLog() const;

private:
    void writeConfiguration(const QString& backend, const QStringList& environment);
    QString path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

    QTemporaryDir m_dir;
    QProcess m_daemon;
};

} // namespace zv::test
