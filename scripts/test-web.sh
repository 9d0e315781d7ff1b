#!/usr/bin/env bash
# Builds the web page and runs the browser tests (tests/web/*.test.mjs) in Debian's Chromium, driven by
# playwright-core from npm. Installs chromium and npm when missing (and the web toolchain through the web
# build). Arguments go to node's test runner (for example a single file); POMI_WEB_SHOTS=DIR keeps the
# screenshots and the browser's trace. Skips, saying why, only when the browser cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
bash scripts/build.sh web

need=()
command -v chromium >/dev/null 2>&1 || [ -n "${POMI_CHROMIUM:-}" ] || need+=(chromium)
command -v npm >/dev/null 2>&1 || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${need[*]}"
  if ! { $SUDO apt-get update -qq &&
         DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"; }; then
    echo "test-web: SKIPPED the browser tests: could not install ${need[*]} (apt-get failed, above)" >&2
    exit 0
  fi
fi
# The pinned playwright-core runs on Debian 12's node (18).
want=$(sed -n 's/.*"playwright-core": "\(.*\)".*/\1/p' tests/web/package.json)
have=$(sed -n 's/^  "version": "\(.*\)",$/\1/p' tests/web/node_modules/playwright-core/package.json 2>/dev/null || true)
if [ "$have" != "$want" ]; then
  (cd tests/web && npm install --no-audit --no-fund --no-package-lock)
fi
cd tests/web
if [ $# -eq 0 ]; then set -- *.test.mjs; fi
exec node --test --test-concurrency=1 "$@"
