#!/usr/bin/env bash
# Three pomi-server processes on one PostgreSQL database behind HAProxy, all on loopback. A bounded load run
# of version checks, rank uploads and ad logs goes through the balancer while one server is killed and
# started again: every write answered "ok" must be in the database, none twice, and the restarted server
# must take requests again. Then the popcorn play-through runs against the balancer, unchanged.
# Uses the test cluster POMI_TEST_PG names (ctest's fixture), or starts its own.
# Usage: server_balanced.sh <bin dir> <source dir>; exits 77 (skipped) only when PostgreSQL is not installed.
set -uo pipefail
bin="$1"
src="$2"
source "$(dirname "$0")/lib/common.sh"
pids=()
cluster=""
proxy=""
balanced_cleanup() {
  # The balancer first: the servers' stop then has no kept-alive connection to wait out.
  [ -n "$proxy" ] && { kill "$proxy" 2>/dev/null; wait "$proxy" 2>/dev/null; }
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  [ -n "$cluster" ] && bash "$src/tests/server/pg_cluster.sh" stop "$cluster"
  e2e_cleanup
}
trap balanced_cleanup EXIT

info="${POMI_TEST_PG:-}"
if [ -z "$info" ]; then
  cluster="$work/cluster"
  info="$cluster"
  bash "$src/tests/server/pg_cluster.sh" start "$cluster" >/dev/null || fail "cannot start a PostgreSQL cluster"
fi
socket="$(sed -n 's/^socket=//p' "$info" 2>/dev/null)"
if [ -z "$socket" ]; then
  echo "SKIPPED: no PostgreSQL: $(cat "$info" 2>/dev/null || echo "$info missing")"
  exit 77
fi
command -v haproxy >/dev/null || fail "haproxy is not installed (scripts/deps.sh installs it)"
command -v psql >/dev/null || fail "psql is not installed (package postgresql-client)"
db="pomi_balanced_$$"
admin="postgresql:///postgres?host=$socket&user=pomi"
uri="postgresql:///$db?host=$socket&user=pomi"
psql -qX "$admin" -c "CREATE DATABASE $db" || fail "cannot create database $db"
drop_db() { psql -qX "$admin" -c "DROP DATABASE IF EXISTS $db WITH (FORCE)" >/dev/null 2>&1; }
trap 'drop_db; balanced_cleanup' EXIT
sql() { psql -qXAt "$uri" -c "$1"; }

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# start_instance N PORT: server N on PORT (0: any), its log in $work/server-N.log; sets port[N], pid[N].
declare -a port pid
start_instance() {
  local n="$1" p="$2" log="$work/server-$1.log"
  "$bin/pomi-server" --port "$p" --config "$src/server/config/default.json" --db "$uri" \
    --static "$bin/../server-static" --threads 8 >"$log.out" 2>>"$log" &
  pid[$n]=$!
  pids+=("${pid[$n]}")
  local u=""
  for _ in $(seq 1 100); do
    u=$(sed -n 's/^listening on //p' "$log.out")
    [ -n "$u" ] && break
    kill -0 "${pid[$n]}" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$u" ] || fail "server $n did not start: $(cat "$log")"
  port[$n]="${u##*:}"
}
for n in 1 2 3; do start_instance "$n" 0; done

front="$(free_port)"
cat >"$work/haproxy.cfg" <<CFG
global
  maxconn 1000
defaults
  mode http
  timeout connect 1s
  timeout client 10s
  timeout server 10s
  retries 2
  option redispatch
frontend game
  bind 127.0.0.1:$front
  default_backend pomi
backend pomi
  balance roundrobin
  option httpchk
  http-check send meth POST uri /minigame/game_action6.php hdr Content-Type application/x-www-form-urlencoded body "myObject=%7B%22info%22%3A%7B%22gid%22%3A%22check%22%2C%22flag%22%3A%22verchk%22%7D%7D"
  timeout check 2s
  default-server check inter 200ms fall 2 rise 1 maxconn 8
  server s1 127.0.0.1:${port[1]}
  server s2 127.0.0.1:${port[2]}
  server s3 127.0.0.1:${port[3]}
CFG
haproxy -c -q -f "$work/haproxy.cfg" || fail "haproxy refuses its config"
haproxy -db -f "$work/haproxy.cfg" >"$work/haproxy.log" 2>&1 &
proxy=$!
balancer="http://127.0.0.1:$front"
for _ in $(seq 1 100); do
  curl -sf -o /dev/null -d 'myObject={"info":{"gid":"M0087","flag":"verchk"}}' "$balancer/minigame/game_action6.php" && break
  sleep 0.05
done

# Load for 3 s; server 2 dies (SIGKILL, no clean stop) at 1 s and is back on its port at 1.8 s.
"$bin/pomi-load" --url "$balancer" --seconds 3 --connections 6 --tag run --written "$work/written" >"$work/load.txt" &
load=$!
sleep 1
kill -9 "${pid[2]}"
wait "${pid[2]}" 2>/dev/null
killed_at=$(wc -l <"$work/server-2.log")
sleep 0.8
start_instance 2 "${port[2]}"
wait "$load"
cat "$work/load.txt"

# Only the requests cut off by the kill may fail: the balancer must keep the other two serving.
failed=$(awk '{ n += $5 } END { print n + 0 }' "$work/load.txt")
answered=$(awk '{ n += $3 } END { print n + 0 }' "$work/load.txt")
[ "$failed" -le $((answered / 20)) ] || fail "$failed requests failed against $answered answered"
ranks_ok=$(grep -c '^rank ' "$work/written")
logs_ok=$(grep -c '^adlog ' "$work/written")
[ "$ranks_ok" -gt 100 ] && [ "$logs_ok" -gt 100 ] || fail "too few writes answered ok: $ranks_ok ranks, $logs_ok logs"
# Every ok write, looked up in the database: the rank with its score, the ad log exactly once.
awk '$1 == "rank" { print $2 "\t" $3 }' "$work/written" >"$work/ranks.tsv"
awk '$1 == "adlog" { print $2 }' "$work/written" >"$work/logs.txt"
sql "CREATE TABLE ok_ranks (uid text, score double precision); CREATE TABLE ok_logs (uid text)"
psql -qX "$uri" -c "\\copy ok_ranks FROM '$work/ranks.tsv'" -c "\\copy ok_logs FROM '$work/logs.txt'" ||
  fail "cannot load the answered writes"
missing_ranks=$(sql "SELECT count(*) FROM ok_ranks o LEFT JOIN ranks r ON r.gid = 'M0087' AND r.uid = o.uid
                     WHERE r.score IS DISTINCT FROM o.score")
missing_logs=$(sql "SELECT count(*) FROM ok_logs o WHERE NOT EXISTS (SELECT 1 FROM ad_logs a WHERE a.uid = o.uid)")
twice=$(sql "SELECT count(*) FROM (SELECT uid FROM ad_logs GROUP BY uid HAVING count(*) > 1) d")
echo "answered ok: $ranks_ok ranks, $logs_ok ad logs; in the database: ranks $(sql 'SELECT count(*) FROM ranks'), ad logs $(sql 'SELECT count(*) FROM ad_logs')"
[ "$missing_ranks" = 0 ] || fail "$missing_ranks ranks answered ok are not in the database with their score"
[ "$missing_logs" = 0 ] || fail "$missing_logs ad logs answered ok are not in the database"
[ "$twice" = 0 ] || fail "$twice ad logs are in the database twice"
served_after=$(tail -n +"$((killed_at + 1))" "$work/server-2.log" | grep -c '^POST ')
[ "$served_after" -gt 0 ] || fail "the restarted server took no requests"
echo "the restarted server answered $served_after requests"

# The game through the balancer, as against one server (one play: the second is the same on the server's side).
E2E_SERVER="$balancer" E2E_ONE_PLAY=1 OUT="${OUT:-$bin/../e2e/server_balanced}" bash "$src/tests/e2e/popcorn.sh" "$bin" "$src" ||
  fail "the popcorn play-through through the balancer"
echo ok
