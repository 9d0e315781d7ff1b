#!/usr/bin/env bash
# One lap of the guided long play (scripts/long-play.sh): every recipe to its ending with bites, drawing,
# the photo, a background picture and replay, in one run of the game, unpaced. Fails on a missing ending,
# an error in the log or a failed script command; prints the memory figures.
# Usage: guided_loop.sh <bin dir> <source dir>
set -uo pipefail
bin="$1"
src="$2"
source "$(dirname "$0")/lib/common.sh"
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is needed to write the pictures and read the trace"; exit 0; }
BIN="$bin" bash "$src/scripts/long-play.sh" guided --laps 1 --fast --out "$work/guided" || fail "the guided lap"
echo "ok"
