"""Drives the real pollenwing binary for the end-to-end tests.

Each run gets a virtual display of its own (Xvfb), a working folder of its own
with the repository's assets linked in and, when the test gives one, its own
assets/settings.ini. Input goes through xdotool, screenshots through
ImageMagick's `import`; screenshots and logs are kept under the folder named by
POLLENWING_ARTIFACTS. Only the standard library is used.
"""

import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

BINARY = os.environ.get("POLLENWING_BINARY", "build/app/pollenwing")
SOURCE = os.environ.get("POLLENWING_SOURCE", os.getcwd())
ARTIFACTS = os.environ.get("POLLENWING_ARTIFACTS", os.path.join(tempfile.gettempdir(), "pollenwing-e2e"))
# Set in the sanitizer build: libraries to preload into the game's process only.
PRELOAD = os.environ.get("POLLENWING_PRELOAD", "")
# The swap clock (tests/bench/SwapTimes.cpp), preloaded into a game that counts
# its frames (it notes the time of every buffer swap) or whose frames each hold
# one physics step.
SWAP_CLOCK = os.environ.get("POLLENWING_SWAP_CLOCK", "")

ASSET_FOLDERS = ("shader", "textures", "models", "fonts")

# How long a wait may last: far longer than the sanitizer build needs on a
# loaded machine, so only a fault reaches it.
DEADLINE = 240


def shipped_settings(**values):
    """The text of the repository's assets/settings.ini with the given keys'
    values replaced; each key must stand in it once."""
    with open(os.path.join(SOURCE, "assets", "settings.ini")) as f:
        text = f.read()
    for key, value in values.items():
        text, found = re.subn(rf"(?m)^{key}\s*=.*$", f"{key} = {value}", text)
        assert found == 1, key
    return text


class Display:
    """An Xvfb server on a free display number."""

    def __init__(self, width=1024, height=1024):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.name = ":" + number.decode().strip()

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        return env

    def close(self):
        self.process.terminate()
        self.process.wait(10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Image:
    """An RGB screenshot: width, height and rows of bytes, top row first."""

    def __init__(self, path):
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"],
                             check=True, capture_output=True).stdout
        magic, width, height, maxval, self.data = re.match(
            rb"(P6)\s+(\d+)\s+(\d+)\s+(\d+)\s(.*)", ppm, re.S).groups()
        self.width, self.height = int(width), int(height)
        self.path = path

    def pixel(self, x, y):
        """The colour at (x, y), origin at the top left."""
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def pixels(self, box=None):
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        for y in range(y0, y1):
            row = self.data[3 * (y * self.width + x0):3 * (y * self.width + x1)]
            for i in range(0, len(row), 3):
                yield tuple(row[i:i + 3])

    def fraction(self, predicate, box=None):
        """The share of the pixels (in box: x0, y0, x1, y1) for which predicate holds."""
        total = hits = 0
        for p in self.pixels(box):
            total += 1
            hits += bool(predicate(p))
        return hits / total if total else 0.0

    def differs_from(self, other, tolerance=8):
        """The share of pixels that differ by more than tolerance in some channel."""
        assert (self.width, self.height) == (other.width, other.height)
        a, b = self.data, other.data
        changed = sum(1 for i in range(0, len(a), 3)
                      if max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])) > tolerance)
        return changed / (self.width * self.height)


def near(colour, target, tolerance=12):
    return all(abs(c - t) <= tolerance for c, t in zip(colour, target))


class Game:
    """One run of pollenwing in a working folder of its own.

    settings: the text of assets/settings.ini, or None for no settings file.
    files: extra or replacing files, {relative path: bytes or str}; a path under
    one of the asset folders turns that folder into a copy, so the test can break
    one file without touching the repository.
    count_frames: preload the swap clock, so that swap_times() and
    wait_for_frames() see the frames the game has swapped; its notes are kept
    outside the working folder.
    steps_per_frame: preload the swap clock as the game's clock, so that every
    frame holds exactly that many physics steps however long it takes: a test
    that steers by the game's steps then steers the same on a busy machine, a
    key landing as many steps late as the game runs before it arrives. With
    more than one, the game catches up its steps as on a machine that draws
    60 / steps_per_frame frames a second.
    stdout: where the game's standard output goes (a file or descriptor); by
    default it is collected into stdout_lines.
    """

    def __init__(self, display, name, settings=None, files=None, stdin=subprocess.DEVNULL, count_frames=False,
                 steps_per_frame=0, stdout=subprocess.PIPE):
        self.display = display
        self.name = name
        self.artifacts = os.path.join(ARTIFACTS, name)
        shutil.rmtree(self.artifacts, ignore_errors=True)
        os.makedirs(self.artifacts, exist_ok=True)
        self.dir = tempfile.mkdtemp(prefix="pollenwing-e2e-")
        self._prepare(settings, files or {})
        self._initial_files = set(self._files())
        self.stdout_lines = []
        self.stderr_lines = []
        self.window = None
        env = display.env()
        preload = [PRELOAD] if PRELOAD else []
        self.swap_log = None
        if count_frames or steps_per_frame:
            if not SWAP_CLOCK:
                raise AssertionError("the swap clock needs POLLENWING_SWAP_CLOCK")
            preload.append(SWAP_CLOCK)
        if count_frames:
            self.swap_log = os.path.join(self.artifacts, "swaps.txt")
            env["POLLENWING_SWAP_LOG"] = self.swap_log
        if steps_per_frame:
            env["POLLENWING_STEP_CLOCK"] = str(steps_per_frame)
        if preload:
            env["LD_PRELOAD"] = " ".join(preload)
        self.process = subprocess.Popen(
            [os.path.abspath(BINARY)], cwd=self.dir, env=env, stdin=stdin,
            stdout=stdout, stderr=subprocess.PIPE)
        streams = [(self.process.stdout, self.stdout_lines), (self.process.stderr, self.stderr_lines)]
        self._readers = [threading.Thread(target=self._collect, args=stream, daemon=True)
                         for stream in streams if stream[0] is not None]
        for reader in self._readers:
            reader.start()

    def _prepare(self, settings, files):
        assets = os.path.join(self.dir, "assets")
        os.makedirs(assets)
        copied = {path.split("/")[1] for path in files if path.startswith("assets/") and path.count("/") >= 2}
        for folder in ASSET_FOLDERS:
            source = os.path.join(SOURCE, "assets", folder)
            target = os.path.join(assets, folder)
            if folder in copied:
                shutil.copytree(source, target)
            else:
                os.symlink(source, target)
        if settings is not None:
            with open(os.path.join(assets, "settings.ini"), "w") as f:
                f.write(settings)
        for path, content in files.items():
            target = os.path.join(self.dir, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if os.path.islink(target):
                os.unlink(target)
            if content is None:
                os.remove(target)
                continue
            with open(target, "wb") as f:
                f.write(content.encode() if isinstance(content, str) else content)

    @staticmethod
    def _collect(stream, lines):
        for raw in iter(stream.readline, b""):
            lines.append(raw.decode(errors="replace").rstrip("\n"))
        stream.close()

    # --- waiting -----------------------------------------------------------

    def stdout(self):
        return "\n".join(self.stdout_lines)

    def stderr(self):
        return "\n".join(self.stderr_lines)

    def wait_for_output(self, pattern, timeout=DEADLINE):
        """Waits until a line of standard output matches the regular expression."""
        deadline = time.monotonic() + timeout
        regex = re.compile(pattern)
        while time.monotonic() < deadline:
            if any(regex.search(line) for line in list(self.stdout_lines)):
                return True
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        return any(regex.search(line) for line in list(self.stdout_lines))

    def wait_for_window(self, title="Pollenwing", timeout=DEADLINE):
        """Waits for the game's window to be mapped; returns its id."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self._xdotool("search", "--onlyvisible", "--name", f"^{re.escape(title)}$", check=False)
            if found.strip():
                self.window = found.split()[0]
                # Without a window manager the keyboard follows the input focus.
                self._xdotool("windowfocus", "--sync", self.window, check=False)
                return self.window
            if self.process.poll() is not None:
                raise AssertionError(f"pollenwing ended with {self.process.returncode} before its window appeared:\n"
                                     + self.stdout() + "\n" + self.stderr())
            time.sleep(0.1)
        raise AssertionError("no window titled " + title)

    def swap_times(self):
        """The monotonic clock's reading (seconds) after each swap so far."""
        try:
            with open(self.swap_log) as f:
                return [float(line) for line in f if line.endswith("\n")]
        except OSError:
            return []

    def wait_for_frames(self, count=1, timeout=DEADLINE):
        """Waits until the game has swapped count frames: with the first, its
        start-up is over and the frame loop runs."""
        deadline = time.monotonic() + timeout
        while len(self.swap_times()) < count:
            if self.process.poll() is not None:
                raise AssertionError(f"pollenwing ended with {self.process.returncode} after "
                                     f"{len(self.swap_times())} frames")
            if time.monotonic() > deadline:
                raise AssertionError(f"{len(self.swap_times())} frames within {timeout} s")
            time.sleep(0.05)

    def wait_exit(self, timeout=DEADLINE):
        """Waits for the process to end; returns its exit status (negative: a signal)."""
        try:
            status = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("pollenwing did not end within %s s" % timeout)
        for reader in self._readers:
            reader.join(5)
        self._save_logs()
        return status

    # --- input ---------------------------------------------------------------

    def _xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.display.env(), capture_output=True, text=True)
        if check and result.returncode != 0:
            raise AssertionError("xdotool %s failed: %s" % (" ".join(args), result.stderr))
        return result.stdout

    def key(self, *keys):
        """Presses and releases each key (xdotool key names: Escape, w, F1, ...)."""
        self._xdotool("key", "--delay", "50", *keys)

    def key_down(self, key):
        self._xdotool("keydown", key)

    def key_up(self, key):
        self._xdotool("keyup", key)

    def drag(self, dx, dy, steps=10):
        """Drags with the left button held by (dx, dy) pixels, from (200, 200) in the
        window; the camera turns by the cursor's way, not by where it starts."""
        self._xdotool("mousemove", "--window", self.window, "200", "200")
        self._xdotool("mousedown", "1")
        for i in range(1, steps + 1):
            time.sleep(0.03)
            self._xdotool("mousemove", "--window", self.window, str(200 + dx * i // steps), str(200 + dy * i // steps))
        self._xdotool("mouseup", "1")

    def scroll(self, clicks):
        """Turns the wheel: positive clicks away from the player (zooming in)."""
        button = "4" if clicks > 0 else "5"
        for _ in range(abs(clicks)):
            self._xdotool("click", button)

    # --- looking -------------------------------------------------------------

    def screenshot(self, name):
        """Takes a screenshot of the game window, kept as <artifacts>/<name>.png."""
        path = os.path.join(self.artifacts, name + ".png")
        subprocess.run(["import", "-window", self.window, path], env=self.display.env(), check=True,
                       capture_output=True)
        return Image(path)

    # --- ending --------------------------------------------------------------

    def _save_logs(self):
        with open(os.path.join(self.artifacts, "stdout.txt"), "w") as f:
            f.write(self.stdout() + "\n")
        with open(os.path.join(self.artifacts, "stderr.txt"), "w") as f:
            f.write(self.stderr() + "\n")

    def _files(self):
        for root, dirs, files in os.walk(self.dir):
            for f in files:
                yield os.path.relpath(os.path.join(root, f), self.dir)

    def written_files(self):
        """Files that appeared in the working folder during the run."""
        return sorted(set(self._files()) - self._initial_files)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(10)
            self._save_logs()
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def gl_error_lines(lines):
    """The GL debug lines of type Error among the lines of standard output."""
    return [line for line in lines if line.startswith("OpenGL Error:") and "Type = Error" in line]
