#pragma once
#include "platform/ProcessLauncher.h"
#include "platform/RawFiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace zv::core {
class ErrorTrap;
}

namespace zv::daemon {

// Takes the print jobs out of the spool folder, one per cycle, and hands
// each to the capture program ZvP under a time-stamped name in Spool/Proc.
//
// A print is never lost: the job is copied into Spool/Proc, ZvP is started
// with the copy, and only then is the job removed from the spool. Until
// that removal the copy is only a working copy, so a daemon that ends
// anywhere in between finds the job in the spool at its next start. While
// ZvP cannot be started the jobs wait in the spool, in order. Names are the
// bytes on disk: every file in the spool is a job.
class CaptureCycle {
public:
    CaptureCycle() = default;

    void setSpoolFolder(const QString& vCaminho) { m_spool = vCaminho; }
    const QString& spoolFolder() const { return m_spool; }
    // Where ZvP is looked for; the program's own folder unless a test says otherwise.
    void setProgramFolder(const QString& folder) { m_programFolder = folder; }
    QString captureProgram() const;

    // The exit check; true when the daemon must end.
    static bool Sair();
    // The capture step: hands over the first settled job in the office's
    // order that can be read, skipping (and telling once about) those that
    // cannot. A failing statement is reported under "Monitora".
    void Monitora();
    // Starts ZvP with the processing path as its one argument; the failure
    // when it could not be started.
    std::optional<platform::LaunchFailure> ExecutaCaptura(const QString& processingPath) const;

    // spool/Proc/f + ddMMyyyyhhmmss + position + ".pdf"
    static QString processingName(const QString& spool, const QDateTime& when, int position = 1);

private:
    using Observation = platform::RawFiles::Status;
    enum class Outcome { Taken, Skipped, Stop };

    // The printer may still be writing a job: one is taken only when it was
    // seen unchanged a cycle ago, or was last written more than a cycle ago.
    bool settled(const Observation& before, const Observation& now) const;
    QByteArray jobPath(const QByteArray& name) const;
    QString freeProcessingName() const;
    // Forgets what was remembered of jobs that have left the spool.
    void forgetAbsent(const QSet<QByteArray>& present);
    Outcome entrega(const QByteArray& name, const Observation& now, core::ErrorTrap& trap);
    // The one box of a run about a capture program that cannot be started.
    void avisaProgramaIndisponivel(const platform::LaunchFailure& failure);
    void avisaIlegivel(const QByteArray& name, int error) const;
    void avisaNaoRetirada(const QByteArray& name, int error) const;

    QString m_spool;
    QString m_programFolder;
    // Jobs looked at in the previous cycle, as they were then.
    QHash<QByteArray, Observation> m_seen;
    // Jobs that could not be read, told about once; they stay in the spool
    // and are tried again, silently, on later cycles.
    QSet<QByteArray> m_unreadable;
    // Jobs handed over that could not be removed from the spool: not handed
    // over again while they stay as they were.
    QHash<QByteArray, Observation> m_handedOver;
    bool m_programReported = false;
};

} // namespace zv::daemon
