#!/usr/bin/env bash
# Query plans and times of the two rank reads at a million players, on SQLite and on PostgreSQL: the top-50
# list and one player's rank (the sum of players per score above theirs). Scores are whole numbers below
# 10,000, as a game's points are; 1,000 players of another game sit beside them.
# Usage: bench/rank_plans.sh [BUILD_DIR]   (needs sqlite3 and PostgreSQL's server; loopback/socket only)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d)"
cluster="$work/cluster"
trap 'set +e; bash "$root/tests/server/pg_cluster.sh" stop "$cluster"; rm -rf "$work"' EXIT
bash "$root/tests/server/pg_cluster.sh" start "$cluster" >/dev/null
socket="$(sed -n 's/^socket=//p' "$cluster")"
[ -n "$socket" ] || { cat "$cluster"; exit 1; }
psql -qX "postgresql:///postgres?host=$socket&user=pomi" -c "CREATE DATABASE plans"
pg="postgresql:///plans?host=$socket&user=pomi"
lite="$work/plans.sqlite"
for db in "$lite" "$pg"; do  # the server creates the schema
  "$build/bin/pomi-server" --port 0 --db "$db" --config "$root/server/config/default.json" >"$work/out" 2>&1 &
  pid=$!
  for _ in $(seq 1 100); do grep -q listening "$work/out" && break; sleep 0.05; done
  kill $pid; wait $pid || true
done

echo "== SQLite: filling"
sqlite3 "$lite" <<'SQL'
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)
INSERT INTO ranks (gid, uid, nick, score) SELECT 'M0087', 'u' || i, 'n', abs(random()) % 10000 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO ranks (gid, uid, nick, score) SELECT 'M0091', 'u' || i, 'n', abs(random()) % 10000 FROM n;
ANALYZE;
SQL
sqlite3 "$lite" <<'SQL'
.timer on
SELECT 'players', count(*), 'scores', (SELECT count(*) FROM rank_counts WHERE gid = 'M0087') FROM ranks WHERE gid = 'M0087';
EXPLAIN QUERY PLAN SELECT rank() OVER (ORDER BY score DESC), nick, score FROM (SELECT nick, score, updated FROM ranks WHERE gid = 'M0087' ORDER BY score DESC, updated LIMIT 50) ORDER BY score DESC, updated;
SELECT count(*) FROM (SELECT rank() OVER (ORDER BY score DESC), nick, score FROM (SELECT nick, score, updated FROM ranks WHERE gid = 'M0087' ORDER BY score DESC, updated LIMIT 50) ORDER BY score DESC, updated);
EXPLAIN QUERY PLAN SELECT 1 + coalesce(sum(players), 0) FROM rank_counts WHERE gid = 'M0087' AND score > 10;
SELECT 1 + coalesce(sum(players), 0) FROM rank_counts WHERE gid = 'M0087' AND score > 10;
SELECT 1 + coalesce(sum(players), 0) FROM rank_counts WHERE gid = 'M0087' AND score > 9000;
SELECT 'the same rank by counting players:', 1 + count(*) FROM ranks WHERE gid = 'M0087' AND score > 10;
SQL

echo "== PostgreSQL: filling"
psql -qX "$pg" <<'SQL'
INSERT INTO ranks (gid, uid, nick, score) SELECT 'M0087', 'u' || i, 'n', floor(random() * 10000) FROM generate_series(1, 1000000) i;
INSERT INTO ranks (gid, uid, nick, score) SELECT 'M0091', 'u' || i, 'n', floor(random() * 10000) FROM generate_series(1, 1000) i;
-- One transaction updated each count a hundred times over; uploads one by one leave no such bloat.
VACUUM FULL rank_counts;
VACUUM ANALYZE;
SQL
psql -X "$pg" <<'SQL'
SELECT count(*) AS players, (SELECT count(*) FROM rank_counts WHERE gid = 'M0087') AS scores FROM ranks WHERE gid = 'M0087';
EXPLAIN (ANALYZE, BUFFERS, COSTS OFF) SELECT rank() OVER (ORDER BY score DESC), nick, score FROM (SELECT nick, score, updated FROM ranks WHERE gid = 'M0087' ORDER BY score DESC, updated LIMIT 50) top ORDER BY score DESC, updated;
EXPLAIN (ANALYZE, BUFFERS, COSTS OFF) SELECT 1 + coalesce(sum(players), 0) FROM rank_counts c WHERE c.gid = 'M0087' AND c.score > 10;
EXPLAIN (ANALYZE, BUFFERS, COSTS OFF) SELECT 1 + coalesce(sum(players), 0) FROM rank_counts c WHERE c.gid = 'M0087' AND c.score > 9000;
EXPLAIN (ANALYZE, COSTS OFF) SELECT 1 + count(*) FROM ranks WHERE gid = 'M0087' AND score > 10;
SQL
