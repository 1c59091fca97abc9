#include "daemon/CaptureCycle.h"

#include "core/ErrorTrap.h"
#include "core/Folders.h"
#include "core/Globals.h"
#include "core/PedidoEncerramento.h"
#include "core/Settings.h"
#include "daemon/AvisoFalha.h"
#include "daemon/SpoolOrder.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/ErrorNumbers.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace zv::daemon {

using platform::Failure;
namespace RawFiles = platform::RawFiles;
using Kind = RawFiles::Status::Kind;

namespace {

const QString kForm = QStringLiteral("frmMainDaemon");
const QString kMonitora = QStringLiteral("Monitora");
constexpr qint64 kCycleMs = 2000;

QString failureText(int number)
{
    return QString::number(number) + QLatin1Char(' ') + platform::errorDescription(number);
}

} // namespace

QString CaptureCycle::processingName(const QString& spool, const QDateTime& when, int position)
{
    return spool + QLatin1Char('/') + core::Folders::kSpoolProc + QStringLiteral("/f")
        + when.toString(QStringLiteral("ddMMyyyyHHmmss")) + QString::number(position) + QStringLiteral(".pdf");
}

// A processing file already there was handed to ZvP in this run (the start
// empties the folder): a job taken in the same second, by a cycle that ran
// while a box was open, takes the next position rather than replace it.
QString CaptureCycle::freeProcessingName() const
{
    const QDateTime now = platform::Clock::now();
    int position = 1;
    while (RawFiles::status(QFile::encodeName(processingName(m_spool, now, position))).kind != Kind::Missing)
        ++position;
    return processingName(m_spool, now, position);
}

QString CaptureCycle::captureProgram() const
{
    const QString folder = m_programFolder.isEmpty() ? platform::programFolder() : m_programFolder;
    return platform::siblingProgram(folder, platform::kCaptureProgram);
}

bool CaptureCycle::Sair()
{
    core::ErrorTrap trap(kForm, QStringLiteral("Sair"));
    // A value that is not a number cannot be compared: reported, and the
    // daemon ends all the same.
    if (trap.test([] { return core::encerramentoPedido(); }))
        core::bEncerrar = true;
    return core::bEncerrar;
}

bool CaptureCycle::settled(const Observation& before, const Observation& now) const
{
    if (before.kind != Kind::Missing)
        return before == now;
    return platform::Clock::now().toMSecsSinceEpoch() - now.modifiedMs >= kCycleMs;
}

QByteArray CaptureCycle::jobPath(const QByteArray& name) const
{
    return QFile::encodeName(m_spool) + '/' + name;
}

void CaptureCycle::forgetAbsent(const QSet<QByteArray>& present)
{
    m_unreadable.intersect(present);
    m_handedOver.removeIf([&](const auto& job) { return !present.contains(job.key()); });
}

void CaptureCycle::Monitora()
{
    core::ErrorTrap trap(kForm, kMonitora);
    // One reading of the folder finds the first jobs in order and which of
    // the jobs remembered for a report are still there.
    QSet<QByteArray> remembered;
    std::function<void(QByteArrayView)> remember;
    if (!m_unreadable.isEmpty() || !m_handedOver.isEmpty())
        remember = [&](QByteArrayView name) {
            const QByteArray job = QByteArray::fromRawData(name.data(), name.size());
            if (m_unreadable.contains(job) || m_handedOver.contains(job))
                remembered.insert(QByteArray(name.data(), name.size()));
        };
    SpoolOrder order(QFile::encodeName(m_spool), std::move(remember));
    // A spool folder that has gone makes the listing fail on every cycle.
    if (!trap([&] {
            if (m_spool.isEmpty() || order.start() != 0)
                throw Failure(platform::kErrPathNotFound);
        }))
        return;
    forgetAbsent(remembered);

    // Only the jobs looked at in this cycle are remembered for the next: a
    // burst of prints costs one look per cycle, not one per waiting job.
    // They are remembered as they are looked at, so that a cycle that runs
    // while this one shows a box finds them.
    const QHash<QByteArray, Observation> previous = std::exchange(m_seen, {});
    QByteArray name;
    while (order.next(name)) {
        const Observation now = RawFiles::status(jobPath(name));
        if (now.kind == Kind::Missing || now.kind == Kind::Folder)
            continue;
        m_seen.insert(name, now);
        const auto handed = m_handedOver.constFind(name);
        if (handed != m_handedOver.cend() && *handed == now)
            continue;
        if (!settled(previous.value(name), now))
            continue;
        if (entrega(name, now, trap) != Outcome::Skipped)
            return;
    }
}

// Copy, start, and only then remove the job: a job leaves the spool only
// once ZvP has been started for it.
CaptureCycle::Outcome CaptureCycle::entrega(const QByteArray& name, const Observation& now, core::ErrorTrap& trap)
{
    if (const auto failure = platform::ProcessLauncher::startable(captureProgram())) {
        avisaProgramaIndisponivel(*failure);
        return Outcome::Stop;
    }
    const QString procFolder = m_spool + QLatin1Char('/') + core::Folders::kSpoolProc;
    trap([&] {
        if (!QDir(procFolder).exists() && !QDir().mkpath(procFolder))
            throw Failure(platform::kErrPathFileAccess);
    });
    const QString target = freeProcessingName();
    const RawFiles::CopyResult copy = RawFiles::duplicate(jobPath(name), QFile::encodeName(target));
    if (copy.failed == RawFiles::CopyResult::Side::Source) {
        // Gone since it was listed: nothing to tell.
        if (RawFiles::status(jobPath(name)).kind != Kind::Missing && !m_unreadable.contains(name)) {
            m_unreadable.insert(name);
            avisaIlegivel(name, copy.error);
        }
        return Outcome::Skipped;
    }
    if (copy.failed == RawFiles::CopyResult::Side::Target) {
        // The processing folder is at fault, not the job: the job waits.
        trap([&] { throw Failure(RawFiles::failureNumber(copy.error)); });
        return Outcome::Stop;
    }
    m_unreadable.remove(name);
    if (const auto failure = ExecutaCaptura(target)) {
        RawFiles::remove(QFile::encodeName(target));
        avisaProgramaIndisponivel(*failure);
        return Outcome::Stop;
    }
    m_seen.remove(name);
    if (const int error = RawFiles::remove(jobPath(name)); error != 0) {
        m_handedOver.insert(name, now);
        avisaNaoRetirada(name, error);
    }
    return Outcome::Taken;
}

std::optional<platform::LaunchFailure> CaptureCycle::ExecutaCaptura(const QString& processingPath) const
{
    return platform::ProcessLauncher::startDetached(captureProgram(), {processingPath});
}

void CaptureCycle::avisaProgramaIndisponivel(const platform::LaunchFailure& failure)
{
    if (std::exchange(m_programReported, true))
        return;
    // No record in ERRO.LOG: the box is the program's own notice.
    const QString text = QStringLiteral("O programa de captura não pôde ser iniciado:\n%1\n%2 %3\n\n"
                                        "Nenhuma impressão foi perdida: elas ficam guardadas na pasta\n%4\n"
                                        "e serão entregues ao programa, uma de cada vez, assim que ele "
                                        "estiver disponível.")
                             .arg(QDir::toNativeSeparators(captureProgram()), QString::number(failure.number),
                                  failure.description, QDir::toNativeSeparators(m_spool));
    platform::Dialogs::messageBox(text, core::kSistema, platform::Icon::Exclamation);
}

void CaptureCycle::avisaIlegivel(const QByteArray& name, int error) const
{
    const int number = RawFiles::failureNumber(error);
    AvisaFalha(number, kMonitora,
               QStringLiteral("A impressão \"%1\" não pôde ser lida:\n%2\n\n"
                              "Ela ficou na pasta\n%3\ne as demais impressões seguem normalmente.")
                   .arg(RawFiles::displayName(name), failureText(number), QDir::toNativeSeparators(m_spool)));
}

void CaptureCycle::avisaNaoRetirada(const QByteArray& name, int error) const
{
    const int number = RawFiles::failureNumber(error);
    AvisaFalha(number, kMonitora,
               QStringLiteral("A impressão \"%1\" foi entregue ao programa de captura, mas não pôde ser "
                              "retirada da pasta\n%2\n%3\n\n"
                              "Ela não será entregue de novo enquanto o Zorvelanta Printer estiver aberto.")
                   .arg(RawFiles::displayName(name), QDir::toNativeSeparators(m_spool), failureText(number)));
}

} // namespace zv::daemon
