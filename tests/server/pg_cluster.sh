#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests, listening only on a Unix socket in a fresh temporary folder.
#   pg_cluster.sh start FILE   starts one and writes its socket folder to FILE ("socket=DIR"), or, when
#                              PostgreSQL's server is not installed, writes "unavailable: WHY" and succeeds
#   pg_cluster.sh stop FILE    stops the cluster FILE names and removes its folder and FILE
# PostgreSQL refuses to run as root, so as root the cluster runs as user nobody. Connect as user pomi
# (trusted, no password): postgresql:///postgres?host=DIR&user=pomi
set -euo pipefail
action="${1:-}"
file="${2:-}"
[ -n "$action" ] && [ -n "$file" ] || { echo "usage: $0 start|stop FILE" >&2; exit 2; }
file="$(realpath -m "$file")"
cd /  # PostgreSQL's tools, run as nobody, may not be able to enter the caller's folder

socket_of() { sed -n "s/^socket=//p" "$1" 2>/dev/null || true; }

stop() {
  local dir
  dir="$(socket_of "$file")"
  if [ -n "$dir" ] && [ -d "$dir/data" ]; then
    as_owner "$(bindir)/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
  fi
  rm -f "$file"
}

bindir() {
  if command -v initdb >/dev/null 2>&1; then dirname "$(command -v initdb)"; return; fi
  ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1
}

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

case "$action" in
  stop) stop ;;
  start)
    stop  # a cluster left by a run that was cut short
    mkdir -p "$(dirname "$file")"
    bin="$(bindir)"
    if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
      echo "unavailable: PostgreSQL's server is not installed (initdb not found; scripts/deps.sh installs package postgresql)" >"$file"
      cat "$file"
      exit 0
    fi
    dir="$(mktemp -d /tmp/pomi-pg.XXXXXX)"
    [ "$(id -u)" -eq 0 ] && chown nobody "$dir"
    echo "socket=$dir" >"$file"
    # No fsync: a test cluster need not survive a power cut, and syncing costs CI time. POMI_PG_DURABLE=1
    # keeps PostgreSQL's defaults (the load figures).
    sync="-c fsync=off -c full_page_writes=off"
    [ -n "${POMI_PG_DURABLE:-}" ] && sync=""
    as_owner "$bin/initdb" -D "$dir/data" -U pomi --auth=trust -E UTF8 --locale=C --no-sync >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
      -o "-k $dir -c listen_addresses= $sync -c max_connections=400 -c shared_buffers=${POMI_PG_SHARED_BUFFERS:-64MB}" \
      start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    echo "PostgreSQL test cluster on socket folder $dir"
    ;;
  *) echo "usage: $0 start|stop FILE" >&2; exit 2 ;;
esac
