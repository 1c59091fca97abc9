#!/bin/sh
# Creates or removes the print queue "ZorvelantaPrinter" of the virtual
# printer in the running print service (CUPS).
#
#   printer-queue.sh create [PREFIX]   PREFIX holds share/ppd/zorvelanta/ZorvelantaPrinter.ppd
#                                      (default /usr; a build folder works too)
#   printer-queue.sh remove
#
# The backend must already be in the print service's backend folder
# (/usr/lib/cups/backend/zorvelanta, mode 0700, owner root). When the print
# service is not running, or its tools are missing, the script says so and
# changes nothing; it never fails a package installation for that. The print
# service's address comes from CUPS_SERVER like for every CUPS tool.
set -u

QUEUE=ZorvelantaPrinter
DESCRIPTION="Zorvelanta Printer"

say() { printf '%s\n' "printer-queue: $*" >&2; }

service_running() {
    if ! command -v lpadmin >/dev/null 2>&1 || ! command -v lpstat >/dev/null 2>&1; then
        say "as ferramentas do CUPS (lpadmin, lpstat) não estão instaladas; a fila $QUEUE não foi alterada."
        return 1
    fi
    if ! LC_ALL=C lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; then
        say "o serviço de impressão (cupsd) não está em execução; a fila $QUEUE não foi alterada."
        return 1
    fi
    return 0
}

queue_exists() {
    lpstat -p "$QUEUE" >/dev/null 2>&1
}

create() {
    prefix=${1:-/usr}
    ppd="$prefix/share/ppd/zorvelanta/ZorvelantaPrinter.ppd"
    if [ ! -r "$ppd" ]; then
        say "a descrição da impressora $ppd não foi encontrada; a fila $QUEUE não foi criada."
        return 1
    fi
    service_running || return 0
    # A failed job is aborted rather than stopping the queue for every user,
    # and the queue is never offered to other computers: a remote job would
    # land in the spool of a local user of the same name.
    if lpadmin -p "$QUEUE" -E -v zorvelanta:/ -P "$ppd" -D "$DESCRIPTION" \
        -o printer-error-policy=abort-job -o printer-is-shared=false; then
        say "fila $QUEUE criada."
        return 0
    fi
    say "o lpadmin não conseguiu criar a fila $QUEUE."
    return 1
}

remove() {
    service_running || return 0
    queue_exists || return 0
    if lpadmin -x "$QUEUE"; then
        say "fila $QUEUE removida."
        return 0
    fi
    say "o lpadmin não conseguiu remover a fila $QUEUE."
    return 1
}

case "${1:-}" in
create) shift; create "${1:-}" ;;
remove) remove ;;
*) say "uso: $0 create [PREFIXO] | remove"; exit 2 ;;
esac
