#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: as the
# program is built for use (build/), and built with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), where any
# finding fails its test. Both runs replay the fuzz targets' corpora; in
# build-asan the targets are the libFuzzer programs (docs/fuzzing.md). Both
# builds treat every warning as an error, and the run checks the layering
# and the formatting (docs/coding.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DZV_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZV_SANITIZE=ON -DZV_FUZZ=ON -DZV_WERROR=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" --timeout 600
