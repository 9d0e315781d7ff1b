#!/usr/bin/env bash
# Headless scripted run: exit codes, a trace of valid JSON Lines, a dump of valid JSON,
# and clear failures for a bad command line and a bad script.
# Usage: headless_dump.sh <bin dir> <source dir>
set -uo pipefail
bin="$1"
game="$bin/pomi-kitchen"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/out.log" ] && sed 's/^/  | /' "$work/out.log"; exit 1; }

# A JSON checker when one is installed; the grep checks below hold either way.
json_ok() {
  if command -v jq >/dev/null 2>&1; then jq -e . "$1" >/dev/null 2>&1
  elif command -v python3 >/dev/null 2>&1; then python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$1" 2>/dev/null
  else return 0; fi
}

cat > "$work/play.txt" <<SCRIPT
# one second on the title, then look at the tree
wait 1
dump $work/dump.json
screenshot $work/shot.png
quit
SCRIPT

"$game" --headless --fast --seed 7 --data-dir "$work/data" \
  --script "$work/play.txt" --trace "$work/trace.jsonl" --log "$work/log.txt" >"$work/out.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc after quit"

# Trace: every line one object starting with the time and the event name; the run ends with quit.
[ -s "$work/trace.jsonl" ] || fail "no trace written"
bad=$(grep -cvE '^\{"t":[0-9.eE+-]+,"ev":"[A-Za-z_]+"(,.*)?\}$' "$work/trace.jsonl")
[ "$bad" -eq 0 ] || fail "$bad trace lines are not {\"t\":…,\"ev\":…} objects: $(grep -vE '^\{"t":' "$work/trace.jsonl" | head -3)"
tail -n 1 "$work/trace.jsonl" | grep -qE '^\{"t":1(\.0)?,"ev":"quit"\}$' || fail "last trace line is not quit at t=1: $(tail -n 1 "$work/trace.jsonl")"
n=0
while IFS= read -r line; do
  n=$((n + 1))
  printf '%s\n' "$line" >"$work/line.json"
  json_ok "$work/line.json" || fail "trace line $n is not valid JSON: $line"
done <"$work/trace.jsonl"

# Dump: one JSON document with both stages.
[ -s "$work/dump.json" ] || fail "no dump written"
json_ok "$work/dump.json" || fail "dump is not valid JSON"
head -c 1 "$work/dump.json" | grep -q '{' || fail "dump does not start with an object"
for key in '"stage"' '"overlay"' '"class": "Stage"' '"children"' '"bounds"' '"stageWidth": 480'; do
  grep -qF "$key" "$work/dump.json" || fail "dump lacks $key"
done

# Screenshot: a PNG of the whole 480 x 800 screen (signature, then IHDR width and height).
[ -s "$work/shot.png" ] || fail "no screenshot written"
header=$(od -An -tx1 -N24 "$work/shot.png" | tr -d ' \n')
[ "${header:0:16}" = "89504e470d0a1a0a" ] || fail "screenshot is not a PNG"
[ "${header:32:16}" = "000001e000000320" ] || fail "screenshot is not 480 x 800: ${header:32:16}"

# The log file gets the same lines as stderr.
grep -q "first frame after" "$work/log.txt" || fail "log file lacks the start-up line"

# A headless script that ends without quit still ends the run, cleanly.
printf 'frames 3\n' >"$work/short.txt"
"$game" --headless --fast --data-dir "$work/data" --script "$work/short.txt" --trace "$work/short.jsonl" >"$work/out.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc after a script without quit"
tail -n 1 "$work/short.jsonl" | grep -q '"ev":"quit"' || fail "no quit traced after a script without quit"

# A bad script stops before anything runs, naming the line.
printf 'wait 1\ntap 10\nquit\n' >"$work/bad.txt"
"$game" --headless --fast --data-dir "$work/data" --script "$work/bad.txt" --trace "$work/bad.jsonl" >"$work/out.log" 2>&1
rc=$?
[ "$rc" -ne 0 ] || fail "a bad script exited 0"
grep -q "bad.txt:2: 'tap' takes 2 arguments" "$work/out.log" || fail "bad script message does not name line 2"
[ ! -s "$work/bad.jsonl" ] || fail "a bad script still ran"

# A bad command line is an error with a message; --help and --version are not.
"$game" --no-such-flag >"$work/out.log" 2>&1 && fail "an unknown flag exited 0"
grep -q "unknown option '--no-such-flag'" "$work/out.log" || fail "unknown flag message missing"
"$game" --help >"$work/out.log" 2>&1 || fail "--help exited non-zero"
grep -q -- "--script FILE" "$work/out.log" || fail "--help does not describe --script"
"$game" --version >"$work/out.log" 2>&1 || fail "--version exited non-zero"
grep -qE '^pomi-kitchen [0-9]' "$work/out.log" || fail "--version printed: $(cat "$work/out.log")"

echo "ok"
