#!/usr/bin/env bash
# Load figures for pomi-server on loopback only: version-check requests per second (wrk),
# then the server's RSS after storing POMI_LOGS (default 100000) ad logs.
# Usage: bench/server_load.sh [BUILD_DIR]   (needs wrk: apt-get install -y wrk)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
bin="$build/bin/pomi-server"
command -v wrk >/dev/null || { echo "wrk is not installed (apt-get install -y wrk)" >&2; exit 2; }
[ -x "$bin" ] || { echo "no $bin; build target pomi-server first" >&2; exit 2; }
duration="${POMI_DURATION:-10s}"
logs="${POMI_LOGS:-100000}"
work="$(mktemp -d)"
"$bin" --port 0 --config "$root/server/config/default.json" --db "$work/bench.sqlite" \
  --static "$build/server-static" >"$work/out" 2>/dev/null &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
url=""
for _ in $(seq 1 100); do
  url=$(sed -n 's/^listening on //p' "$work/out")
  [ -n "$url" ] && break
  sleep 0.05
done
case "$url" in http://127.0.0.1:*) ;; *) echo "server did not start on loopback" >&2; exit 1 ;; esac

echo "== version check: wrk -t2 -c32 -d$duration against $url"
wrk -t2 -c32 -d"$duration" --timeout 5s -s "$root/bench/server_verchk.lua" "$url"

echo "== storing $logs ad logs (wrk -t2 -c16; each thread stops after its share)"
# wrk sleeps out its whole -d even when the threads stop early, so time the run by the stored count.
POMI_LOGS="$logs" POMI_THREADS=2 wrk -t2 -c16 -d120s --timeout 5s -s "$root/bench/server_adlog.lua" "$url" \
  >"$work/wrk-adlog" 2>&1 &
wrk_pid=$!
start=$(date +%s.%N)
for _ in $(seq 1 1200); do
  n=$(sqlite3 "$work/bench.sqlite" "PRAGMA busy_timeout=1000; SELECT count(*) FROM ad_logs" 2>/dev/null | tail -1)
  [ "${n:-0}" -ge "$logs" ] && break
  sleep 0.1
done
end=$(date +%s.%N)
kill $wrk_pid 2>/dev/null; wait $wrk_pid 2>/dev/null || true
awk -v s="$start" -v e="$end" -v n="$logs" 'BEGIN { printf "stored %d logs in %.1f s: %.0f logs/s\n", n, e - s, n / (e - s) }'
stored=$(sqlite3 "$work/bench.sqlite" "PRAGMA busy_timeout=1000; SELECT count(*) FROM ad_logs" | tail -1)
rss=$(awk '/^VmRSS/ {print $2, $3}' /proc/$pid/status)
hwm=$(awk '/^VmHWM/ {print $2, $3}' /proc/$pid/status)
echo "stored ad logs: $stored"
echo "server RSS: $rss (peak $hwm)"
