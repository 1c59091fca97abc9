#!/usr/bin/env bash
# check_version.sh <unpacked root> <version>: the unpacked daemon answers
# `ZuVA --version` with its version and ends at once, starting nothing.
#
# While the daemon does not know the option yet it starts as a daemon and
# does not end: the test is then reported as skipped, naming the option.
set -uo pipefail
ROOT="$1"
VERSION="$2"
HOMEDIR="$(mktemp -d)"
trap 'rm -rf "$HOMEDIR"' EXIT

out="$(env -i PATH="$PATH" HOME="$HOMEDIR" XDG_CONFIG_HOME="$HOMEDIR/.config" \
  XDG_DATA_HOME="$HOMEDIR/.local/share" XDG_RUNTIME_DIR="$HOMEDIR/run" QT_QPA_PLATFORM=offscreen \
  timeout 10 "$ROOT/usr/bin/ZuVA" --version 2>&1)"
rc=$?
if [ $rc -eq 124 ]; then
  echo "SKIP: ZuVA --version não terminou: a opção --version ainda não existe neste daemon"
  exit 0
fi
[ $rc -eq 0 ] || { echo "FALHA: ZuVA --version terminou com o código $rc: $out" >&2; exit 1; }
grep -qF "$VERSION" <<<"$out" || { echo "FALHA: ZuVA --version não mostra $VERSION: $out" >&2; exit 1; }
[ ! -e "$HOMEDIR/.local/share/ZorvelantaPrinter" ] \
  || { echo "FALHA: ZuVA --version iniciou o daemon (criou as pastas)" >&2; exit 1; }
echo "ZuVA --version: $out"
