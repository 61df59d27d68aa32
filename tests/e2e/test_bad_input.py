"""Broken settings and asset files, one run of the real game each.

Every case runs in a working folder of its own on a display of its own and
checks the exit status (never a signal), the messages, and that nothing was
written into the folder. Where the game goes on, it is flown for a few frames
once its frame loop runs, must keep swapping frames, and is quit with Escape,
which must end it with status 0. The cases run a few at a time, in threads.
"""

import os
import random
import struct
import subprocess
import unittest
from concurrent.futures import ThreadPoolExecutor

from pollenwing import SOURCE, Display, Game, shipped_settings

SHIPPED_SETTINGS = shipped_settings()


def dds(width, height, linear_size, four_cc=b"DXT1", data=b""):
    header = bytearray(124)
    struct.pack_into("<5I", header, 0, 124, 0x81007, height, width, linear_size)
    header[80:84] = four_cc
    return b"DDS " + bytes(header) + data


def seeded_bytes(seed, length):
    rng = random.Random(seed)
    return bytes(rng.randrange(256) for _ in range(length))


with open(os.path.join(SOURCE, "assets", "textures", "bee_new.dds"), "rb") as f:
    BEE_TEXTURE = f.read()


class DebianFile:
    """A file of a Debian package that a case plants, read when the case runs:
    on a machine without it, that case alone fails, naming the file and the
    package."""

    def __init__(self, path, package):
        self.path = path
        self.package = package

    def installed(self):
        return os.path.isfile(self.path)

    def missing(self):
        return f"{self.path} is missing: install {self.package} (tools/install-deps.sh does)"

    def read(self):
        with open(self.path, "rb") as f:
            return f.read()


# A bitmap font with a single size, which is not the text renderer's pixel
# height.
BITMAP_FONT = DebianFile("/usr/share/fonts/X11/misc/ter-u32n_iso-8859-1.pcf.gz", "xfonts-terminus")

# No line of it reads as a section or a key of the game's.
GARBAGE_SETTINGS = seeded_bytes(11, 64 * 1024)

WINDOW_REFUSED = "ERROR: Failed to create window"
TEXTURE_NUMBERS = [str(n) for n in range(8)]


class Case:
    """One broken input and what the game must make of it.

    status: the exit status; 0 means the game goes on and is quit with Escape.
    stdout: texts that standard output must hold, in this order, each a whole
    line or the end of one (the "Init:" entries end no line, so what follows
    them shares their line); stdout_prefixes: texts that begin some line;
    last_line: what its last line must be; stderr: the whole of standard error.
    files: {relative path: bytes, str, a DebianFile or None for a removed file}.
    """

    def __init__(self, name, settings=SHIPPED_SETTINGS, files=None, status=0, stdout=(), last_line=None,
                 stderr="", stdout_prefixes=()):
        self.name = name
        self.settings = settings
        self.files = files or {}
        self.status = status
        self.stdout = list(stdout)
        self.stdout_prefixes = list(stdout_prefixes)
        self.last_line = last_line
        self.stderr = stderr

    def __repr__(self):
        return self.name


def window_refused(name, width, height):
    # A negative size reaches GLFW as 0, which it refuses the same way.
    return Case(name, shipped_settings(width=width, height=height), status=1, last_line=WINDOW_REFUSED,
                stdout=[f"GLFW error 65540: Invalid window size {max(width, 0)}x{max(height, 0)}"])


SETTINGS_CASES = [
    # Settings: what cannot be read as its type takes the default; what GLFW
    # refuses ends the start-up; what the game can use it plays with.
    Case("settings-not-numbers",
         shipped_settings(width="wide", height="tall", refresh_rate="fast", time="long", particles="many",
                       fov="wide", near="close", far="away", emissionIntensity="bright",
                       lod_distance_min="near", lod_distance_max="far")),
    Case("negative-and-zero-values",
         shipped_settings(refresh_rate=-5, fov=-60, near=0, far=-1, emissionIntensity=-2, lod_distance_min=-10,
                       lod_distance_max=0)),
    window_refused("width-minus-one", -1, 800),
    window_refused("width-zero", 0, 800),
    window_refused("height-negative", 800, -600),
    # Wider than the driver's largest texture: the off-screen framebuffer cannot
    # be completed, and its exception ends the game.
    Case("width-beyond-the-largest-texture", shipped_settings(width=20000, height=600), status=1,
         stderr="Framebuffer error: 36054"),
    Case("time-minus-three", shipped_settings(time=-3)),
    Case("particles-zero", shipped_settings(particles=0)),
    Case("particles-minus-five", shipped_settings(particles=-5)),
    Case("particles-int-max", shipped_settings(particles=2147483647),
         stdout=["ERROR: Cannot allocate 2147483647 particles. Using 600 instead."]),
    Case("fov-zero", shipped_settings(fov=0)),
    Case("settings-binary-garbage", settings=None, files={"assets/settings.ini": GARBAGE_SETTINGS}),
    Case("settings-ten-megabytes-one-line", "title = " + "bee" * (10 * 1024 * 1024 // 3)),
]

FILE_CASES = [
    # Textures: an unusable file gives an empty texture and no message of its own.
    Case("texture-empty", files={"assets/textures/bee_new.dds": b""}, stdout=TEXTURE_NUMBERS),
    Case("texture-truncated-header", files={"assets/textures/bee_new.dds": BEE_TEXTURE[:60]},
         stdout=TEXTURE_NUMBERS),
    Case("texture-truncated-data",
         files={"assets/textures/bee_new.dds": BEE_TEXTURE[:128 + (len(BEE_TEXTURE) - 128) // 2]},
         stdout=TEXTURE_NUMBERS),
    Case("texture-claims-four-gigabytes",
         files={"assets/textures/bee_new.dds": dds(65536, 65536, 0xFFFFFFFF, data=bytes(4096))},
         stdout=TEXTURE_NUMBERS),
    # Shaders: reported, and the game goes on with the broken program.
    Case("shader-missing", files={"assets/shader/cel.vert.glsl": None},
         stdout=["shader at location: assets/shader/cel.vert.glsl not found"],
         stdout_prefixes=["ERROR: SHADER LINKING FAILED: "]),
    Case("shader-empty", files={"assets/shader/final.frag.glsl": ""},
         stdout_prefixes=["ERROR: SHADER LINKING FAILED: "]),
    # Models: a file Assimp cannot import ends the game with its text.
    Case("model-missing", files={"assets/models/biene.obj": None}, status=1,
         stderr='Unable to open file "assets/models/biene.obj".'),
    Case("model-too-small", files={"assets/models/biene.obj": "no model\n"}, status=1,
         stderr="OBJ-file is too small."),
    Case("model-faces-without-vertices", files={"assets/models/treeStump.obj": "f 1 2 3\nf 4 5 6\n"}, status=1,
         stderr="OBJ: vertex index out of range"),
    Case("model-binary-garbage", files={"assets/models/powerUp.obj": seeded_bytes(5, 4096)}, status=1,
         stderr="OBJ: Invalid face index."),
    # Not an OBJ, yet nothing in it that Assimp refuses: a model without meshes.
    Case("model-without-meshes", files={"assets/models/powerUp.obj": '{"model": "power-up", "meshes": []}\n'}),
    # The font: reported, and the game runs without texts.
    Case("font-missing", files={"assets/fonts/valentine-bees.regular.ttf": None},
         stdout=["ERROR::FREETYPE: Failed to load font"]),
    Case("font-without-the-pixel-height", files={"assets/fonts/valentine-bees.regular.ttf": BITMAP_FONT},
         stdout=["ERROR::FREETYPE: Failed to set pixel size"]),
]

# How many cases run at once (as many as ctest counts for the test, at most one
# per core this process may use), and for how many frames the game is flown
# after each input.
PARALLEL = max(2, min(int(os.environ.get("POLLENWING_GAMES", "6")), len(os.sched_getaffinity(0))))
PLAY_FRAMES = 10


def play(game):
    """Flies the bee about, looks round and asks to pollinate; the game must
    swap frames all along, however slowly a loaded machine lets it."""
    game.key_down("w")
    game.wait_for_frames(len(game.swap_times()) + PLAY_FRAMES)
    game.key_up("w")
    game.drag(80, -40, steps=6)
    game.key("e", "space", "a")
    game.wait_for_frames(len(game.swap_times()) + PLAY_FRAMES)


def run(case):
    """Runs one case; returns (case, a list of what went wrong)."""
    debian_files = [content for content in case.files.values() if isinstance(content, DebianFile)]
    missing = [content.missing() for content in debian_files if not content.installed()]
    if missing:
        return case, missing
    files = {path: content.read() if isinstance(content, DebianFile) else content
             for path, content in case.files.items()}
    problems = []
    with Display() as display:
        # stdin a pipe nobody writes to: a failure's pause must not wait on it.
        with Game(display, "bad-input-" + case.name, settings=case.settings, files=files,
                  stdin=subprocess.PIPE, count_frames=True) as game:
            try:
                if case.status == 0:
                    game.wait_for_window()
                    # Keys pressed before the first frame would wait for the
                    # start-up's end; the game is played once its frames run.
                    game.wait_for_frames(1)
                    play(game)
                    game.key("Escape")
            except AssertionError as error:
                problems.append(f"not playable: {str(error)[:300]}")
            try:
                status = game.wait_exit()
            except AssertionError as error:
                return case, problems + [str(error)]
            if status < 0:
                problems.append(f"ended by signal {-status}")
            elif status != case.status:
                problems.append(f"exit status {status}, expected {case.status}")
            lines = game.stdout_lines
            position = 0
            for expected in case.stdout:
                ends = [i for i in range(position, len(lines))
                        if lines[i] == expected or lines[i].endswith(", " + expected)]
                if ends:
                    position = ends[0] + 1
                else:
                    problems.append(f"no line ending {expected!r} (in order) on standard output")
            for prefix in case.stdout_prefixes:
                if not any(line.startswith(prefix) for line in lines):
                    problems.append(f"no line beginning {prefix!r} on standard output")
            if case.last_line is not None and (not lines or lines[-1] != case.last_line):
                problems.append(f"last line {lines[-1] if lines else None!r}, expected {case.last_line!r}")
            if game.stderr() != case.stderr:
                problems.append(f"standard error {game.stderr()[-2000:]!r}, expected {case.stderr!r}")
            written = game.written_files()
            if written:
                problems.append(f"wrote {written}")
    return case, problems


class BadInputTest(unittest.TestCase):
    def run_all(self, cases):
        with ThreadPoolExecutor(PARALLEL) as pool:
            results = list(pool.map(run, cases))
        for case, problems in results:
            with self.subTest(case=case.name):
                self.assertEqual(problems, [])

    def test_broken_settings(self):
        self.run_all(SETTINGS_CASES)

    def test_broken_asset_files(self):
        self.run_all(FILE_CASES)


if __name__ == "__main__":
    unittest.main()
