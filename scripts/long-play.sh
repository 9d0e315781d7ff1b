#!/usr/bin/env bash
# Long play through the real game against the bundled server, headless, with the game's memory (RSS)
# sampled every second. Two kinds:
#
#   scripts/long-play.sh guided [--laps N] [--fast] [--out DIR]
#       every recipe end to end, N laps (default 1): popcorn, egg, hotdog, then the soup in the lap's
#       taste; each one to its ending with three bites, a stroke and a sticker, the photo saved, a
#       background picture picked and replay back to the snack cards.
#   scripts/long-play.sh random [--seed S] [--minutes M] [--fast] [--out DIR]
#       seeded random touches (taps, drags, a few pauses and resumes) for M minutes (default 10); when
#       the game ends by itself (the random finger found a quit button) it starts again with the next seed.
#
# Paced in real time unless --fast. Uses build/bin (BIN=DIR for another). Writes to DIR (default
# build/long-play/KIND): rss.tsv (seconds, RSS in KiB), log.txt, trace.jsonl, play.txt, and prints a summary:
# RSS at the start (after 30 s, or the first sample of a short run), the plateau (median of the middle
# third), the end and the highest; warnings and errors in the log; endings reached. Fails when the game
# fails (exit code, a script command) or, in guided play, when an ending is missing.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-}"
shift || true
[ "$kind" = guided ] || [ "$kind" = random ] || { sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
laps=1 seed=1 minutes=10 fast=() out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --laps) laps="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --minutes) minutes="$2"; shift 2 ;;
    --fast) fast=(--fast); shift ;;
    --out) out="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
bin="${BIN:-$root/build/bin}"
src="$root"
out="${out:-$root/build/long-play/$kind}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
[ -x "$bin/pomi-kitchen" ] || { echo "no $bin/pomi-kitchen: build first (scripts/build.sh)" >&2; exit 2; }
source "$root/tests/e2e/lib/common.sh"
source "$root/tests/e2e/lib/recipes.sh"
start_server

# The photo library's one picture, for the background button.
python3 -c "
import sys; sys.path.insert(0, '$root/tests/e2e/lib'); import png
png.save('$out/library.png', 1200, 500, lambda x, y: (240, 200, 40) if x < 150 else (30, 160, 160))"

guided_script() {
  local lap taste
  title_to_choice
  for ((lap = 0; lap < laps; lap++)); do
    taste=$((lap % 3))
    echo "# lap $((lap + 1))"
    popcorn_cook
    popcorn_to_decoration
    finish_dish
    egg_cook
    finish_dish
    hotdog_cook
    finish_dish
    soup_cook "$taste"
    finish_dish
  done
  echo quit
}
# From a dish's decoration scene: the next button, the ending, its moves, and back at the cards.
finish_dish() {
  printf 'tap 405 695\nwaitfor 600 scene n=15\nwait 2.5\n'
  ending_play
  printf 'waitfor 600 scene n=0\nwait 0.75\n'
}

random_script() {  # random_script SEED SECONDS
  python3 - "$1" "$2" <<'PY'
import random, sys
rng, left = random.Random(int(sys.argv[1])), float(sys.argv[2])
print("waitfor 600 screen id=intro")
while left > 0:
    r = rng.random()
    x, y = rng.randrange(0, 480), rng.randrange(0, 800)
    if r < 0.55:
        print(f"tap {x} {y}"); spent = 2 / 60
    elif r < 0.85:
        d = round(rng.uniform(0.1, 1.5), 2)
        print(f"drag {x} {y} {rng.randrange(0, 480)} {rng.randrange(0, 800)} {d}"); spent = d
    elif r < 0.87:
        print("deactivate\nwait 1\nactivate"); spent = 1
    else:
        spent = 0
    w = round(rng.uniform(0.05, 1.2), 2)
    print(f"wait {w}")
    left -= spent + w
print("quit")
PY
}

# Samples the RSS of PID every second into rss.tsv until it ends.
sample_rss() {  # sample_rss PID START_SECONDS
  local pid="$1" t0="$2" kb
  while kill -0 "$pid" 2>/dev/null; do
    kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [ -z "$kb" ] || echo "$(($(date +%s) - t0 + ${elapsed:-0})) $kb" >>"$out/rss.tsv"
    sleep 1
  done
}

: >"$out/rss.tsv"
: >"$out/log.txt"
: >"$out/trace.jsonl"
status=0
run_game() {  # run_game SCRIPT: one run, appending its log and trace
  "$bin/pomi-kitchen" --headless "${fast[@]}" --seed "$seed" --ad-fill 0 --server "$url" --data-dir "$out/data" \
    --pick-photo "$out/library.png" --script "$1" --trace "$work/trace.jsonl" --log "$work/log.txt" \
    >"$work/out.log" 2>&1 &
  local pid=$! t0
  t0=$(date +%s)
  sample_rss "$pid" "$t0" &
  local sampler=$!
  wait "$pid"
  local rc=$?
  wait "$sampler"
  elapsed=$((${elapsed:-0} + $(date +%s) - t0))
  cat "$work/log.txt" >>"$out/log.txt"
  cat "$work/trace.jsonl" >>"$out/trace.jsonl"
  return $rc
}

rm -rf "$out/data"
if [ "$kind" = guided ]; then
  guided_script >"$out/play.txt"
  run_game "$out/play.txt" || { echo "FAIL: the game ended with code $? (log $out/log.txt)"; status=1; }
else
  end=$(($(date +%s) + minutes * 60))
  while [ "$(date +%s)" -lt "$end" ]; do
    random_script "$seed" $((end - $(date +%s))) >"$out/play.txt"
    run_game "$out/play.txt" || { echo "FAIL: seed $seed: the game ended with code $? (log $out/log.txt)"; status=1; break; }
    grep -q '"ev":"quit"' "$work/trace.jsonl" && [ "$(date +%s)" -lt "$end" ] && echo "seed $seed: the game quit by itself; next seed"
    seed=$((seed + 1))
  done
fi

python3 - "$out" "$kind" "$laps" <<'PY' || status=1
import json, statistics, sys
out, kind, laps = sys.argv[1], sys.argv[2], int(sys.argv[3])
rss = [tuple(map(int, l.split())) for l in open(f"{out}/rss.tsv") if l.strip()]
log = open(f"{out}/log.txt", errors="replace").read().splitlines()
warn = [l for l in log if "[warn]" in l]
err = [l for l in log if "[error]" in l]
events = [json.loads(l) for l in open(f"{out}/trace.jsonl")]
endings = sum(1 for e in events if e["ev"] == "scene" and e["n"] == 15)
photos = sum(1 for e in events if e["ev"] == "toast" and str(e.get("text", "")).startswith("File saved!"))
if rss:
    # The last seconds are the game shutting down, its memory going back.
    kb = [k for _, k in rss[:-3]] if len(rss) > 6 else [k for _, k in rss]
    start = next((k for t, k in rss if t >= 30), kb[0]) if rss[-1][0] >= 60 else kb[0]
    third = len(kb) // 3
    plateau = statistics.median(kb[third:2 * third]) if third else kb[-1]
    mib = lambda k: f"{k / 1024:.1f} MiB"
    print(f"{kind}: {rss[-1][0]} s, RSS start {mib(start)}, plateau {mib(plateau)}, end {mib(kb[-1])}, "
          f"highest {mib(max(kb))}, end vs start {100 * (kb[-1] - start) / start:+.1f} %")
print(f"{kind}: {endings} endings, {photos} photos saved, {len(warn)} warnings, {len(err)} errors in the log")
for l in (warn + err)[:10]:
    print("  " + l)
ok = not err
if kind == "guided" and endings != 4 * laps:
    print(f"FAIL: {endings} endings, wanted {4 * laps}")
    ok = False
sys.exit(0 if ok else 1)
PY
exit $status
