#!/usr/bin/env bash
# The robot child's long run: SEEDS (default 1000) seeds of every scene, split over JOBS (default 4)
# processes, then a line per scene (seeds, failing seeds) and the wall time. Exit status 1 when a seed fails;
# each failing seed's actions are in OUT/<scene>-<chunk>.log (default a temporary folder, kept on failure).
# Usage: bench/robot_child.sh [BUILD_DIR]   (test_game built there; the asan build works too)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
bin="$build/bin/test_game"
[ -x "$bin" ] || { echo "no $bin; build target test_game first" >&2; exit 2; }
seeds="${SEEDS:-1000}"
jobs="${JOBS:-4}"
out="${OUT:-$(mktemp -d)}"
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
scenes=$("$bin" --gtest_list_tests --gtest_filter='Scenes/RobotChild*' | sed -n 's/^  \([A-Za-z0-9_]*\/\)\?\([A-Za-z]*\).*/\2/p')
[ -n "$scenes" ] || { echo "no robot child tests in $bin" >&2; exit 2; }
chunk=$(( (seeds + jobs - 1) / jobs ))
start=$(date +%s)
for scene in $scenes; do
  for ((j = 0; j < jobs; j++)); do
    from=$((1 + j * chunk))
    n=$(( seeds - j * chunk < chunk ? seeds - j * chunk : chunk ))
    ((n > 0)) || continue
    echo "$scene $from $n"
  done
done | xargs -P "$jobs" -n 3 sh -c '
  ROBOT_FIRST_SEED=$2 ROBOT_SEEDS=$3 "'"$bin"'" --gtest_filter="Scenes/RobotChildTest.*/$1" >"'"$out"'/$1-$2.log" 2>&1 || true
' _
status=0
for scene in $scenes; do
  total=0
  failing=""
  for log in "$out/$scene"-*.log; do
    n=$(sed -n "s/^\[ robot    \] $scene: \([0-9]*\) seeds.*/\1/p" "$log")
    total=$((total + ${n:-0}))
    f=$(sed -n "s/^$scene: failing seeds { *\(.*\) *}/\1/p" "$log")
    [ -n "$f" ] && failing="$failing $(echo "$f" | tr -d ,)"
    grep -q "^\[ robot    \] $scene:" "$log" || failing="$failing (crashed: $log)"
  done
  printf '%-20s %5d seeds, failing:%s\n' "$scene" "$total" "${failing:- none}"
  [ -n "$failing" ] && status=1
done
echo "wall time $(( $(date +%s) - start )) s with $jobs jobs"
if [ "$status" = 0 ] && [ -z "${OUT:-}" ]; then rm -rf "$out"; else echo "logs in $out"; fi
exit $status
