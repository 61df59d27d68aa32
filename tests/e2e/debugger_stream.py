"""The game's visual-debugger stream, received as a debugger would receive it:
a TCP listener on 127.0.0.1:5425, which the game connects to during its
start-up and then sends one plain-text frame per physics step (the format is
written down in physics/px/README.md).

Every program that builds the game's physics world while the listener is up
connects to it: other games, unit tests. Only the connection of the process
being followed is kept, told by the socket's owner in /proc; every other one is
closed at once, which changes nothing for that program. A test that listens
holds the ctest resource lock `debugger_port`, so two listeners never compete
for the port; one left by a test that just ended is waited for.
"""

import errno
import os
import socket
import threading
import time

HOST = "127.0.0.1"
PORT = 5425


class Frame:
    """One step as the stream sent it.

    actors: {id: (position (x, y, z), rotation (x, y, z, w), name or None)}
    contacts: [(id0, id1, [(event, shape0, shape1), ...])], event "found" or "lost"
    """

    def __init__(self):
        self.step = None
        self.actors = {}
        self.contacts = []

    def actor_named(self, name, near=None):
        """The id of the actor with that name (nearest to `near`, a position, if given)."""
        found = [(id, pose) for id, pose in self.actors.items() if pose[2] == name]
        if near is not None:
            found.sort(key=lambda item: sum((a - b) ** 2 for a, b in zip(item[1][0], near)))
        return found[0][0] if found else None

    def position(self, id):
        return self.actors[id][0]


def _parse_line(frame, line):
    kind, _, rest = line.partition(" ")
    if kind == "actor":
        parts = rest.split(" ", 8)
        values = [float(v) for v in parts[1:8]]
        frame.actors[int(parts[0])] = (tuple(values[0:3]), tuple(values[3:7]), parts[8] if len(parts) > 8 else None)
    elif kind == "contact":
        parts = rest.split()
        events = [(parts[i], int(parts[i + 1]), int(parts[i + 2])) for i in range(2, len(parts), 3)]
        frame.contacts.append((int(parts[0]), int(parts[1]), events))
    elif kind == "end":
        frame.step = int(rest)
    else:
        raise AssertionError("unknown debugger line: " + line)


def _socket_inode(local_port):
    """The inode of this host's IPv4 TCP socket from 127.0.0.1:local_port to the listener."""
    wanted_local = "0100007F:%04X" % local_port
    wanted_remote = "0100007F:%04X" % PORT
    with open("/proc/net/tcp") as table:
        next(table)
        for row in table:
            fields = row.split()
            if fields[1] == wanted_local and fields[2] == wanted_remote:
                return fields[9]
    return None


def _owned_by(pid, inode):
    target = "socket:[%s]" % inode
    fds = "/proc/%d/fd" % pid
    try:
        names = os.listdir(fds)
    except OSError:
        return False
    for name in names:
        try:
            if os.readlink(os.path.join(fds, name)) == target:
                return True
        except OSError:
            continue
    return False


class DebuggerStream:
    """Listens until closed; keeps the frames the followed process sends."""

    def __init__(self, bind_timeout=120):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        deadline = time.monotonic() + bind_timeout
        while True:
            try:
                self.listener.bind((HOST, PORT))
                break
            except OSError as error:
                if error.errno != errno.EADDRINUSE or time.monotonic() > deadline:
                    self.listener.close()
                    raise
                time.sleep(0.2)
        self.listener.listen(16)
        self.lock = threading.Lock()
        self.followed = threading.Event()
        self.pid = None
        self.frames = []
        self.refused = 0
        self.threads = [threading.Thread(target=self._accept, daemon=True)]
        self.threads[0].start()

    def follow(self, pid):
        """Keeps the connection of process `pid` from now on."""
        self.pid = pid
        self.followed.set()

    def _accept(self):
        while True:
            try:
                connection, (_, port) = self.listener.accept()
            except OSError:
                return
            self.followed.wait()
            inode = _socket_inode(port)
            if inode is None or not _owned_by(self.pid, inode):
                self.refused += 1
                connection.close()
                continue
            reader = threading.Thread(target=self._read, args=(connection,), daemon=True)
            self.threads.append(reader)
            reader.start()

    def _read(self, connection):
        pending = b""
        frame = Frame()
        with connection:
            while True:
                try:
                    chunk = connection.recv(1 << 16)
                except OSError:
                    return
                if not chunk:
                    return
                pending += chunk
                *lines, pending = pending.split(b"\n")
                for line in lines:
                    _parse_line(frame, line.decode())
                    if frame.step is not None:
                        with self.lock:
                            self.frames.append(frame)
                        frame = Frame()

    def snapshot(self):
        with self.lock:
            return list(self.frames)

    def wait_for(self, condition, timeout=60, what="the debugger stream"):
        """Waits until condition(frames) holds; returns the frames."""
        deadline = time.monotonic() + timeout
        while True:
            frames = self.snapshot()
            if condition(frames):
                return frames
            if time.monotonic() > deadline:
                raise AssertionError("%s within %s s (%d frames)" % (what, timeout, len(frames)))
            time.sleep(0.02)

    def close(self):
        # Wakes the accepting thread; closing alone would leave it blocked.
        try:
            self.listener.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.listener.close()
