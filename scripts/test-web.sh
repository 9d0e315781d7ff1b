#!/usr/bin/env bash
# Builds the web page and runs the browser tests (tests/web/*.test.mjs) in Debian's Chromium, driven by
# playwright-core from npm. Installs chromium and the npm package when missing. Arguments go to node's test
# runner (for example a single file); POMI_WEB_SHOTS=DIR keeps the screenshots and the browser's trace.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
bash scripts/build.sh web
if ! command -v chromium >/dev/null 2>&1 && [ -z "${POMI_CHROMIUM:-}" ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: chromium"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends chromium
fi
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm install --no-audit --no-fund --no-package-lock)
fi
cd tests/web
if [ $# -eq 0 ]; then set -- *.test.mjs; fi
exec node --test --test-concurrency=1 "$@"
