"""The game's visual-debugger stream, received as a debugger would receive it:
a TCP listener on 127.0.0.1:5425, which the game connects to during its
start-up and then sends one plain-text frame per physics step (the format is
written down in physics/px/README.md).

Every program that builds the game's physics world in the listener's network
connects to it. Each end-to-end entry runs in a network namespace of its own
(tests/support/own_network.py), where that is the followed game alone; where
the machine makes none, other games and unit tests connect as well, and the
contact tests take turns on the port (the ctest resource lock debugger_port).
Only the connection of the process being followed is kept, told by the
socket's owner in /proc; every other one is closed at once, which changes
nothing for that program. A port that something else holds fails the listener
at once, with the holder's pid and command.
"""

import errno
import os
import socket
import threading
import time

HOST = "127.0.0.1"
PORT = 5425
TCP_LISTEN = "0A"  # the state column of /proc/net/tcp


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
    """The inode of this network's IPv4 TCP socket from 127.0.0.1:local_port to the listener."""
    wanted_local = "0100007F:%04X" % local_port
    wanted_remote = "0100007F:%04X" % PORT
    with open("/proc/net/tcp") as table:
        next(table)
        for row in table:
            fields = row.split()
            if fields[1] == wanted_local and fields[2] == wanted_remote:
                return fields[9]
    return None


def _sockets_of(pid):
    """The inodes of the sockets that process `pid` holds; none when /proc hides them."""
    fds = "/proc/%d/fd" % pid
    try:
        names = os.listdir(fds)
    except OSError:
        return set()
    inodes = set()
    for name in names:
        try:
            target = os.readlink(os.path.join(fds, name))
        except OSError:
            continue
        if target.startswith("socket:["):
            inodes.add(target[len("socket:["):-1])
    return inodes


def _listening_inodes(port):
    """The inodes of this network's TCP sockets that listen on `port`, at any address."""
    inodes = []
    for path in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            with open(path) as table:
                rows = [row.split() for row in table][1:]
        except FileNotFoundError:
            continue  # no IPv6
        inodes += [f[9] for f in rows if int(f[1].rsplit(":", 1)[1], 16) == port and f[3] == TCP_LISTEN]
    return inodes


def _command(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().rstrip(b"\0").replace(b"\0", b" ").decode(errors="replace")
    except OSError:
        return "?"


def port_holders(port=PORT):
    """What listens on TCP `port` in this network: "pid <n> (<command>)" for
    each process that holds such a socket, and a plain mention of a socket whose
    process /proc does not show (one of another user's)."""
    inodes = _listening_inodes(port)
    pids = {inode: [] for inode in inodes}
    for name in os.listdir("/proc"):
        if name.isdigit():
            for inode in _sockets_of(int(name)).intersection(inodes):
                pids[inode].append(int(name))
    holders = []
    for inode in inodes:
        holders += ["pid %d (%s)" % (pid, _command(pid)) for pid in sorted(pids[inode])] or \
                   ["a socket of a process that /proc does not show"]
    return holders


class DebuggerStream:
    """Listens until closed; keeps the frames the followed process sends."""

    def __init__(self):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            self.listener.bind((HOST, PORT))
        except OSError as error:
            self.listener.close()
            if error.errno != errno.EADDRINUSE:
                raise
            holders = ", ".join(port_holders()) or "a socket that does not listen"
            raise OSError(errno.EADDRINUSE, "%s:%d, the game's debugger port, is held by %s, so the stream "
                          "cannot listen there; a network namespace of its own "
                          "(tests/support/own_network.py) keeps a test apart from such programs"
                          % (HOST, PORT, holders)) from None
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
            if inode is None or inode not in _sockets_of(self.pid):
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
