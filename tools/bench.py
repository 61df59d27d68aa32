#!/usr/bin/env python3
"""Pollenwing's speed in one table: `make bench` runs this after a release build.

Every Google Benchmark under <build>/tests/bench (the median of its repetitions),
then the game itself, several runs on a virtual display of its own (Mesa's
llvmpipe): the time from launching the process to its first swapped frame, and
the frame time at 800 x 800 while the bee waits at its start. The game is timed
from outside: the swap clock of tests/bench/SwapTimes.cpp is preloaded into it
(the end-to-end harness's count_frames) and notes the time of every buffer
swap. It reports; it never fails.

Usage: tools/bench.py [build folder, default build-release]
"""

import glob
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-release"))
os.environ["POLLENWING_BINARY"] = os.path.join(BUILD, "app", "pollenwing")
os.environ["POLLENWING_SOURCE"] = ROOT
os.environ["POLLENWING_ARTIFACTS"] = os.path.join(BUILD, "bench-artifacts")
os.environ["POLLENWING_PRELOAD"] = ""
os.environ["POLLENWING_SWAP_CLOCK"] = os.path.join(BUILD, "tests", "bench", "libswaptimes.so")
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from pollenwing import Display, Game, shipped_settings  # noqa: E402

REPETITIONS = 5     # of each Google Benchmark
GAME_RUNS = 5       # launches of the game
WARM_UP = 2.0       # seconds after the first swap before frames are timed
SAMPLE = 5.0        # seconds of frames timed in each run


UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def duration(seconds):
    """A duration in the unit that gives it one to three digits before the point."""
    for unit in ("s", "ms", "us", "ns"):
        if seconds >= UNITS[unit] or unit == "ns":
            return f"{seconds / UNITS[unit]:.3g} {unit}"


def google_benchmarks(display):
    """Rows (name, median text) for every benchmark of every executable."""
    rows = []
    executables = sorted(path for path in glob.glob(os.path.join(BUILD, "tests", "bench", "*"))
                         if os.path.isfile(path) and os.access(path, os.X_OK) and not path.endswith(".so"))
    for path in executables:
        name = os.path.basename(path)
        with tempfile.NamedTemporaryFile(suffix=".json") as out:
            try:
                # Run from the root, where the benchmarks find the assets.
                subprocess.run([path, f"--benchmark_repetitions={REPETITIONS}",
                                "--benchmark_report_aggregates_only=true",
                                f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                               cwd=ROOT, env=display.env(), capture_output=True, timeout=900, check=True)
                report = json.load(open(out.name))
            except (subprocess.SubprocessError, OSError, ValueError) as error:
                rows.append((name, f"failed: {error}"))
                continue
        for entry in report.get("benchmarks", []):
            if entry.get("error_occurred"):
                rows.append((f"{name} {entry['run_name']}", "skipped: " + entry.get("error_message", "")))
            elif entry.get("aggregate_name") == "median":
                rows.append((f"{name} {entry['run_name']}",
                             duration(entry["real_time"] * UNITS[entry["time_unit"]])))
    return rows


def bench_settings():
    """The shipped settings at 800 x 800, with a round long enough never to end."""
    return shipped_settings(width=800, height=800, time=3600)


def time_one_game(run):
    """(seconds to the first swap, median frame seconds) of one launch."""
    with Display() as display:
        launched = time.monotonic()
        with Game(display, f"bench-{run}", settings=bench_settings(), count_frames=True) as game:
            game.wait_for_frames(1, timeout=120)
            first = game.swap_times()[0]
            time.sleep(max(0.0, first + WARM_UP + SAMPLE - time.monotonic()))
            try:
                game.wait_for_window()
                game.key("Escape")
                game.wait_exit(20)
            except AssertionError:
                pass  # close() ends a game that did not quit
            swaps = game.swap_times()
    timed = [t for t in swaps if first + WARM_UP <= t <= first + WARM_UP + SAMPLE]
    frames = [b - a for a, b in zip(timed, timed[1:])]
    return first - launched, statistics.median(frames) if frames else None


def game_rows():
    startups, frames = [], []
    for run in range(GAME_RUNS):
        startup, frame = time_one_game(run)
        startups.append(startup)
        if frame is not None:
            frames.append(frame)
    rows = [("game: launch to the first swapped frame",
             f"{duration(statistics.median(startups))} "
             f"(runs {duration(min(startups))} to {duration(max(startups))})")]
    if frames:
        frame = statistics.median(frames)
        rows.append(("game: frame time at 800 x 800, llvmpipe",
                     f"{duration(frame)} = {1 / frame:.0f} fps "
                     f"(runs {duration(min(frames))} to {duration(max(frames))})"))
    else:
        rows.append(("game: frame time at 800 x 800, llvmpipe", "failed: too few frames"))
    return rows


def main():
    rows = []
    try:
        with Display() as display:
            rows += google_benchmarks(display)
    except Exception as error:  # the table reports whatever could be measured
        rows.append(("benchmarks", f"failed: {error}"))
    try:
        rows += game_rows()
    except Exception as error:
        rows.append(("game", f"failed: {error}"))

    width = max(len(name) for name, _ in rows)
    print()
    print(f"Pollenwing benchmarks: release build, medians of {REPETITIONS} repetitions "
          f"and of {GAME_RUNS} game runs, {len(os.sched_getaffinity(0))} cores")
    print(f"{'what':<{width}}  median")
    print(f"{'-' * width}  {'-' * 6}")
    for name, value in rows:
        print(f"{name:<{width}}  {value}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
