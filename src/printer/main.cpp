// The print service's backend of the virtual printer: it receives each job
// as PDF and writes it, as the user who printed it, into that user's spool
// folder, where the daemon takes it.
//
//   zorvelanta                                        lists the device
//   zorvelanta job user title copies options [file]   writes one job
//
// Exit status: 0 written, 1 failed (the reason is in the error log and in
// the printer's state message).

#include "printer/JobRefused.h"
#include "printer/JobWriter.h"
#include "printer/PrinterUser.h"
#include "printer/SpoolTarget.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kBackendOk = 0;
constexpr int kBackendFailed = 1;

void onStop(int)
{
    zv::printer::jobCancelled = 1;
}

void prepareSignals()
{
    struct sigaction stop {};
    stop.sa_handler = onStop;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTERM, &stop, nullptr); // no restart: a blocked read returns
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN); // a size limit fails the write instead
}

// Opened before the user's identity is taken: the print service's own copy
// of the job is readable by the administrator only.
int openInput(int argc, char** argv)
{
    if (argc < 7)
        return STDIN_FILENO;
    const int fd = open(argv[6], O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw zv::printer::JobRefused("o arquivo do trabalho não pôde ser aberto (" + zv::printer::describeError(errno)
                                      + "); nada foi gravado.");
    return fd;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 1) {
        std::puts("direct zorvelanta:/ \"Zorvelanta Printer\" \"Zorvelanta Printer\" "
                  "\"MFG:Zorvelanta;MDL:Zorvelanta Printer;CMD:PDF;CLS:PRINTER;\"");
        return kBackendOk;
    }
    if (argc < 6 || argc > 7) {
        std::fprintf(stderr, "Uso: %s trabalho usuário título cópias opções [arquivo]\n", argv[0]);
        return kBackendFailed;
    }
    umask(077);
    prepareSignals();
    try {
        const int input = openInput(argc, argv);
        const zv::printer::PrinterUser user = zv::printer::findUser(argv[2]);
        zv::printer::becomeUser(user);
        const std::string path = zv::printer::writeJob(input, zv::printer::findSpool(user));
        std::fprintf(stderr, "INFO: Zorvelanta Printer: trabalho %s de \"%s\" gravado em \"%s\".\n", argv[1], argv[2],
                     path.c_str());
        return kBackendOk;
    } catch (const zv::printer::JobRefused& refused) {
        std::fprintf(stderr, "ERROR: Zorvelanta Printer: trabalho %s de \"%s\": %s\n", argv[1], argv[2],
                     refused.what());
        return kBackendFailed;
    }
}
