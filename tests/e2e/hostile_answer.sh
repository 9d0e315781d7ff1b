#!/usr/bin/env bash
# A careless or hostile publisher server, and a relative data folder: the version-check answer names file
# and script links, sends its lists as PHP-style objects and its numbers with line breaks, a 4096 x 4096
# transparent banner and exit icon, and the cache holds a picture that does not decode. Two starts, each from
# the title to the first scene of a snack card: nothing is opened, nothing outside the data folder is read,
# every fault is logged once, and the second start finds the banner in its cache.
# Usage: hostile_answer.sh <bin dir> <source dir>   (POMI_E2E_SHOTS=DIR keeps the screenshots)
set -uo pipefail
bin="$1"
src="$2"
source "$(dirname "$0")/lib/common.sh"
command -v python3 >/dev/null 2>&1 || fail "python3 is needed to write the hostile pictures and read the trace"
shots="${POMI_E2E_SHOTS:-$work}"
mkdir -p "$shots"

cp -r "$bin/../server-static" "$work/static"
chmod -R u+w "$work/static"
python3 - "$work" <<'PY' || fail "could not write the hostile answer"
import json, struct, sys, zlib
work = sys.argv[1]

def png(w, h):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = (b"\0" + b"\0" * (4 * w)) * h  # fully transparent
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))

huge = png(4096, 4096)
for name in ("housead/huge.png", "exit/huge.png"):
    open(f"{work}/static/upload/{name}", "wb").write(huge)

result = {
    "version": "1.2",
    "ios_url": "file:///etc/passwd",
    "more_url": "javascript:alert(1)",
    "housead_path": "/upload/housead/",
    "housead_time": "10\n",
    "housealert_prob": "1\r\n",
    # A PHP array that lost rows to a filter arrives as an object.
    "housead_list": {"3": {"code": "M0091", "url": "javascript:alert(document.cookie)", "img": "huge.png",
                           "title": "포미 베이커리", "title_e": "Pomi Bakery", "score": "1\n"}},
    "full_banner_prob": "0.5\n",
    "banner_pos": "B",
    "admob_exit_house": {
        "0": {"thumbnail": "upload/exit/huge.png", "code": "M0093", "url": "file:///etc/passwd"},
        "2": "not a row",
        "5": {"thumbnail": "file:///etc/passwd", "code": "M0095", "url": "intent://x#Intent;end"},
        "9": {"thumbnail": "/upload/exit/icon_train.png", "code": "M0102", "url": "data:text/html,hello"},
    },
    "admob_full_score": "1\n",
    "tnk_full_score": "0\r\n",
    "normal_adfree": "false",
    "install_applist": {"0": {"package_name": "air.com.oru.PomiBakery", "install_reward": "Y", "run_reward": "Y",
                              "enActiveYN": "Y", "img_portrait": "bakery_install_ko.png",
                              "img_portrait_en": "bakery_install_en.png", "img_run_portrait": "bakery_run_ko.png",
                              "img_run_portrait_en": "bakery_run_en.png"}},
    "install_rewardlist": {"x": "not a list"},
    "install_click": "FALSE",
}
json.dump({"result": result}, open(f"{work}/hostile.json", "w"), ensure_ascii=False)
PY

# A small server of its own: the bundled one refuses to serve such a config.
cat >"$work/server.py" <<'PY'
import http.server, os, sys
work = sys.argv[1]
answer = open(os.path.join(work, "hostile.json"), "rb").read()

class Handler(http.server.BaseHTTPRequestHandler):
    def send(self, status, body, kind="application/json"):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length") or 0))
        path = self.path.split("?")[0]
        if path == "/minigame/game_action6.php":
            self.send(200, answer)
        else:
            self.send(200, b'{"result": {}}')

    def do_GET(self):
        path = self.path.split("?")[0]
        if path == "/minigame/house_icon_log.php":
            return self.send(200, b'{"result": {}}')
        file = os.path.realpath(os.path.join(work, "static", path.lstrip("/")))
        if file.startswith(os.path.join(work, "static") + os.sep) and os.path.isfile(file):
            return self.send(200, open(file, "rb").read(), "image/png")
        self.send(404, b'{"error": "no such file"}')

    def log_message(self, *args):
        pass

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(f"listening on http://127.0.0.1:{server.server_address[1]}", flush=True)
server.serve_forever()
PY
python3 "$work/server.py" "$work" >"$work/server.log" 2>&1 &
server_pid=$!
url=""
for _ in $(seq 1 100); do
  url=$(head -n 1 "$work/server.log" 2>/dev/null | sed -n 's/^listening on //p')
  [ -n "$url" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.05
done
[ -n "$url" ] || fail "the test server did not start: $(cat "$work/server.log")"

# The data folder is named relative to the working folder, as a tester types it. The house banner's cache
# already holds a broken copy of the picture the server names, and the offer's cache a broken picture.
cd "$work" || fail "no work folder"
mkdir -p "data/sdcard/Android/data/com.oru.housead/.img"
printf '\x89PNG\r\n\x1a\nbroken' >"data/sdcard/Android/data/com.oru.housead/.img/huge.png"
printf 'not a picture' >"data/com.oru.adoru.bakery_install_en.png"

# Back opens the exit pop-up over the title: a tap on each of the four icon places, then Cancel (its hit area
# must not be covered by a huge icon). A tap on the banner's strip, then the title starts the game and card
# 0 (popcorn) opens its first scene.
cat >"$work/play.txt" <<SCRIPT
waitfor 600 screen id=intro
wait 2.3
screenshot $shots/hostile-title.png
key back
wait 0.5
screenshot $shots/hostile-exit.png
tap 81 132
tap 187 132
tap 293 132
tap 399 132
wait 0.3
tap 390 680
wait 0.3
tap 40 40
tap 400 40
wait 0.3
tap 240 400
waitfor 600 scene n=0
wait 0.5
tap 240 110
wait 1
screenshot $shots/hostile-scene.png
quit
SCRIPT


for run in 1 2; do
  trace="$work/trace$run.jsonl"
  "$bin/pomi-kitchen" --headless --seed 7 --ad-fill 0 --locale en-US --server "$url" --data-dir data \
    --script "$work/play.txt" --trace "$trace" --log "$work/log$run.txt" >"$work/out.log" 2>&1
  rc=$?
  [ "$rc" -eq 0 ] || fail "run $run: exit code $rc"
  python3 - "$trace" "$work/log$run.txt" "$run" "$work" <<'PY' || fail "run $run: trace checks"
import json, os, sys
trace_path, log_path, run, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
events = [json.loads(line) for line in open(trace_path, encoding="utf-8")]
log = open(log_path, encoding="utf-8").read().splitlines()
problems = []
def check(ok, what):
    if not ok:
        problems.append(what)

of = lambda ev: [e for e in events if e["ev"] == ev]
scenes = [e["n"] for e in of("scene")]
check(scenes == [0, 1], f"scenes {scenes}, wanted the title to popcorn's first scene [0, 1]")
check(not [p for p in of("popup") if p["code"] != "exit"], f"pop-ups {of('popup')}")
check(not of("url"), f"links opened: {of('url')}")
for e in of("http"):
    check(e["url"].startswith("http://127.0.0.1:"), f"a request off the server: {e['url']}")
data = os.path.join(work, "data")
for e in of("file"):
    path = e["path"]
    check(path.startswith("/sdcard/") or path.startswith(data + "/"), f"a file outside the data folder: {e}")
cache = "/sdcard/Android/data/com.oru.housead/.img/huge.png"
offer = os.path.join(data, "com.oru.adoru.bakery_install_en.png")
ops = [(e["op"], e["path"]) for e in of("file") if e["path"] in (cache, offer)]
# The huge banner's decoding takes what it takes (seconds on a slow machine): the copy is written when it
# ends, if the play lasts that long; the second start then reads it, else it fetches the banner again.
flag = os.path.join(work, "banner-cached")
banner_fetches = [e for e in of("http") if e["url"].endswith("/upload/housead/huge.png")]
if run == 1:
    check(ops[:2] == [("read", cache), ("delete", cache)], f"the broken banner copy was not read and deleted: {ops}")
    check(("delete", offer) in ops and ("write", offer) in ops, f"the broken offer picture was not replaced: {ops}")
    check(len(banner_fetches) == 1, f"banner fetched {len(banner_fetches)} times")
    if ("write", cache) in ops:
        open(flag, "w").close()
elif os.path.exists(flag):
    check(ops[:1] == [("read", cache)] and ("write", cache) not in ops and ("delete", cache) not in ops,
          f"the second start did not find the banner in its cache: {ops}")
    check(not banner_fetches, f"banner fetched {len(banner_fetches)} times from a full cache")
else:
    check(len(banner_fetches) == 1, f"banner fetched {len(banner_fetches)} times")

def once(text):
    n = sum(text in line for line in log)
    check(n == 1, f"'{text}' logged {n} times, wanted once")
if run == 1:
    once("huge.png is unusable")
    once("com.oru.adoru.bakery_install_en.png is unusable")
once("result.install_rewardlist")
once("banner picture http")  # shrunk to fit its place
once("gets no icon")          # the row that is not an object
once("icon file:///etc/passwd is not on an http or https server")
once("url refused, only http, https and market links are opened: file:///etc/passwd")  # the first icon
once("url refused, only http, https and market links are opened: data:text/html,hello")
check(not any("http: GET" in line for line in log), "a request failed")
check(not any("conn_err" in line for line in log), "the check failed")
for line in log:
    check("version check: result.housead_time" not in line and "version check: result.housealert_prob" not in line,
          f"a number with a line break was not read: {line}")
    check("[AdMgr]" not in line, f"an ad setting was not read: {line}")
if problems:
    print("\n".join(problems))
    sys.exit(1)
PY
done
for png in hostile-title hostile-exit hostile-scene; do
  [ -s "$shots/$png.png" ] || fail "no $png screenshot"
done
echo "ok"
