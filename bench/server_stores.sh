#!/usr/bin/env bash
# Load figures of pomi-server on its two stores, side by side, on loopback only: version checks, ad-log
# writes and rank uploads per second with p50/p99 latency (wrk), for SQLite with one server, PostgreSQL with
# one server, and PostgreSQL with three servers behind HAProxy (balancing each request, then each
# connection). The PostgreSQL cluster keeps its durable
# defaults (fsync on). "cpu" is the cores the serving side used during the run (servers, HAProxy and
# PostgreSQL, from /proc), so "per core" compares setups that use different numbers of cores.
# Usage: bench/server_stores.sh [BUILD_DIR]   (needs wrk, haproxy, PostgreSQL's server)
# POMI_DURATION (default 5s) per run; POMI_WRK (default "-t4 -c64") the client's threads and connections.
# POMI_CLIENT_CPUS / POMI_SERVE_CPUS (taskset lists, e.g. 11 and 12-14) keep wrk apart from the serving side,
# so every setup's servers, HAProxy and PostgreSQL share the same cores. POMI_INSTANCE_CPUS (e.g. "12 13 14")
# pins each server of a setup to a core of its own instead, as if each instance had a machine of one core;
# PostgreSQL and HAProxy stay on POMI_SERVE_CPUS.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
bin="$build/bin/pomi-server"
for tool in wrk haproxy; do command -v $tool >/dev/null || { echo "$tool is not installed" >&2; exit 2; }; done
[ -x "$bin" ] || { echo "no $bin; build target pomi-server first" >&2; exit 2; }
duration="${POMI_DURATION:-5s}"
read -r -a client <<<"${POMI_WRK:--t4 -c64}"
on_client=() on_serve=()
[ -n "${POMI_CLIENT_CPUS:-}" ] && on_client=(taskset -c "$POMI_CLIENT_CPUS")
[ -n "${POMI_SERVE_CPUS:-}" ] && on_serve=(taskset -c "$POMI_SERVE_CPUS")
read -r -a instance_cpus <<<"${POMI_INSTANCE_CPUS:-}"
work="$(mktemp -d)"
cluster="$work/cluster"
pids=()
proxy=""
cleanup() {
  set +e  # a killed server's wait fails; the cluster must still be stopped
  [ -n "$proxy" ] && { kill "$proxy" 2>/dev/null; wait "$proxy" 2>/dev/null; }
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  bash "$root/tests/server/pg_cluster.sh" stop "$cluster"
  rm -rf "$work"
}
trap cleanup EXIT
POMI_PG_DURABLE=1 POMI_PG_SHARED_BUFFERS=256MB "${on_serve[@]}" bash "$root/tests/server/pg_cluster.sh" start "$cluster" >/dev/null
socket="$(sed -n 's/^socket=//p' "$cluster")"
[ -n "$socket" ] || { cat "$cluster"; exit 1; }
admin="postgresql:///postgres?host=$socket&user=pomi"
ticks=$(getconf CLK_TCK)

# start_server DB [PORT]: sets `url` and appends the pid to `pids`.
start_server() {
  local log="$work/server-${#pids[@]}" on=("${on_serve[@]}")
  [ ${#instance_cpus[@]} -gt 0 ] && on=(taskset -c "${instance_cpus[$((${#pids[@]} % ${#instance_cpus[@]}))]}")
  "${on[@]}" "$bin" --port "${2:-0}" --config "$root/server/config/default.json" --db "$1" >"$log.out" 2>/dev/null &
  pids+=($!)
  url=""
  for _ in $(seq 1 100); do
    url=$(sed -n 's/^listening on //p' "$log.out")
    [ -n "$url" ] && break
    sleep 0.05
  done
  case "$url" in http://127.0.0.1:*) ;; *) echo "server did not start on loopback" >&2; exit 1 ;; esac
}
# CPU ticks so far of the servers, HAProxy and every PostgreSQL process: "S H P". A process's ticks count
# its children that ended (PostgreSQL's backends and workers come and go under the postmaster).
ticks_of() {
  local total=0
  for p in "$@"; do
    [ -r "/proc/$p/stat" ] || continue
    total=$((total + $(awk '{print $14 + $15 + $16 + $17}' "/proc/$p/stat" 2>/dev/null || echo 0)))
  done
  echo $total
}
serving_ticks() {
  local pg
  # This cluster's postmaster and its processes only: other clusters may run on the machine.
  mapfile -t pg < <(head -n 1 "$socket/data/postmaster.pid"; pgrep -P "$(head -n 1 "$socket/data/postmaster.pid")")
  echo "$(ticks_of "${pids[@]}") $(ticks_of $proxy) $(ticks_of "${pg[@]}")"
}
# run SETUP KIND SCRIPT: one wrk run against $url, one line of figures.
run() {
  local setup="$1" kind="$2" script="$3" before after start end
  before=$(serving_ticks)
  start=$(date +%s.%N)
  "${on_client[@]}" wrk "${client[@]}" -d"$duration" --timeout 5s --latency -s "$root/bench/$script" "$url" >"$work/wrk" 2>&1
  end=$(date +%s.%N)
  after=$(serving_ticks)
  awk -v setup="$setup" -v kind="$kind" -v before="$before" -v after="$after" -v hz="$ticks" -v s="$start" -v e="$end" '
    function ms(v) { if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0; if (v ~ /s$/) return v * 1000; return v }
    /^ +50%/ { p50 = ms($2) } /^ +99%/ { p99 = ms($2) } /^Requests\/sec/ { rate = $2 }
    /Non-2xx/ { bad = $NF }
    END {
      split(before, b, " "); split(after, a, " ")
      for (i = 1; i <= 3; i++) c[i] = (a[i] - b[i]) / hz / (e - s)
      cores = c[1] + c[2] + c[3]
      printf "%-24s %-7s %7.0f/s  p50 %6.2f ms  p99 %7.2f ms  cores %5.2f (server %4.2f, haproxy %4.2f, postgres %4.2f)  %6.0f/s per core%s\n",
        setup, kind, rate, p50, p99, cores, c[1], c[2], c[3], (cores > 0 ? rate / cores : 0), (bad ? "  (" bad " non-2xx)" : "") }' "$work/wrk"
}
figures() {  # figures SETUP
  run "$1" verchk server_verchk.lua
  run "$1" adlog store_adlog.lua
  run "$1" rank store_rank.lua
}
stop_all() {
  [ -n "$proxy" ] && { kill "$proxy"; wait "$proxy" 2>/dev/null || true; proxy=""; }
  for p in "${pids[@]}"; do kill "$p"; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  pids=()
}

echo "wrk ${client[*]} -d$duration on cores ${POMI_CLIENT_CPUS:-$(nproc)}, serving side on ${POMI_SERVE_CPUS:-the same}"
start_server "$work/bench.sqlite"
figures "SQLite x1"
stop_all

psql -qX "$admin" -c "CREATE DATABASE bench1" -c "CREATE DATABASE bench3"
start_server "postgresql:///bench1?host=$socket&user=pomi"
figures "PostgreSQL x1"
stop_all

ports=()
for _ in 1 2 3; do
  start_server "postgresql:///bench3?host=$socket&user=pomi"
  ports+=("${url##*:}")
done
front=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
url="http://127.0.0.1:$front"
# balance MODE: HAProxy in front of the three servers, "http" (each request balanced) or "tcp" (each connection).
balance() {
  [ -n "$proxy" ] && { kill "$proxy"; wait "$proxy" 2>/dev/null || true; proxy=""; }
  cat >"$work/haproxy.cfg" <<CFG
global
  maxconn 4000
  nbthread 4
defaults
  mode $1
  timeout connect 1s
  timeout client 10s
  timeout server 10s
frontend game
  bind 127.0.0.1:$front
  default_backend pomi
backend pomi
  balance roundrobin
  # A third of a server's 96 worker threads (one per open connection): HAProxy's idle connections, not
  # counted against maxconn, take threads too.
  default-server maxconn 32
  server s1 127.0.0.1:${ports[0]}
  server s2 127.0.0.1:${ports[1]}
  server s3 127.0.0.1:${ports[2]}
CFG
  "${on_serve[@]}" haproxy -db -f "$work/haproxy.cfg" >"$work/haproxy.log" 2>&1 &
  proxy=$!
  sleep 0.3
}
balance http
figures "PostgreSQL x3 + HAProxy"
balance tcp
figures "PostgreSQL x3 + HAProxy tcp"
