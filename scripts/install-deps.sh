#!/usr/bin/env bash
# Installs, with apt-get, every Debian package the build, the tests and the
# demo need. Safe to run again: it installs only what is missing.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6
  libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev libsqlite3-dev libssl-dev
  python3 python3-pyftpdlib
  xvfb xauth trayer xdotool x11-utils imagemagick
  fonts-dejavu-core
  qt6-translations-l10n xdg-utils
  cups cups-client cups-filters ghostscript
  dpkg-dev fakeroot lintian desktop-file-utils
  clang libclang-rt-14-dev llvm
  clang-format clang-tidy
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
