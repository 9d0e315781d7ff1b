#!/usr/bin/env bash
# Configures (once) and builds everything: into build/ (gcc, RelWithDebInfo), with "asan" into build-asan/
# (clang, AddressSanitizer + UBSan, and the libFuzzer targets in build-asan/fuzz/), or with "web" the
# WebAssembly page into build-web/page (its libraries first, once; the desktop build's assets).
# POMI_ASSETS_FROM=DIR (with asan): use the assets another build of the same sources made in DIR instead of
# generating them again (./test passes build/assets).
# As many compile jobs as the cores this process may use (nproc honours taskset and CPU affinity).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
case "$preset" in
  default) dir=build ;;
  asan) dir=build-asan ;;
  web) dir=build-web ;;
  *) echo "usage: scripts/build.sh [default|asan|web]" >&2; exit 2 ;;
esac
if [ "$preset" = web ]; then
  bash scripts/web-deps.sh
  # emcc's JavaScript tools need Debian's node modules (acorn), wherever node itself comes from.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  [ -d build/assets ] || { echo "scripts/build.sh web: build the desktop first (its assets go into the page)" >&2; exit 1; }
fi
extra=()
if [ "$preset" = asan ]; then
  # A sanitizer tree from before it was built with clang and the fuzzers cannot be reconfigured in place.
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^POMI_FUZZ:BOOL=ON' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  [ -z "${POMI_ASSETS_FROM:-}" ] || extra=(-DPOMI_ASSETS_FROM="$POMI_ASSETS_FROM")
fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake --preset "$preset" "${extra[@]}" >/dev/null
elif [ ${#extra[@]} -gt 0 ] && ! grep -qx "POMI_ASSETS_FROM:PATH=$POMI_ASSETS_FROM" "$dir/CMakeCache.txt"; then
  cmake -S . -B "$dir" "${extra[@]}" >/dev/null
fi
# The build runs its own tools (atlas builder, sound synthesiser); their leaks at exit are not ours to report.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$dir" -j "$(nproc)"
