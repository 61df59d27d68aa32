#!/usr/bin/env python3
"""Pollenwing's speed in one table: `make bench` runs this after a release build.

Every Google Benchmark under <build>/tests/bench (the median of its repetitions),
then the game itself on a virtual display of its own (Mesa's llvmpipe): the
time from launching the process to its first swapped frame, and the frame time
at 800 x 800 while the bee waits at its start. The game is timed from outside:
the swap clock of tests/bench/SwapTimes.cpp is preloaded into it (the
end-to-end harness's count_frames) and notes the time of every buffer swap.

The game runs with two sets of shaders and models, launch by launch in turns:
the working tree's and those of a fixed earlier revision (BASELINE, taken from
git), so that the ratio of the two holds even when other work on the machine
slows both. Each set is also photographed, HUD hidden and the clock stopped,
at the start view and turned round from it; the pictures go to <build>/look/
with their differences. It reports; it never fails.

Usage: tools/bench.py [build folder, default build-release] [part ...]
Parts: benchmarks, game, look; all three by default.
"""

import glob
import io
import json
import os
import statistics
import subprocess
import sys
import tarfile
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-release"))
PARTS = set(sys.argv[2:]) or {"benchmarks", "game", "look"}
os.environ["POLLENWING_BINARY"] = os.path.join(BUILD, "app", "pollenwing")
os.environ["POLLENWING_SOURCE"] = ROOT
os.environ["POLLENWING_ARTIFACTS"] = os.path.join(BUILD, "bench-artifacts")
os.environ["POLLENWING_PRELOAD"] = ""
os.environ["POLLENWING_SWAP_CLOCK"] = os.path.join(BUILD, "tests", "bench", "libswaptimes.so")
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from pollenwing import Display, Game, Image, shipped_settings  # noqa: E402

REPETITIONS = 5     # of each Google Benchmark
GAME_RUNS = int(os.environ.get("POLLENWING_BENCH_RUNS", "6"))  # launches with each set of assets
WARM_UP = 2.0       # seconds after the first swap before frames are timed
SAMPLE = 5.0        # seconds of frames timed in each run
# The shaders and models before they were made cheap for software rasterisers.
BASELINE = os.environ.get("POLLENWING_BASELINE", "832bf14")
COMPARED = ("shader", "models")  # asset folders that differ between the sets
LOOK = os.path.join(BUILD, "look")
REGION = 50          # pixels: the side of the squares whose differences count
STILL_AFTER = 90     # swaps: the frame clock stops there for the pictures
TURN = 360           # pixels dragged: the camera turns half round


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


# --- the two sets of assets ---------------------------------------------------

def tree_assets():
    """{path below the root: bytes} of the compared folders in the working tree."""
    files = {}
    for folder in COMPARED:
        for path in sorted(glob.glob(os.path.join(ROOT, "assets", folder, "*"))):
            with open(path, "rb") as f:
                files[os.path.relpath(path, ROOT)] = f.read()
    return files


def baseline_assets(tree):
    """The compared folders at BASELINE, as replacing files for a Game: the
    tree's files that the baseline lacks are removed."""
    archive = subprocess.run(["git", "-C", ROOT, "archive", "--format=tar", BASELINE]
                             + [f"assets/{folder}" for folder in COMPARED],
                             capture_output=True, check=True).stdout
    files = {path: None for path in tree}
    with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
        for member in tar.getmembers():
            if member.isfile():
                files[member.name] = tar.extractfile(member).read()
    return files


# --- timing --------------------------------------------------------------------

def time_one_game(display, name, files):
    """(seconds to the first swap, median frame seconds) of one launch."""
    launched = time.monotonic()
    with Game(display, name, settings=bench_settings(), files=files, count_frames=True) as game:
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


def spread(values):
    return f"{duration(statistics.median(values))} (runs {duration(min(values))} to {duration(max(values))})"


def game_rows(display, sets):
    """Each set of assets launched GAME_RUNS times, the sets in turns (the
    first first in even rounds); each set's medians and, for two sets, the
    ratios of the second to the first."""
    startups = {key: [] for key, _, _ in sets}
    frames = {key: [] for key, _, _ in sets}
    for run in range(GAME_RUNS):
        for key, _, files in (sets if run % 2 == 0 else sets[::-1]):
            startup, frame = time_one_game(display, f"bench-{key}-{run}", files)
            startups[key].append(startup)
            frames[key].append(frame)
    rows = [(f"game, {label}: launch to the first swapped frame", spread(startups[key])) for key, label, _ in sets]
    for key, label, _ in sets:
        timed = [f for f in frames[key] if f is not None]
        rows.append((f"game, {label}: frame time at 800 x 800, llvmpipe",
                     f"{spread(timed)}, {1 / statistics.median(timed):.0f} fps" if timed else "failed: too few frames"))
    if len(sets) == 2:
        (old, old_label, _), (new, new_label, _) = sets
        pairs = [(a, b) for a, b in zip(frames[old], frames[new]) if a and b]
        if pairs:
            ratio = statistics.median(b for _, b in pairs) / statistics.median(a for a, _ in pairs)
            rows.append((f"game: frame time, {new_label} / {old_label}",
                         f"{ratio:.2f} (launch by launch: median {statistics.median(b / a for a, b in pairs):.2f})"))
        rows.append((f"game: start-up, {new_label} / {old_label}",
                     f"{statistics.median(startups[new]) / statistics.median(startups[old]):.2f}"))
    return rows


# --- looking ---------------------------------------------------------------------

def xdotool(display, *args):
    subprocess.run(["xdotool", *args], env=display.env(), check=True, capture_output=True)


def frames_later(game, count):
    game.wait_for_frames(len(game.swap_times()) + count, timeout=60)


def photograph(display, name, files):
    """{view: Image} of one launch: the start view and the view turned half
    round from it, HUD hidden, clock stopped, and no pollen: its paths are
    random, the rest of the picture is the same in every run."""
    os.environ["POLLENWING_FRAME_CLOCK"] = f"60:{STILL_AFTER}"
    settings = shipped_settings(width=800, height=800, time=3600, particles=0)
    try:
        with Game(display, f"look-{name}", settings=settings, files=files, count_frames=True) as game:
            game.wait_for_frames(STILL_AFTER + 1, timeout=180)
            window = game.wait_for_window()
            game.key("u")
            xdotool(display, "mousemove", "--window", window, "200", "200")
            frames_later(game, 3)
            shots = {"start": game.screenshot("start")}
            # The camera turns by the cursor's way between frames while the
            # button is held, and a frame reads the cursor where it is, but the
            # button as far as the events it has polled: press, let frames see
            # the press, then move, and let frames see the whole way.
            xdotool(display, "mousedown", "1")
            frames_later(game, 3)
            xdotool(display, "mousemove", "--window", window, str(200 + TURN), "200")
            frames_later(game, 3)
            xdotool(display, "mouseup", "1")
            frames_later(game, 3)
            shots["turned"] = game.screenshot("turned")
    finally:
        del os.environ["POLLENWING_FRAME_CLOCK"]
    os.makedirs(LOOK, exist_ok=True)
    for view, image in shots.items():
        os.replace(image.path, os.path.join(LOOK, f"{name}-{view}.png"))
    return shots


def differences(a, b):
    """(mean absolute difference of each channel, the largest mean absolute
    difference of one channel in any REGION x REGION square, as shares of
    255; the top left corner of that square)."""
    width, height = a.width, a.height
    means, worst, where = [], 0, (0, 0)
    for channel in range(3):
        diff = [abs(x - y) for x, y in zip(a.data[channel::3], b.data[channel::3])]
        means.append(sum(diff) / len(diff) / 255)
        # Sums over every square from a table of sums over rectangles.
        table = [[0] * (width + 1)]
        for y in range(height):
            above, row, run = table[-1], [0], 0
            for x in range(width):
                run += diff[y * width + x]
                row.append(above[x + 1] + run)
            table.append(row)
        for y in range(height - REGION + 1):
            top, bottom = table[y], table[y + REGION]
            for x in range(width - REGION + 1):
                total = bottom[x + REGION] - bottom[x] - top[x + REGION] + top[x]
                if total > worst:
                    worst, where = total, (x, y)
    return means, worst / (REGION * REGION * 255), where


def look_rows(display, sets):
    """Both sets' pictures, and the first set's twice: what differs between
    two runs of the same assets is the floor."""
    if len(sets) != 2:
        return []
    (old, old_label, old_files), (new, new_label, new_files) = sets
    first = photograph(display, old, old_files)
    again = photograph(display, old + "-again", old_files)
    second = photograph(display, new, new_files)
    rows, lines = [], []
    for view in first:
        for label, other in ((f"{new_label} against {old_label}", second), (f"{old_label} twice", again)):
            means, worst, (x, y) = differences(first[view], other[view])
            text = ("mean difference r/g/b " + "/".join(f"{m * 100:.2f}" for m in means) +
                    f" %, worst {REGION} x {REGION} square {worst * 100:.1f} % (at {x}, {y})")
            rows.append((f"look, {view} view: {label}", text))
            lines.append(f"{view}: {label}: {text}\n")
    with open(os.path.join(LOOK, "differences.txt"), "w") as f:
        f.writelines(lines)
    return rows


def main():
    rows = []
    if "benchmarks" in PARTS:
        try:
            with Display() as display:
                rows += google_benchmarks(display)
        except Exception as error:  # the table reports whatever could be measured
            rows.append(("benchmarks", f"failed: {error}"))
    tree = tree_assets()
    sets = [("tree", "these assets", tree)]
    try:
        sets.insert(0, ("baseline", f"assets of {BASELINE}", baseline_assets(tree)))
    except (subprocess.SubprocessError, OSError) as error:
        rows.append((f"assets of {BASELINE}", f"unavailable: {error}"))
    for part in [rows_of for name, rows_of in (("game", game_rows), ("look", look_rows)) if name in PARTS]:
        try:
            with Display() as display:
                rows += part(display, sets)
        except Exception as error:
            rows.append((part.__name__, f"failed: {error}"))

    width = max(len(name) for name, _ in rows)
    print()
    print(f"Pollenwing benchmarks: release build, medians of {REPETITIONS} repetitions "
          f"and of {GAME_RUNS} game runs per set of assets, {len(os.sched_getaffinity(0))} cores, "
          f"load {os.getloadavg()[0]:.1f}")
    print(f"{'what':<{width}}  median")
    print(f"{'-' * width}  {'-' * 6}")
    for name, value in rows:
        print(f"{name:<{width}}  {value}")
    print(f"\nPictures and their differences: {LOOK}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
