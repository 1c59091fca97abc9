#!/usr/bin/env bash
# check_package.sh <build folder> <version> <unpack folder>
#
# Builds the Debian packages from the install rules into a temporary folder,
# then checks them as an office receives them: control fields, contents,
# maintainer scripts, lintian, the desktop entries, and the product started
# from the unpacked tree in a fresh home. Nothing is installed into the
# machine. The unpacked tree is left in <unpack folder> for the tests that
# follow (see CMakeLists.txt).
set -uo pipefail

BUILD="$1"
VERSION="$2"
ROOT="$3"
PACKAGE=zorvelanta-printer
PROGDIR=usr/lib/$PACKAGE
ARCH="$(dpkg --print-architecture)"

WORK="$(mktemp -d)"
DAEMON_PID=""
cleanup() {
  if [ -n "$DAEMON_PID" ] && kill -0 "$DAEMON_PID" 2>/dev/null; then kill "$DAEMON_PID"; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

FAILURES=0
fail() { echo "FALHA: $*" >&2; FAILURES=$((FAILURES + 1)); }
section() { echo "== $*"; }

# --- Building ---------------------------------------------------------------
section "cpack"
if ! timeout 900 cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1; then
  cat "$WORK/cpack.log" >&2
  echo "FALHA: cpack não gerou os pacotes" >&2
  exit 1
fi
MAIN="$WORK/out/${PACKAGE}_${VERSION}_${ARCH}.deb"
DEMO="$WORK/out/${PACKAGE}-demo_${VERSION}_${ARCH}.deb"
for deb in "$MAIN" "$DEMO"; do
  [ -f "$deb" ] || { ls -l "$WORK/out" >&2; echo "FALHA: falta $deb" >&2; exit 1; }
done

# --- Control fields -----------------------------------------------------------
section "campos de controle"
field() { dpkg-deb -f "$1" "$2"; }
expect_field() { # deb field expected
  local got
  got="$(field "$1" "$2")"
  [ "$got" = "$3" ] || fail "$(basename "$1"): $2 = '$got', esperado '$3'"
}
expect_field "$MAIN" Package "$PACKAGE"
expect_field "$MAIN" Version "$VERSION"
expect_field "$MAIN" Architecture "$ARCH"
expect_field "$DEMO" Package "$PACKAGE-demo"
expect_field "$DEMO" Version "$VERSION"
for deb in "$MAIN" "$DEMO"; do
  [ -n "$(field "$deb" Maintainer)" ] || fail "$(basename "$deb"): sem Maintainer"
  [ -n "$(field "$deb" Description)" ] || fail "$(basename "$deb"): sem Description"
done
# The dependencies come from the binaries themselves (dpkg-shlibdeps), plus
# Qt's Portuguese texts and the desktop's opener, which no binary links.
depends_on() { # deb package
  field "$1" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qxF "$2"
}
for dep in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libcurl4 qt6-translations-l10n xdg-utils; do
  depends_on "$MAIN" "$dep" || fail "Depends sem $dep: $(field "$MAIN" Depends)"
done
depends_on "$DEMO" libsqlite3-0 || fail "Depends do pacote demo sem libsqlite3-0: $(field "$DEMO" Depends)"

# --- Contents -----------------------------------------------------------------
section "conteúdo"
dpkg-deb -c "$MAIN" >"$WORK/main.list"
dpkg-deb -c "$DEMO" >"$WORK/demo.list"
has_entry() { # list path
  awk '{print $6}' "$1" | grep -qxF "./$2"
}
MAIN_FILES=(
  "$PROGDIR/ZuVA"
  "$PROGDIR/ZvP"
  usr/bin/ZvP
  "$PROGDIR/ruv.ico"
  usr/bin/ZuVA
  usr/share/applications/$PACKAGE.desktop
  etc/xdg/autostart/$PACKAGE.desktop
  usr/share/icons/hicolor/scalable/apps/$PACKAGE.svg
  usr/share/doc/$PACKAGE/copyright
  usr/share/doc/$PACKAGE/changelog.gz
  usr/share/doc/$PACKAGE/README.md
  usr/share/doc/$PACKAGE/docs/packaging.md
  usr/share/man/man1/ZuVA.1.gz
)
for size in 16 22 24 32 48 64 128 256; do
  MAIN_FILES+=("usr/share/icons/hicolor/${size}x${size}/apps/$PACKAGE.png")
done
for path in "${MAIN_FILES[@]}"; do
  has_entry "$WORK/main.list" "$path" || fail "o pacote principal não tem /$path"
done
for path in usr/bin/zv-portal usr/share/man/man1/zv-portal.1.gz usr/share/doc/$PACKAGE-demo/copyright \
  usr/share/doc/$PACKAGE-demo/demo-portal.md; do
  has_entry "$WORK/demo.list" "$path" || fail "o pacote demo não tem /$path"
done
has_entry "$WORK/main.list" usr/bin/zv-portal && fail "o portal de demonstração está no pacote principal"
grep -q " ./usr/bin/ZuVA -> ../lib/$PACKAGE/ZuVA\$" "$WORK/main.list" \
  || fail "/usr/bin/ZuVA não é o link relativo para /$PROGDIR/ZuVA"
# Only root owns files; nothing is writable by group or others.
awk 'substr($1, 1, 1) != "l" && ($2 != "root/root" || substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w")' \
  "$WORK/main.list" "$WORK/demo.list" >"$WORK/bad-modes"
[ ! -s "$WORK/bad-modes" ] || fail "donos ou permissões fora do padrão: $(cat "$WORK/bad-modes")"
# Everything lives under /usr, apart from the log-in entry.
awk '{print $6}' "$WORK/main.list" "$WORK/demo.list" | sed 's:/$::' \
  | grep -Ev '^\.(/usr(/.*)?|/etc|/etc/xdg|/etc/xdg/autostart(/.*)?)?$' >"$WORK/stray"
[ ! -s "$WORK/stray" ] || fail "arquivos fora de /usr e do início automático: $(cat "$WORK/stray")"

# --- Maintainer scripts -----------------------------------------------------------
section "scripts do mantenedor"
dpkg-deb -e "$MAIN" "$WORK/control"
grep -qxF "/etc/xdg/autostart/$PACKAGE.desktop" "$WORK/control/conffiles" \
  || fail "o início automático não é um arquivo de configuração (conffiles)"
for script in postinst prerm; do
  [ -x "$WORK/control/$script" ] || { fail "falta o $script executável"; continue; }
  sh -n "$WORK/control/$script" || fail "$script com erro de sintaxe"
done
# The scripts call the printer's queue helper, when it is there and
# executable, with "create" after configuring and "remove" before removal;
# a failing helper never fails the package. A stand-in helper under a
# DPKG_ROOT of the test's own records its calls.
FAKEROOT="$WORK/dpkg-root"
HELPER="$FAKEROOT/usr/lib/$PACKAGE/printer-queue.sh"
CALLS="$WORK/helper-calls"
helper() { # absent | records | fails | not-executable
  rm -rf "$FAKEROOT"; mkdir -p "$(dirname "$HELPER")"; : >"$CALLS"
  case "$1" in
    absent) return ;;
    records) printf '#!/bin/sh\necho "$*" >>"%s"\n' "$CALLS" >"$HELPER" ;;
    fails) printf '#!/bin/sh\necho "$*" >>"%s"\nexit 1\n' "$CALLS" >"$HELPER" ;;
    not-executable) printf '#!/bin/sh\necho "$*" >>"%s"\n' "$CALLS" >"$HELPER"; chmod 644 "$HELPER"; return ;;
  esac
  chmod 755 "$HELPER"
}
#  script    arguments          helper          calls expected
SCRIPT_CASES=(
  "postinst|configure|records|create"
  "postinst|configure|fails|create"
  "postinst|configure|absent|"
  "postinst|configure|not-executable|"
  "postinst|abort-upgrade 1.0.0|records|"
  "prerm|remove|records|remove"
  "prerm|remove|fails|remove"
  "prerm|upgrade 1.0.2|records|"
  "prerm|remove|absent|"
)
for case in "${SCRIPT_CASES[@]}"; do
  IFS='|' read -r script args kind expected <<<"$case"
  [ -x "$WORK/control/$script" ] || continue
  helper "$kind"
  # shellcheck disable=SC2086
  if ! DPKG_ROOT="$FAKEROOT" "$WORK/control/$script" $args >"$WORK/script.log" 2>&1; then
    fail "$script $args com o ajudante '$kind' falhou: $(cat "$WORK/script.log")"
  fi
  [ "$(cat "$CALLS")" = "$expected" ] \
    || fail "$script $args com o ajudante '$kind' chamou '$(cat "$CALLS")', esperado '$expected'"
done

# --- lintian ------------------------------------------------------------------
section "lintian"
if ! timeout 600 lintian --fail-on error --tag-display-limit 0 "$MAIN" "$DEMO" >"$WORK/lintian.log" 2>&1; then
  fail "lintian encontrou erros:"
  cat "$WORK/lintian.log" >&2
else
  cat "$WORK/lintian.log"
fi

# --- Installation and removal ------------------------------------------------
# dpkg itself installs the package into a root of the test's own and removes
# it again: afterwards only the log-in entry, a configuration file Debian
# keeps until purge, is left; after purge nothing. The printer's queue helper
# is taken away before configuring, so no script reaches this machine's
# print system.
section "instalação e remoção com dpkg"
DPKG_TEST_ROOT="$WORK/dpkg-install"
mkdir -p "$DPKG_TEST_ROOT/var/lib/dpkg/info" "$DPKG_TEST_ROOT/var/lib/dpkg/updates"
: >"$DPKG_TEST_ROOT/var/lib/dpkg/status"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(fakeroot)
test_dpkg() {
  PATH="$PATH:/usr/sbin:/sbin" "${as_root[@]}" dpkg --root="$DPKG_TEST_ROOT" --log="$WORK/dpkg.log" \
    --force-script-chrootless --force-depends --force-not-root "$@" >>"$WORK/dpkg-run.log" 2>&1
}
left_behind() {
  (cd "$DPKG_TEST_ROOT" && find . -path ./var -prune -o ! -type d -print | sort)
}
if test_dpkg --unpack "$MAIN"; then
  rm -f "$DPKG_TEST_ROOT/usr/lib/$PACKAGE/printer-queue.sh"
  test_dpkg --configure "$PACKAGE" || fail "dpkg --configure falhou: $(cat "$WORK/dpkg-run.log")"
  [ -x "$DPKG_TEST_ROOT/usr/bin/ZuVA" ] || fail "dpkg não instalou /usr/bin/ZuVA"
  test_dpkg -r "$PACKAGE" || fail "dpkg -r falhou: $(cat "$WORK/dpkg-run.log")"
  listed="$(dpkg --root="$DPKG_TEST_ROOT" -L "$PACKAGE" 2>/dev/null | while read -r p; do
    [ -d "$DPKG_TEST_ROOT$p" ] || echo "$p"; done)"
  [ "$listed" = "/etc/xdg/autostart/$PACKAGE.desktop" ] || fail "depois de dpkg -r, dpkg -L mostra: $listed"
  [ "$(left_behind)" = "./etc/xdg/autostart/$PACKAGE.desktop" ] \
    || fail "depois de dpkg -r ficaram: $(left_behind)"
  test_dpkg -P "$PACKAGE" || fail "dpkg -P falhou: $(cat "$WORK/dpkg-run.log")"
  [ -z "$(left_behind)" ] || fail "depois de dpkg -P ficaram: $(left_behind)"
  dpkg --root="$DPKG_TEST_ROOT" -L "$PACKAGE" >/dev/null 2>&1 && fail "depois de dpkg -P, dpkg -L ainda lista o pacote"
else
  fail "dpkg --unpack falhou: $(cat "$WORK/dpkg-run.log")"
fi

# --- Unpacked tree ----------------------------------------------------------------
section "árvore desempacotada"
rm -rf "$ROOT"
mkdir -p "$ROOT"
dpkg-deb -x "$MAIN" "$ROOT"
for entry in "$ROOT"/usr/share/applications/*.desktop "$ROOT"/etc/xdg/autostart/*.desktop; do
  desktop-file-validate "$entry" || fail "desktop-file-validate recusou ${entry#"$ROOT"}"
done
grep -qx 'Exec=ZuVA --monitor' "$ROOT/usr/share/applications/$PACKAGE.desktop" \
  || fail "a entrada do menu não executa ZuVA --monitor"
grep -q '^X-GNOME-Autostart-Delay=[1-9]' "$ROOT/etc/xdg/autostart/$PACKAGE.desktop" \
  || fail "o início automático não espera a área de notificação (X-GNOME-Autostart-Delay)"
grep -qx 'Exec=ZuVA' "$ROOT/etc/xdg/autostart/$PACKAGE.desktop" \
  || fail "o início automático não executa ZuVA oculto"

# The daemon started through the link in bin, offscreen, in a fresh home:
# it lays out its folders, finds its own folder (PROGDIR) behind the link
# and ends when another program writes CloseNow = 1.
section "início do daemon desempacotado"
HOMEDIR="$WORK/home"
mkdir -p "$HOMEDIR"
CONF="$HOMEDIR/.config/Zorvelanta Printer/Zorvelanta Printer.conf"
DATA="$HOMEDIR/.local/share/ZorvelantaPrinter"
SENDTO="$HOMEDIR/.local/share/applications/ZVP.desktop"
env -i PATH="$PATH" HOME="$HOMEDIR" XDG_CONFIG_HOME="$HOMEDIR/.config" XDG_DATA_HOME="$HOMEDIR/.local/share" \
  XDG_RUNTIME_DIR="$HOMEDIR/run" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
  "$ROOT/usr/bin/ZuVA" >"$WORK/daemon.log" 2>&1 &
DAEMON_PID=$!
wait_for() { # seconds command...
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}
laid_out() {
  grep -qx 'CloseNow=0' "$CONF" 2>/dev/null && [ -d "$DATA/Spool" ] && [ -d "$DATA/PROC" ] \
    && [ -d "$DATA/temp" ] && [ -d "$DATA/Spool/Proc" ] && [ -f "$SENDTO" ]
}
if wait_for 20 laid_out; then
  grep -qxF "Path=$ROOT/$PROGDIR" "$SENDTO" || fail "PROGDIR não é a pasta do programa instalado: $(cat "$SENDTO")"
  icon="$(sed -n 's/^Icon=//p' "$SENDTO")"
  [ "$icon" = "$ROOT/$PROGDIR/ruv.ico" ] && [ -s "$icon" ] || fail "o ícone do Enviar Para não está em PROGDIR: $icon"
  desktop-file-validate "$SENDTO" || fail "desktop-file-validate recusou a entrada Enviar Para"
  sed -i 's/^CloseNow=0$/CloseNow=1/' "$CONF"
  if wait_for 10 bash -c "! kill -0 $DAEMON_PID 2>/dev/null"; then
    wait "$DAEMON_PID"; rc=$?
    DAEMON_PID=""
    [ $rc -eq 0 ] || fail "o daemon terminou com o código $rc"
  else
    fail "o daemon não terminou com CloseNow = 1"
  fi
else
  fail "o daemon desempacotado não criou suas pastas: $(ls -R "$HOMEDIR" 2>&1 | head -40)"
  cat "$WORK/daemon.log" >&2
fi

if [ $FAILURES -ne 0 ]; then
  echo "$FAILURES falha(s)" >&2
  exit 1
fi
echo "pacotes conferidos: $(basename "$MAIN") $(basename "$DEMO")"
