#!/usr/bin/env bash
# libFuzzer targets of every parser of outside input (fuzz/), built in the sanitizer build (clang,
# AddressSanitizer and UBSan: scripts/build.sh asan) into build-asan/fuzz/.
#
#   scripts/fuzz.sh --short              every target for a fixed number of executions from a fixed seed, on
#                                        the seeds and every kept finding (./test runs this); fails on any finding
#   scripts/fuzz.sh [--long] [TARGET...] each target until FUZZ_RUNS executions (10 million) or FUZZ_SECONDS
#                                        (4 hours), FUZZ_JOBS targets at once (all cores); FUZZ_FORK=N gives one
#                                        target N processes. Corpus, findings and log under build/fuzz/TARGET/,
#                                        the table of figures in build/fuzz/summary.txt
#
# A finding is a file build/fuzz/TARGET/crash-* (or leak-, timeout-, oom-): replay it with
# build-asan/fuzz/TARGET FILE, fix the parser, and keep the file in fuzz/corpus/TARGET/ with a test beside
# the parser's tests.
set -euo pipefail
cd "$(dirname "$0")/.."

# name, dictionary, longest input, executions of the short run
TARGETS=(
  "fuzz_amf3 amf3 4096 30000"
  "fuzz_atlas_xml xml 32768 8000"
  "fuzz_particle_config xml 4096 4000"
  "fuzz_picture picture 16384 8000"
  "fuzz_script script 4096 20000"
  "fuzz_form_body json 4096 40000"
  "fuzz_server_handlers json 4096 3000"
  "fuzz_version_answer json 16384 20000"
  "fuzz_rank_answer json 4096 20000"
)

mode=long
if [ "${1:-}" = "--short" ] || [ "${1:-}" = "--long" ]; then
  mode=${1#--}
  shift
fi
wanted=("$@")

names=()
for entry in "${TARGETS[@]}"; do names+=("${entry%% *}"); done
if [ ! -f build-asan/fuzz/fuzz_amf3 ]; then
  bash scripts/build.sh asan >/dev/null
else
  ASAN_OPTIONS=detect_leaks=0 cmake --build build-asan -j "$(nproc)" --target "${names[@]}" >/dev/null
fi
# Our real files, from whichever build made them.
assets=build/assets
[ -d "$assets" ] || assets=build-asan/assets
pictures=build/server-static
[ -d "$pictures" ] || pictures=build-asan/server-static

# Seeds: what fuzz/corpus keeps (hand-made inputs and every finding) and our real files, where built.
stage_seeds() {
  local t=$1 dir=build-asan/fuzz/seeds/$1
  rm -rf "$dir"
  mkdir -p "$dir"
  cp fuzz/corpus/"$t"/* "$dir"/ 2>/dev/null || true
  shopt -s nullglob
  local real=()
  case $t in
    fuzz_atlas_xml) real=("$assets"/Atlas*.xml "$assets"/AdfreeXml.xml "$assets"/StickerSheetXml.xml) ;;
    fuzz_particle_config) real=(assets/particles/*.xml) ;;
    fuzz_version_answer) real=(server/config/*.json) ;;  # the server answers {"result": ...} of its config
    fuzz_picture)
      real=("$assets"/ParticleImg*.png "$assets"/Bgmask_H.png "$assets"/OkBtn*.png "$assets"/PopBg.png
            "$pictures"/upload/exit/*.png) ;;
  esac
  shopt -u nullglob
  local f
  for f in "${real[@]}"; do
    [ ! -f "$f" ] || cp "$f" "$dir"/
  done
}

selected() {
  [ ${#wanted[@]} -eq 0 ] && return 0
  local w
  for w in "${wanted[@]}"; do [ "$w" = "$1" ] && return 0; done
  return 1
}

# Figures of one finished run, from its log and its findings.
figures() {
  local log=$1 dir=$2
  local runs cov last findings
  # -a: logs hold the dictionary's raw bytes. Fork mode prints no stat:: lines and no NEW lines, so the
  # last growth is where the feature count last changed.
  runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1 || true)
  [ -n "$runs" ] || runs=$(grep -ao '^#[0-9]*' "$log" | tail -n 1 | tr -d '#' || true)
  cov=$(grep -ao 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)
  last=$(grep -aE '^#[0-9]+' "$log" | awk '{ for (i = 1; i < NF; i++) if ($i == "ft:") ft = $(i + 1)
                                             if (ft != seen) { seen = ft; at = $1 } } END { print at }' | tr -d ':' || true)
  findings=$(find "$dir" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  echo "${runs:-0} executions, ${cov:-no coverage line}, coverage last grew at ${last:-#0}, $findings finding(s)"
}

failed=0
if [ "$mode" = short ]; then
  # As many targets at a time as there are cores. Without address randomisation a run is the same every time: the fuzzer's
  # comparison tracing otherwise sees different pointers and takes other paths.
  fixed=()
  if setarch "$(uname -m)" -R true 2>/dev/null; then fixed=(setarch "$(uname -m)" -R); fi
  pids=()
  for entry in "${TARGETS[@]}"; do
    read -r t dict len runs <<<"$entry"
    selected "$t" || continue
    stage_seeds "$t"
    out=build-asan/fuzz/short/$t
    rm -rf "$out"
    mkdir -p "$out/corpus"
    (
      rc=0
      "${fixed[@]}" build-asan/fuzz/"$t" -seed=1 -runs="$runs" -max_len="$len" -timeout=20 -rss_limit_mb=2048 \
        -dict=fuzz/dict/"$dict".dict -artifact_prefix="$out"/ -print_final_stats=1 \
        "$out/corpus" build-asan/fuzz/seeds/"$t" >"$out.log" 2>&1 || rc=$?
      echo "$rc" >"$out.rc"
    ) &
    pids+=("$!:$t")
    if [ ${#pids[@]} -ge "$(nproc)" ]; then
      for p in "${pids[@]}"; do
        wait "${p%%:*}" || true
      done
      pids=()
    fi
  done
  for p in "${pids[@]}"; do wait "${p%%:*}" || true; done
  for entry in "${TARGETS[@]}"; do
    read -r t _ <<<"$entry"
    selected "$t" || continue
    out=build-asan/fuzz/short/$t
    line=$(figures "$out.log" "$out")
    if [ "$(cat "$out.rc" 2>/dev/null)" = 0 ]; then
      echo "fuzz short run: $t: $line"
    else
      echo "fuzz short run: $t FAILED: $line (log $out.log)"
      grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$out.log" | head -n 8
      failed=1
    fi
  done
  exit $failed
fi

jobs=${FUZZ_JOBS:-$(nproc)}
mkdir -p build/fuzz
running=0
for entry in "${TARGETS[@]}"; do
  read -r t dict len _ <<<"$entry"
  selected "$t" || continue
  stage_seeds "$t"
  out=build/fuzz/$t
  mkdir -p "$out/corpus"
  fork=()
  [ -z "${FUZZ_FORK:-}" ] || fork=(-fork="$FUZZ_FORK")
  build-asan/fuzz/"$t" "${fork[@]}" -runs="${FUZZ_RUNS:-10000000}" -max_total_time="${FUZZ_SECONDS:-14400}" \
    -max_len="$len" -timeout=20 -rss_limit_mb=2048 -dict=fuzz/dict/"$dict".dict -artifact_prefix="$out"/ \
    -print_final_stats=1 "$out/corpus" build-asan/fuzz/seeds/"$t" >"$out/log" 2>&1 &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true
: >build/fuzz/summary.txt
for entry in "${TARGETS[@]}"; do
  read -r t _ <<<"$entry"
  selected "$t" || continue
  echo "$t: $(figures "build/fuzz/$t/log" "build/fuzz/$t")" | tee -a build/fuzz/summary.txt
done
