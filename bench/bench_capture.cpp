// Figures of the capture daemon: one cycle over an empty spool and over
// spools of 1,000, 10,000 and 100,000 waiting jobs, each beside one plain
// readdir pass of the same folder, and the resident memory of the daemon
// after its start-up.
#include "core/Globals.h"
#include "daemon/frmMainDaemon.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"

#include "MedianFloor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <vector>

namespace {

// Points HOME and the XDG config and data variables at the given folder, so anything in this
// process that resolves those paths afterwards finds the temporary home; main calls it before the
// form is created.
void pointHomeAt(const QString& home)
{
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toLocal8Bit());
}

// Writes a tiny file and then sets its modification time to `when`; main always passes a time a
// minute in the past, so every job on the spool carries an old timestamp.
void writeJob(const QString& path, const QDateTime& when)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4 job\n");
    f.close();
    f.setFileTime(when, QFileDevice::FileModificationTime);
}

// The floor: one readdir pass over the folder, nothing kept.
long readdirPass(const QByteArray& folder)
{
    // Counts every entry readdir returns, "." and ".." included, and gives -1 when the folder
    // cannot be opened.
    DIR* d = opendir(folder.constData());
    long n = 0;
    if (!d)
        return -1;
    while (readdir(d))
        ++n;
    closedir(d);
    return n;
}

QString jobName(const QString& spool, const char* prefix, int i)
{
    // For example, prefix "file" and i 42 give "<spool>/file000042.pdf"; the six-digit padding
    // keeps names of one prefix in written order when sorted, up to 999,999.
    return QStringLiteral("%1/%2%3.pdf").arg(spool, QLatin1String(prefix)).arg(i, 6, 10, QLatin1Char('0'));
}

// Reads the VmRSS line of the process's status file: "VmRSS:   51234 kB" loses its first six
// characters, is trimmed and split on spaces, and the first token gives 51234; -1 when the file
// cannot be opened or has no such line.
long residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    pointHomeAt(home.path());
    zv::platform::ScriptedDialogs dialogs;

    // A stub ZvP script that exits 0 at once is made executable and handed to the capture as its
    // program folder.
    const QString program = home.path() + "/program";
    QDir().mkpath(program);
    QFile zvp(program + "/ZvP");
    zvp.open(QIODevice::WriteOnly);
    zvp.write("#!/bin/sh\nexit 0\n");
    zvp.close();
    zvp.setPermissions(zvp.permissions() | QFileDevice::ExeOwner);

    zv::daemon::frmMainDaemon form;
    form.capture().setProgramFolder(program);
    // The cycle timer is stopped right after the load, so cycles happen only when the benchmark
    // calls tmrCiclo_Timer and each one is timed exactly once.
    form.Form_Load();
    form.tmrCiclo().stop();
    const QString spool = form.vCaminho();

    // The daemon's clock reads `now`, which starts a minute ahead and moves 2 s per cycle, so the
    // time it sees advances the same way however long a cycle really took.
    QDateTime now = QDateTime::currentDateTime().addSecs(60);
    zv::platform::Clock::set([&now] { return now; });
    const QByteArray spoolBytes = QFile::encodeName(spool);
    const QDateTime old = QDateTime::currentDateTime().addSecs(-60);
    // Volatile, so the floor's count is stored and the readdir pass cannot be dropped as unused.
    volatile long entries = 0;
    const auto cycle = [&] {
        now = now.addSecs(2);
        form.tmrCiclo_Timer();
    };
    const auto floorPass = [&] { entries = readdirPass(spoolBytes); };

    const int idleRuns = 501;
    bench::print("cycle, empty spool", bench::alternate(idleRuns, cycle, floorPass), idleRuns, 2.0, "readdir");

    // Each cycle hands one job over; a new one written before it (untimed)
    // keeps the spool at its size. The job taken is always an old one.
    int written = 0, added = 0;
    // Runs fall from 51 to 9 as the spool grows; each count is odd, so the median is one measured
    // run rather than the mean of two.
    const struct {
        int waiting;
        int runs;
        const char* name;
    } sizes[] = {{1000, 51, "cycle, 1,000 waiting jobs"},
                 {10000, 21, "cycle, 10,000 waiting jobs"},
                 {100000, 9, "cycle, 100,000 waiting jobs"}};
    // `written` carries over between sizes, so the 10,000 step only adds files 1000 to 9999 to
    // what is already there.
    for (const auto& size : sizes) {
        while (written < size.waiting)
            writeJob(jobName(spool, "file", written++), old);
        // The prepare step writes a "job" file with its own counter, untimed, before each timed
        // cycle.
        const bench::Figure fig = bench::alternate(size.runs, cycle, floorPass,
                                                   [&](int) { writeJob(jobName(spool, "job", added++), old); });
        bench::print(size.name, fig, size.runs, 2.0, "readdir");
    }
    std::printf("%-38s (target: under 50 ms per cycle)\n", "  at 100,000 waiting jobs");
    // Restores the real clock now that no more in-process cycles run.
    zv::platform::Clock::reset();

    // The daemon itself, started as it is shipped, offscreen.
    QTemporaryDir other;
    QProcess daemon;
    // The started daemon gets a second temporary home, apart from the folder the in-process form
    // used above.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", other.path());
    env.insert("XDG_CONFIG_HOME", other.path() + "/.config");
    env.insert("XDG_DATA_HOME", other.path() + "/.local/share");
    daemon.setProcessEnvironment(env);
    // ZuVA is looked for beside the benchmark binary; when it does not start, only the else line
    // is printed.
    daemon.start(QCoreApplication::applicationDirPath() + "/ZuVA", {});
    if (daemon.waitForStarted()) {
        // Resident memory is read three seconds after the start, then the process is killed and
        // waited for, so none is left running.
        QThread::sleep(3);
        std::printf("daemon resident memory (start): %8.1f MB  (target < 60 MB)\n",
                    residentKb(daemon.processId()) / 1024.0);
        daemon.kill();
        daemon.waitForFinished();
    } else {
        std::printf("daemon resident memory: ZuVA not found beside the benchmark\n");
    }
    return 0;
}
