"""The bee's contacts in the real game, read from its visual-debugger stream:
flown into a flower's head and let go, the bee gives one touch report and the
prompt stays until E pollinates the flower; flown into the lawn while moving,
it slides along it without sinking in; at three steps a frame, as on a machine
that draws 20 frames a second, the prompt follows the head's touch and E held
scores the flower once.

The tests steer by the game's steps, as the stream numbers them: every frame
of the game holds a fixed number of steps (Game's steps_per_frame), so a key
lands a few steps after the test's look however slowly a busy machine draws,
and each wait is bounded by the steps it may take (and, against a game that
hangs, by the harness's deadline)."""

import os
import time
import unittest

from debugger_stream import DebuggerStream
from pollenwing import DEADLINE, Display, Game, near, shipped_settings

# Long enough that no round ends during a test.
SETTINGS = shipped_settings(time=900)
START_UP_TIMEOUT = 180
STEPS_PER_SECOND = 60

# The bee starts at (15, 10, 0) with the camera behind it on +z: S flies it
# towards +z, D towards +x, W towards -z, Left Shift down.
FLOWER = (20.0, 0.0, 10.0)
HEAD = 2  # a flower's head is its shape 2

# "Press E to pollinate" at (270, 150) of the 800 x 600 text space, in the
# 800 x 800 window: its glyphs stand on the line y = 800 - 150 * 4 / 3.
PROMPT_BOX = (265, 560, 560, 606)
# "current progess: " and the score at (25, 25): its glyphs stand on the line
# y = 800 - 25 * 4 / 3.
PROGRESS_BOX = (20, 700, 450, 790)
PROGRESS_GREEN = (128, 204, 51)  # (0.5, 0.8, 0.2)


def is_prompt_red(pixel):
    # (1.0, 0.12, 0.3) and its blend with the lawn at the glyphs' edges.
    r, g, b = pixel
    return r > 150 and r > g + 90 and r > b + 60


def prompt_shown(image):
    return image.fraction(is_prompt_red, PROMPT_BOX) > 0.03


def score_width(image):
    """How many columns wide the last glyph of the progress text is, the score's
    one digit. Its core is the text's own green, which the lawn behind it never
    reaches; the glyphs of the text stand apart by a column or more."""
    x0, y0, x1, y1 = PROGRESS_BOX
    columns = [x for x in range(x0, x1) if any(near(image.pixel(x, y), PROGRESS_GREEN, 10) for y in range(y0, y1))]
    if not columns:
        return 0
    start = columns[-1]
    for x in reversed(columns):
        if x < start - 1:
            break
        start = x
    return columns[-1] - start + 1


def touch_events(frames, actors, shape=None):
    """The (step, event) of every report between the two actors, of one of
    the second actor's shapes when given."""
    events = []
    for frame in frames:
        for id0, id1, pairs in frame.contacts:
            if (id0, id1) == actors:
                events += [(frame.step, event) for event, _, s1 in pairs if shape is None or s1 == shape]
    return events


class ContactsTest(unittest.TestCase):
    def setUp(self):
        self.display = Display()
        self.addCleanup(self.display.close)
        self.stream = DebuggerStream()
        self.addCleanup(self.stream.close)

    def start(self, name, steps_per_frame=1):
        self.steps_per_frame = steps_per_frame
        game = Game(self.display, name, settings=SETTINGS, steps_per_frame=steps_per_frame, count_frames=True)
        self.keys = []
        self.addCleanup(self.keep_record, game)
        self.stream.follow(game.process.pid)
        game.wait_for_window(timeout=START_UP_TIMEOUT)
        first = self.stream.wait_for(lambda frames: frames, START_UP_TIMEOUT, "a first frame")[0]
        self.bee = first.actor_named("Player")
        return game, first

    def keep_record(self, game):
        """Keeps the bee's way and the keys, by step, beside the screenshots."""
        frames = self.stream.snapshot() if hasattr(self, "bee") else []
        with open(os.path.join(game.artifacts, "steps.txt"), "w") as f:
            for frame in frames:
                f.write("%d %s %s\n" % (frame.step, " ".join("%.3f" % v for v in frame.position(self.bee)),
                                        frame.contacts))
        with open(os.path.join(game.artifacts, "keys.txt"), "w") as f:
            f.writelines(line + "\n" for line in self.keys)

    def key(self, game, key, down):
        """Presses or releases the key, noting the last step the stream has shown."""
        self.keys.append("%d %s %s" % (self.stream.snapshot()[-1].step, key, "down" if down else "up"))
        (game.key_down if down else game.key_up)(key)

    def bee_at(self, frames):
        return frames[-1].position(self.bee)

    def steps_after(self, step, count):
        return self.stream.wait_for(lambda frames: frames[-1].step >= step + count, DEADLINE, "%d more steps" % count)

    def within_steps(self, steps, condition, what):
        """Waits until condition holds of the stream's frames; fails when the
        game has run the given number of steps before it does."""
        last = self.stream.snapshot()[-1].step + steps
        frames = self.stream.wait_for(lambda frames: condition(frames) or frames[-1].step >= last, DEADLINE, what)
        self.assertTrue(condition(frames), "%s within %d steps" % (what, steps))
        return frames

    def watch_prompt(self, game, flower, steps, name, pollinable=True):
        """Screenshots for the given number of steps, each showing the prompt
        exactly while the stream has the head touched and the flower can still
        be pollinated. A screenshot shows the last frame swapped: one whose
        steps ended at most two frames before the stream's last step when the
        shot began, and at its last step when the shot ended; a shot whose span
        holds a change of the head's touch proves nothing and is passed over.
        Returns how often the head was touched and how often not in the shots
        that count."""
        span = 2 * self.steps_per_frame
        end = self.stream.snapshot()[-1].step + steps
        seen = {True: 0, False: 0}
        deadline = time.monotonic() + DEADLINE
        while self.stream.snapshot()[-1].step < end:
            first = self.stream.snapshot()[-1].step - span
            image = game.screenshot(name)
            frames = self.stream.snapshot()
            last = frames[-1].step
            events = touch_events(frames, (self.bee, flower), HEAD)
            # The head's touch after each step of the span: as after the last
            # report before it, then changed by each report within it.
            touched = {[event for at, event in events if at <= first][-1:] == ["found"]}
            touched |= {event == "found" for at, event in events if first < at <= last}
            if len(touched) == 1:
                touched = touched.pop()
                seen[touched] += 1
                self.assertEqual(prompt_shown(image), touched and pollinable,
                                 "the prompt at steps %d to %d, with the head %s" %
                                 (first, last, "touched" if touched else "not touched"))
            self.assertLess(time.monotonic(), deadline, "the game stopped stepping")
        return seen

    def score_of(self, game, name, zero):
        """The score the progress text shows, 0 or 1: its one digit as wide as
        the 0 it began with, or less than two thirds of it."""
        width = score_width(game.screenshot(name))
        if abs(width - zero) <= 2:
            return 0
        self.assertLess(width, zero * 2 // 3, "the score's digit is neither 0 nor 1")
        return 1

    def assert_no_frame_lost(self, frames):
        steps = [frame.step for frame in frames]
        self.assertEqual(steps, list(range(steps[0], steps[0] + len(steps))), "the stream skipped steps")

    def test_a_bee_resting_against_a_flower_head_keeps_one_touch_and_the_prompt(self):
        game, _ = self.start("flower-head")
        with game:
            frames = self.stream.snapshot()
            flower = frames[0].actor_named("flower", near=FLOWER)
            self.assertEqual(frames[0].position(flower), FLOWER)
            self.assertFalse(prompt_shown(game.screenshot("before")))

            # In line with the head, above its plate, then flank first into it
            # (the bee, 6 long, meets the head even if it overshoots by 3).
            self.key(game, "s", True)
            self.within_steps(10 * STEPS_PER_SECOND, lambda frames: self.bee_at(frames)[2] >= FLOWER[2] - 0.3,
                              "the bee in line")
            self.key(game, "s", False)
            self.key(game, "d", True)
            frames = self.within_steps(10 * STEPS_PER_SECOND,
                                       lambda frames: touch_events(frames, (self.bee, flower), HEAD),
                                       "the head's touch")
            found_step = touch_events(frames, (self.bee, flower), HEAD)[0][0]
            self.steps_after(found_step, STEPS_PER_SECOND // 2)
            self.key(game, "d", False)

            # At rest for five seconds: still touching, the prompt always there.
            rest_from = self.stream.snapshot()[-1].step
            deadline = time.monotonic() + DEADLINE
            while self.stream.snapshot()[-1].step < rest_from + 5 * STEPS_PER_SECOND:
                self.assertTrue(prompt_shown(game.screenshot("resting")), "the prompt went away at rest")
                self.assertLess(time.monotonic(), deadline, "the game stopped stepping")
            frames = self.stream.snapshot()
            self.assert_no_frame_lost(frames)
            self.assertEqual(touch_events(frames, (self.bee, flower), HEAD), [(found_step, "found")])

            # Held for some frames: the frame reads the key once.
            self.key(game, "e", True)
            held_from = self.stream.snapshot()[-1].step
            deadline = time.monotonic() + DEADLINE
            while prompt_shown(game.screenshot("pollinated")):
                self.assertLess(self.stream.snapshot()[-1].step, held_from + 5 * STEPS_PER_SECOND,
                                "the prompt stayed with E held")
                self.assertLess(time.monotonic(), deadline, "the game stopped stepping")
            self.key(game, "e", False)
            game.key("Escape")
            self.assertEqual(game.wait_exit(), 0)

    def test_at_three_steps_a_frame_the_prompt_follows_the_head_and_e_held_scores_the_flower_once(self):
        game, _ = self.start("three-steps", steps_per_frame=3)
        with game:
            frames = self.steps_after(self.stream.snapshot()[0].step, 2 * self.steps_per_frame)
            flower = frames[0].actor_named("flower", near=FLOWER)
            head = lambda frames: touch_events(frames, (self.bee, flower), HEAD)
            before = game.screenshot("before")
            self.assertFalse(prompt_shown(before))
            zero = score_width(before)
            # The game font's 0 is 23 pixels wide at the text's size, its 1 only 10, every other digit 22 or 23.
            self.assertGreater(zero, 16, "the score's 0")

            # In line with the head, above its plate, then flank first into it, and at rest.
            self.key(game, "s", True)
            self.within_steps(10 * STEPS_PER_SECOND, lambda frames: self.bee_at(frames)[2] >= FLOWER[2] - 0.3,
                              "the bee in line")
            self.key(game, "s", False)
            self.key(game, "d", True)
            frames = self.within_steps(10 * STEPS_PER_SECOND, head, "the head's touch")
            self.steps_after(head(frames)[0][0], STEPS_PER_SECOND // 2)
            self.key(game, "d", False)
            resting = self.watch_prompt(game, flower, 3 * STEPS_PER_SECOND, "resting")
            self.assertGreater(resting[True], 0, "no screenshot at rest")

            # Back out of reach: the prompt goes with the head's touch.
            self.key(game, "a", True)
            frames = self.within_steps(10 * STEPS_PER_SECOND, lambda frames: len(head(frames)) == 2,
                                       "the head's loss")
            self.steps_after(head(frames)[1][0], STEPS_PER_SECOND // 2)
            self.key(game, "a", False)
            away = self.watch_prompt(game, flower, 2 * STEPS_PER_SECOND, "away")
            self.assertGreater(away[False], 0, "no screenshot away from the head")
            self.assertEqual(self.score_of(game, "unscored", zero), 0)

            # With E held, into the head again: scored as it is touched, and
            # once only, though E stays down while the bee leaves and returns.
            self.key(game, "e", True)
            for touches in (3, 5):
                self.key(game, "d", True)
                frames = self.within_steps(10 * STEPS_PER_SECOND, lambda frames: len(head(frames)) == touches,
                                           "the head's touch")
                self.steps_after(head(frames)[-1][0], STEPS_PER_SECOND // 2)
                self.key(game, "d", False)
                scored = self.watch_prompt(game, flower, STEPS_PER_SECOND, "scored", pollinable=False)
                self.assertGreater(scored[True], 0, "no screenshot at the head")
                self.assertEqual(self.score_of(game, "scored", zero), 1)
                self.key(game, "a", True)
                self.within_steps(10 * STEPS_PER_SECOND, lambda frames: len(head(frames)) == touches + 1,
                                  "the head's loss")
                self.key(game, "a", False)
            self.key(game, "e", False)

            frames = self.stream.snapshot()
            self.assert_no_frame_lost(frames)
            self.assertEqual([event for _, event in head(frames)], ["found", "lost"] * 3)
            game.key("Escape")
            self.assertEqual(game.wait_exit(), 0)
            # Every frame caught up three steps: the stream numbered three for each frame swapped.
            steps = 3 * len(game.swap_times())
            frames = self.stream.wait_for(lambda frames: frames[-1].step >= steps, DEADLINE, "the last frame's steps")
            self.assertEqual(frames[-1].step, steps)

    def test_a_bee_flown_into_the_lawn_slides_along_it(self):
        game, first = self.start("lawn")
        with game:
            ground = first.actor_named("ground", near=(0.0, 0.0, 0.0))
            self.key(game, "w", True)
            self.key(game, "Shift_L", True)
            frames = self.within_steps(20 * STEPS_PER_SECOND, lambda frames: self.bee_at(frames)[1] < 1.1,
                                       "the bee on the lawn")
            landed = frames[-1]
            self.steps_after(landed.step, 2 * STEPS_PER_SECOND)
            self.key(game, "Shift_L", False)
            self.key(game, "w", False)
            frames = self.stream.snapshot()

            self.assert_no_frame_lost(frames)
            heights = [frame.position(self.bee)[1] for frame in frames]
            self.assertGreaterEqual(min(heights), 0.95)
            sliding = [frame for frame in frames if frame.step > landed.step]
            self.assertLess(max(frame.position(self.bee)[1] for frame in sliding), 1.05)
            # Friction against Shift's push slows the bee to about 5.5 units a second.
            self.assertGreater(landed.position(self.bee)[2] - sliding[-1].position(self.bee)[2], 5.0,
                               "the bee slid along the lawn")
            events = touch_events(frames, (self.bee, ground))
            self.assertEqual([event for _, event in events], ["found"])
            game.key("Escape")
            self.assertEqual(game.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
