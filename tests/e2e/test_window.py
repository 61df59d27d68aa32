"""The window, the settings warning, the failure path and a clean exit."""

import os
import subprocess
import unittest

from pollenwing import Display, Game, gl_error_lines


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.display = Display()

    def tearDown(self):
        self.display.close()

    def test_window_takes_its_title_from_the_settings(self):
        with Game(self.display, "title", settings="[window]\ntitle = Bees at work\n") as game:
            game.wait_for_window("Bees at work")
            # The key is read once the start-up is done.
            game.key("Escape")
            self.assertEqual(game.wait_exit(), 0)
            self.assertEqual(gl_error_lines(game.stdout_lines), [])

    def test_missing_settings_file_warns_first_and_uses_the_defaults(self):
        with Game(self.display, "no-settings", settings=None) as game:
            game.wait_for_window("Pollenwing")
            self.assertEqual(
                game.stdout_lines[0],
                "ERROR: Failed to load 'assets/settings.ini'. Using default values instead.")
            geometry = subprocess.run(["xdotool", "getwindowgeometry", game.window], env=self.display.env(),
                                      capture_output=True, text=True).stdout
            self.assertIn("Geometry: 800x800", geometry)

    def test_zero_width_fails_window_creation_without_waiting_for_a_key(self):
        # stdin is a pipe nobody writes to: the pause must not wait on it.
        with Game(self.display, "zero-width", settings="[window]\nwidth = 0\n", stdin=subprocess.PIPE) as game:
            self.assertEqual(game.wait_exit(), 1)
            lines = game.stdout_lines
            self.assertTrue(lines and lines[-1] == "ERROR: Failed to create window", lines)
            self.assertTrue(any(line.startswith("GLFW error ") for line in lines[:-1]), lines)

    def test_a_game_whose_output_reader_has_gone_plays_on_and_ends_cleanly(self):
        # As `pollenwing | head -n 2`: the reader takes two lines and goes away.
        read_end, write_end = os.pipe()
        with Game(self.display, "closed-output", stdout=write_end, count_frames=True) as game:
            os.close(write_end)
            with os.fdopen(read_end, "rb") as reader:
                lines = [reader.readline() for _ in range(2)]
            self.assertTrue(all(line.endswith(b"\n") for line in lines), lines)
            game.wait_for_window()
            game.wait_for_frames()
            swapped = len(game.swap_times())
            game.wait_for_frames(swapped + 30)
            game.key("Escape")
            self.assertEqual(game.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
