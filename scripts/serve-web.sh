#!/usr/bin/env bash
# Serves the built web page (build-web/page) and the publisher's endpoints from one bundled pomi-server, and
# prints the address to open. POMI_WEB_HOST=0.0.0.0 lets a phone on the same network reach it;
# POMI_WEB_PORT picks the port (default 18088).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
host=${POMI_WEB_HOST:-127.0.0.1}
port=${POMI_WEB_PORT:-18088}
state="${XDG_STATE_HOME:-$HOME/.local/state}/pomi-kitchen"
mkdir -p "$state"
log="$state/server-web.log"
"$root/build/bin/pomi-server" --host "$host" --port "$port" --config "$root/server/config/default.json" \
    --db "$state/server.sqlite" --static "$root/build/server-static" --page "$root/build-web/page" >"$log" 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null; wait $server_pid 2>/dev/null' EXIT INT TERM
url=""
for _ in $(seq 1 100); do
  url=$(head -n 1 "$log" 2>/dev/null | sed -n 's/^listening on //p')
  [ -n "$url" ] && break
  kill -0 $server_pid 2>/dev/null || break
  sleep 0.05
done
if [ -z "$url" ]; then
  echo "pomi-server did not start (see $log)" >&2
  exit 1
fi
if [ "$host" = 0.0.0.0 ]; then
  for ip in $(hostname -I 2>/dev/null); do echo "Open http://$ip:${url##*:}/play/ on a phone on this network"; done
fi
echo "Open ${url/0.0.0.0/127.0.0.1}/play/ in a browser (Ctrl-C stops the server)"
wait $server_pid
