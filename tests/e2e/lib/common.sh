# Sourced by the end-to-end scripts once `bin` and `src` are set: a work folder removed at exit, `fail`, and
# `start_server [options…]`, which starts the bundled pomi-server on a free loopback port and sets `url`
# (or, with E2E_SERVER set, uses the server at that URL instead).
work="$(mktemp -d)"
server_pid=""
e2e_cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap e2e_cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$work/out.log" ] && tail -n 20 "$work/out.log" | sed 's/^/  | /'; exit 1; }
start_server() {
  if [ -n "${E2E_SERVER:-}" ]; then
    url="$E2E_SERVER"
    return
  fi
  "$bin/pomi-server" --port 0 --config "$src/server/config/default.json" --db "$work/server.sqlite" \
    --static "$bin/../server-static" "$@" >"$work/server.log" 2>&1 &
  server_pid=$!
  url=""
  for _ in $(seq 1 600); do  # up to 30 s: a loaded machine under the sanitizers is slow to start it
    url=$(head -n 1 "$work/server.log" 2>/dev/null | sed -n 's/^listening on //p')
    [ -n "$url" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$url" ] || fail "pomi-server did not start: $(cat "$work/server.log")"
}
