#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian packages in
# build/packages/: zorvelanta-printer (the product) and
# zorvelanta-printer-demo (the demo portal). See docs/packaging.md.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
OUT="$PWD/build/packages"
rm -rf "$OUT"
cpack --config build/CPackConfig.cmake -B "$OUT" >"$PWD/build/cpack.log" 2>&1 || {
  cat "$PWD/build/cpack.log" >&2
  exit 1
}
rm -rf "$OUT/_CPack_Packages"
echo "Pacotes gerados:"
ls -1 "$OUT"/*.deb
cat <<INFO
Para instalar:  sudo apt install $(ls "$OUT"/zorvelanta-printer_*.deb)
Para remover:   sudo apt remove zorvelanta-printer   (apt purge também apaga o início automático)
INFO
