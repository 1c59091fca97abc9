#!/usr/bin/env bash
# Fails, naming the files, when a C++ file under the given folder (the
# project by default) is not as .clang-format writes it.
# Fix with: clang-format -i FILE...
set -uo pipefail
project="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
style="--style=file:$project/.clang-format"
root="${1:-$project}"
cd "$root" || exit 2
mapfile -t files < <(find src tests tools bench \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
[ ${#files[@]} -gt 0 ] || { echo "no C++ files under $root" >&2; exit 2; }
bad=()
for f in "${files[@]}"; do
  clang-format "$style" --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "not formatted as .clang-format says (clang-format -i):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
