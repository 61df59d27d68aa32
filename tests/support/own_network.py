#!/usr/bin/env python3
"""own_network.py COMMAND [ARGS...]: runs COMMAND in a network namespace of its
own, which has nothing but its loopback interface, up.

The game connects to the visual debugger's fixed port 127.0.0.1:5425 whenever
it builds its physics world, and the contact tests listen there; in a namespace
of their own neither reaches, nor is reached by, any other program on the
machine. Root gets the namespace directly; anyone else (and root in a container
that lacks the right to) gets it inside a user namespace of its own, with the
same user and group ids mapped to themselves, so the command runs as before.

Where the machine makes no namespace (unprivileged user namespaces switched
off, a seccomp filter), COMMAND runs in the machine's network, after one line
on standard error that says why. POLLENWING_NO_NAMESPACE=1 asks for that path
on any machine. COMMAND finds POLLENWING_NETWORK set to "own" or "shared".

own_network.py --check: exits with 0 when a namespace can be made, 1 when not.

An X display made inside the namespace (xvfb-run, Xvfb) is reached there as
usual. One outside is reached only through its socket under /tmp/.X11-unix
(a display named ":N"), since X's abstract sockets and TCP stay outside.
"""

import ctypes
import fcntl
import os
import socket
import struct
import sys

CLONE_NEWUSER = 0x10000000
CLONE_NEWNET = 0x40000000
SIOCGIFFLAGS = 0x8913
SIOCSIFFLAGS = 0x8914
IFF_UP = 0x1


def _unshare(flags):
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.unshare(flags) != 0:
        error = ctypes.get_errno()
        raise OSError(error, "unshare: " + os.strerror(error))


def _write(path, text):
    with open(path, "w") as f:
        f.write(text)


def _map_ids(uid, gid):
    """Maps the ids that the process had outside to themselves in its new user namespace."""
    _write("/proc/self/uid_map", f"{uid} {uid} 1\n")
    # A process without privileges may map its group only once it gives up setgroups.
    _write("/proc/self/setgroups", "deny\n")
    _write("/proc/self/gid_map", f"{gid} {gid} 1\n")


def _bring_loopback_up():
    # struct ifreq: the interface name, then the flags in a 24-byte union.
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        request = struct.pack("16sh22x", b"lo", 0)
        flags = struct.unpack("16sh22x", fcntl.ioctl(s, SIOCGIFFLAGS, request))[1]
        fcntl.ioctl(s, SIOCSIFFLAGS, struct.pack("16sh22x", b"lo", flags | IFF_UP))


def enter_own_network():
    """Moves this process into a new network namespace with its loopback up.
    Returns None, or why no namespace was made (the process is then unchanged).
    Must run before the process starts a thread: a user namespace takes only a
    single-threaded process. What it execs stays in the namespace (a user
    other than root loses there, with that exec, the rights it had in it)."""
    if os.environ.get("POLLENWING_NO_NAMESPACE") == "1":
        return "POLLENWING_NO_NAMESPACE=1"
    uid, gid = os.getuid(), os.getgid()
    try:
        _unshare(CLONE_NEWNET)
    except PermissionError:
        try:
            _unshare(CLONE_NEWUSER | CLONE_NEWNET)
        except OSError as error:
            return str(error)
        # Once in the new namespaces the process has every right there, so
        # what follows fails only on a fault, which ends the program.
        _map_ids(uid, gid)
    except OSError as error:
        return str(error)
    _bring_loopback_up()
    return None


def main(argv):
    if argv[1:] == ["--check"]:
        return 0 if enter_own_network() is None else 1
    if len(argv) < 2 or argv[1].startswith("-"):
        print(__doc__.split("\n\n")[0], file=sys.stderr)
        return 2
    refused = enter_own_network()
    if refused:
        print(f"own_network.py: no network namespace of its own ({refused}): "
              "runs in the machine's network", file=sys.stderr, flush=True)
    os.environ["POLLENWING_NETWORK"] = "shared" if refused else "own"
    os.execvp(argv[1], argv[1:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
