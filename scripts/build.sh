#!/usr/bin/env bash
# Configures (once) and builds everything: into build/, or with "asan" into build-asan/ (AddressSanitizer + UBSan),
# or with "web" the WebAssembly page into build-web/page (its libraries first, once; the desktop build's assets).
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
if [ ! -f "$dir/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
# The build runs its own tools (atlas builder, sound synthesiser); their leaks at exit are not ours to report.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$dir" -j "$(nproc)"
