#!/usr/bin/env bash
# Configures (once) and builds everything: into build/, or with "asan" into build-asan/ (AddressSanitizer + UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
case "$preset" in
  default) dir=build ;;
  asan) dir=build-asan ;;
  *) echo "usage: scripts/build.sh [default|asan]" >&2; exit 2 ;;
esac
if [ ! -f "$dir/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
# The build runs its own tools (atlas builder, sound synthesiser); their leaks at exit are not ours to report.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$dir" -j "$(nproc)"
