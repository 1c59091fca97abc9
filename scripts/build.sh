#!/usr/bin/env bash
# Installs what is missing and builds everything into build/ (programs in build/bin).
# Arguments are passed on to CMake (test.sh adds -DZV_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"$(nproc)"
