"""Rounds of the game with the real binary: start-up output, the first
frames, the HUD and wireframe toggles, Escape, the final score inside the
window, and the end of a round with broken assets."""

import time
import unittest

from pollenwing import DEADLINE, Display, Game, gl_error_lines, near

SKY = (18, 33, 43)  # the clear colour (0.07, 0.13, 0.17)
SIZE = 800

# Screen boxes (x0, y0, x1, y1; origin top left) of the texts at 800 x 800:
# the text space is 800 x 600, so text y maps to 800 - y * 4 / 3.
COUNTDOWN_BOX = (225, 0, 620, 90)      # "countdown: " at (230, 550)
PROGRESS_BOX = (20, 690, 450, SIZE)     # "current progess: " at (25, 25)
FINAL_SCORE_BOX = (190, 390, 790, 560)  # "you scored: " at (200, 200), scale 2
MIDDLE_BAND = (0, 100, SIZE, 680)
LOWER_HALF = (0, 450, SIZE, SIZE)


def settings(seconds):
    return (f"[game]\ntime = {seconds}\n"
            "[rendering]\nemissionIntensity = 1.2\nlod_distance_min = 50\nlod_distance_max = 100\n")


def is_sky(pixel):
    return near(pixel, SKY, 14)


def is_hud_green(pixel):
    # (0.5, 0.8, 0.2) and its blend with the sky at the glyphs' edges.
    r, g, b = pixel
    return g > 120 and g > r + 40 and g > b + 70


def changed(a, b, box):
    """The share of the pixels of box that differ between two screenshots."""
    x0, y0, x1, y1 = box
    pixels = [(x, y) for y in range(y0, y1) for x in range(x0, x1)]
    return sum(1 for x, y in pixels if not near(a.pixel(x, y), b.pixel(x, y), 8)) / len(pixels)


def garden_drawn(image):
    return image.fraction(is_sky, (0, 0, 200, 60)) > 0.9 and lawn_filled(image)


def lawn_filled(image):
    return image.fraction(is_sky, LOWER_HALF) < 0.05


def countdown_shown(image):
    return image.fraction(is_hud_green, COUNTDOWN_BOX) >= 0.002


def final_score_shown(image):
    """Only the bee and the final score are drawn: the text stands on the sky,
    and the countdown is gone. (The first frame, drawn from the start-up eye at
    ground height, shows sky below the flowers' green too, with the countdown.)"""
    return (image.fraction(is_sky, LOWER_HALF) > 0.7 and image.fraction(is_hud_green, FINAL_SCORE_BOX) > 0.03
            and not countdown_shown(image))


def wireframe_drawn(image):
    """The lawn's and the flowers' lines over the sky, where the filled lawn was."""
    return 0.6 < image.fraction(is_sky, LOWER_HALF) < 0.98


def hud_green_columns(image, box):
    """The x of every column of box that holds a pixel of the HUD's green."""
    x0, y0, x1, y1 = box
    return [x for x in range(x0, x1) if any(is_hud_green(image.pixel(x, y)) for y in range(y0, y1))]


class GameTest(unittest.TestCase):
    def setUp(self):
        self.display = Display()

    def tearDown(self):
        self.display.close()

    @staticmethod
    def shot_when(game, name, condition, interval=0.2):
        """Takes screenshots until condition holds for one (or the deadline
        has passed); returns the last."""
        deadline = time.monotonic() + DEADLINE
        while True:
            image = game.screenshot(name)
            if condition(image) or time.monotonic() > deadline:
                return image
            time.sleep(interval)

    def first_frames(self, game, name):
        game.wait_for_window()
        # The start-up imports 174 model files: a second in the plain build, but far
        # longer in the sanitizer build, where every import maps fresh memory.
        image = self.shot_when(game, name, garden_drawn, interval=1.0)
        self.assertTrue(garden_drawn(image))
        return image

    def test_a_round_from_start_to_escape(self):
        # A round far longer than the test, however slowly a loaded machine runs it.
        with Game(self.display, "round", settings=settings(3600)) as game:
            start = self.first_frames(game, "start")

            # Nothing moves but the fountain, the power-up and the countdown;
            # the progress text stays "current progess: 0" over a still lawn.
            game.key("u")
            no_hud = self.shot_when(game, "no-hud", lambda i: changed(start, i, PROGRESS_BOX) > 0.05)
            self.assertGreater(changed(start, no_hud, PROGRESS_BOX), 0.05)
            self.assertLess(changed(start, no_hud, MIDDLE_BAND), 0.03)
            game.key("u")
            hud_again = self.shot_when(game, "hud-again", lambda i: changed(start, i, PROGRESS_BOX) < 0.01)
            self.assertLess(changed(start, hud_again, PROGRESS_BOX), 0.01)

            # F1: the scene is drawn in lines and the bloom passes still fill
            # the window, so the lower half shows the wireframe garden, mostly
            # sky between lines, and follows the bee as it flies; the fountain
            # and the power-up alone change far less of it.
            game.key("F1")
            wireframe = self.shot_when(game, "wireframe", wireframe_drawn)
            self.assertTrue(wireframe_drawn(wireframe))
            game.key_down("w")
            try:
                flying = self.shot_when(game, "wireframe-flying",
                                        lambda i: wireframe_drawn(i) and changed(wireframe, i, LOWER_HALF) > 0.08)
            finally:
                game.key_up("w")
            self.assertTrue(wireframe_drawn(flying))
            self.assertGreater(changed(wireframe, flying, LOWER_HALF), 0.08)
            game.key("F1")
            filled = self.shot_when(game, "filled-again", lawn_filled)
            self.assertTrue(lawn_filled(filled))

            game.key("Escape")
            self.assertEqual(game.wait_exit(), 0)
            lines = game.stdout_lines
            self.assertEqual([line for line in lines if line.isdigit()], [str(n) for n in range(8)])
            self.assertEqual(game.stdout().count("Init:"), 174)
            self.assertEqual(gl_error_lines(lines), [])
            self.assertEqual(game.written_files(), [])

    def test_the_final_score_stands_wholly_inside_the_window(self):
        with Game(self.display, "final-score", settings=settings(2)) as game:
            game.wait_for_window()
            over = self.shot_when(game, "over", final_score_shown, interval=0.5)
            self.assertTrue(final_score_shown(over))
            columns = hud_green_columns(over, (0, FINAL_SCORE_BOX[1], SIZE, FINAL_SCORE_BOX[3]))
            self.assertTrue(columns, "no final score")
            self.assertGreaterEqual(columns[0], 200)
            self.assertLess(columns[-1], SIZE - 10, "the final score reaches the window's last columns")
            game.key("Escape")
            self.assertEqual(game.wait_exit(), 0)

    def test_with_broken_assets_the_round_still_ends_with_the_final_score(self):
        # A shader file that is missing and a texture that is no DDS file are
        # reported, and the game goes on with the broken program and a blank
        # texture (the stump's and the fence's).
        files = {
            "assets/shader/wood.frag.glsl": None,
            "assets/textures/fence.dds": b"not a texture",
        }
        with Game(self.display, "time-up", settings=settings(3), files=files, count_frames=True) as game:
            game.wait_for_window()
            game.wait_for_frames(1)

            running = self.shot_when(game, "running", lambda i: garden_drawn(i) or not countdown_shown(i))
            # The garden is drawn, unless a loaded machine let the round pass first.
            if countdown_shown(running):
                self.assertTrue(garden_drawn(running))

            over = self.shot_when(game, "over", final_score_shown)
            self.assertTrue(final_score_shown(over))
            game.key("Escape")
            self.assertEqual(game.wait_exit(), 0)
            self.assertIn("shader at location: assets/shader/wood.frag.glsl not found", game.stdout_lines)
            self.assertEqual(game.stdout().count("Init:"), 174)


if __name__ == "__main__":
    unittest.main()
