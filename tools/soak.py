#!/usr/bin/env python3
"""A long session of Pollenwing: not part of the test suite.

Plays the game on a virtual display of its own for a while (10 minutes by
default) with seeded random input: the movement keys held and released, the
toggles (E, U, L, F1, F2), drags with the left button held and turns of the
wheel. The round is set longer than the session, so the game never ends. The
game's resident memory is sampled every 10 s; at the end the script reports the
samples, the growth from the first minute's end to the last sample (goal: at
most 1 %), and every GL debug line of type Error, then quits the game with
Escape and reports its exit status.

Usage: tools/soak.py [--minutes M] [--seed S] [--build FOLDER]
"""

import argparse
import os
import random
import re
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

MOVES = ["w", "a", "s", "d", "space", "Shift_L"]
TOGGLES = ["e", "u", "l", "F1", "F2"]
SAMPLE_EVERY = 10.0
SETTLED_AFTER = 60.0


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"^VmRSS:\s+(\d+) kB", f.read(), re.M).group(1))


def play_a_little(game, rng):
    """One random action: hold a movement key (or two), press a toggle, drag, or scroll."""
    roll = rng.random()
    if roll < 0.55:
        held = rng.sample(MOVES, rng.choice([1, 1, 2]))
        for key in held:
            game.key_down(key)
        time.sleep(rng.uniform(0.2, 1.5))
        for key in held:
            game.key_up(key)
    elif roll < 0.75:
        game.key(rng.choice(TOGGLES))
    elif roll < 0.95:
        game.drag(rng.randint(-150, 150), rng.randint(-100, 100), steps=rng.randint(4, 12))
    else:
        game.scroll(rng.choice([-3, -2, -1, 1, 2, 3]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--minutes", type=float, default=10.0)
    parser.add_argument("--seed", type=int, default=2024)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    args = parser.parse_args()

    os.environ["POLLENWING_BINARY"] = os.path.join(os.path.abspath(args.build), "app", "pollenwing")
    os.environ["POLLENWING_SOURCE"] = ROOT
    os.environ["POLLENWING_ARTIFACTS"] = os.path.join(os.path.abspath(args.build), "soak-artifacts")
    os.environ["POLLENWING_PRELOAD"] = ""
    sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
    from pollenwing import Display, Game, gl_error_lines, shipped_settings

    settings = shipped_settings(time=int(args.minutes * 60) + 600)
    rng = random.Random(args.seed)
    duration = args.minutes * 60

    with Display() as display, Game(display, "soak", settings=settings) as game:
        game.wait_for_window()
        start = time.monotonic()
        samples = []  # (seconds since the window appeared, KiB)
        next_sample = start
        while True:
            now = time.monotonic()
            if now >= next_sample:
                samples.append((now - start, resident_kib(game.process.pid)))
                print(f"{samples[-1][0]:6.0f} s  {samples[-1][1]:8d} KiB", flush=True)
                next_sample += SAMPLE_EVERY
            if now - start >= duration or game.process.poll() is not None:
                break
            play_a_little(game, rng)

        ended_early = game.process.poll() is not None
        if not ended_early:
            game.key("Escape")
        status = game.wait_exit(60)

        settled = [kib for t, kib in samples if t >= SETTLED_AFTER]
        print()
        print(f"session: {samples[-1][0]:.0f} s, seed {args.seed}, {len(samples)} samples")
        if settled:
            growth = (settled[-1] - settled[0]) / settled[0] * 100
            print(f"resident memory: {samples[0][1]} KiB at the start, {settled[0]} KiB after the first minute, "
                  f"{settled[-1]} KiB at the end, peak {max(kib for _, kib in samples)} KiB")
            print(f"growth after the first minute: {growth:+.2f} % (goal: at most +1 %)")
        errors = gl_error_lines(game.stdout_lines)
        print(f"GL error lines: {len(errors)}")
        for line in errors[:20]:
            print("  " + line)
        print(f"exit status: {status}" + (" (the game ended before the session did)" if ended_early else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
