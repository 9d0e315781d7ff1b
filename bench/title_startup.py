#!/usr/bin/env python3
"""Wall time from process start to the title screen's first frame, measured from outside the game.

Starts pomi-kitchen headless at real-time pacing (no server: the title shows before the version check
answers), watches its trace for the title's "screen" event, and reports each run and the median. The
title is designed to appear 0.7 s after start.

Usage: bench/title_startup.py [BUILD_DIR] [RUNS]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
game = os.path.join(build, "bin", "pomi-kitchen")
if not os.access(game, os.X_OK):
    sys.exit(f"no {game}; build target pomi-kitchen first")

env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "offscreen"),
           SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
times = []
for i in range(runs):
    with tempfile.TemporaryDirectory() as work:
        trace = os.path.join(work, "trace.jsonl")
        script = os.path.join(work, "play.txt")
        with open(script, "w") as f:
            f.write("wait 3\nquit\n")
        start = time.monotonic()
        proc = subprocess.Popen([game, "--headless", "--server", "http://127.0.0.1:9", "--data-dir",
                                 os.path.join(work, "data"), "--script", script, "--trace", trace],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        seen = None
        while seen is None and time.monotonic() - start < 20:
            try:
                with open(trace) as f:
                    if '"ev":"screen","id":"intro"' in f.read():
                        seen = time.monotonic() - start
            except FileNotFoundError:
                pass
            if seen is None:
                time.sleep(0.002)
        proc.wait(timeout=30)
        if seen is None:
            sys.exit(f"run {i}: the title never showed")
        times.append(seen)
        print(f"run {i}: {seen:.3f} s")
print(f"median {statistics.median(times):.3f} s, min {min(times):.3f} s, max {max(times):.3f} s over {runs} runs")
