#!/usr/bin/env bash
# Runs the game from BIN_DIR; starts the bundled server first when it is built and stops it afterwards.
set -uo pipefail
bin="$1"; shift
root="$(cd "$(dirname "$0")/.." && pwd)"
server_args=()
if [ -x "$bin/pomi-server" ]; then
  state="${XDG_STATE_HOME:-$HOME/.local/state}/pomi-kitchen"
  mkdir -p "$state"
  log="$state/server.log"
  "$bin/pomi-server" --port 0 --config "$root/server/config/default.json" \
      --db "$state/server.sqlite" --static "$bin/../server-static" >"$log" 2>&1 &
  server_pid=$!
  trap 'kill $server_pid 2>/dev/null; wait $server_pid 2>/dev/null' EXIT
  url=""
  for _ in $(seq 1 100); do
    url=$(head -n 1 "$log" 2>/dev/null | sed -n 's/^listening on //p')
    [ -n "$url" ] && break
    kill -0 $server_pid 2>/dev/null || break
    sleep 0.05
  done
  if [ -n "$url" ]; then
    server_args=(--server "$url")
  else
    echo "pomi-server did not start (see $log); playing without it" >&2
  fi
fi
"$bin/pomi-kitchen" "${server_args[@]}" "$@"
