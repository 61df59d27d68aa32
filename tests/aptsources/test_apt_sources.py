"""The minimal-system check's reading of apt's sources: each case plants an apt
folder of its own and asks for the archive to bootstrap from and for the
sources the new system gets."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
sys.path.insert(0, TOOLS)

import apt_sources  # noqa: E402

# A deb822 file as Debian writes it, with what apt skips around it: a disabled
# stanza, source packages, another codename, a foreign archive, and comments,
# one of them inside a field that goes on over two lines.
DEB822 = """\
Types: deb
URIs: file:/srv/old/debian
Suites: bookworm
Components: main
Enabled: no

# the mirror this machine uses
Types: deb-src
URIs: file:/srv/mirror/debian
Suites: bookworm
Components: main

Types: deb deb-src
URIs: file:/srv/mirror/debian
# the spare one from the mirror list
 file:/srv/spare/debian
Suites: bullseye bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: file:/srv/mirror/debian-security
Suites: bookworm-security
Components: main
"""

FOREIGN = """\
Types: deb
URIs: file:/srv/nodes/node_20.x
Suites: nodistro
Components: main
"""

# The one-line form with comments, options, source packages and an archive of
# another vendor for the same codename.
ONE_LINE = """\
# deb file:/srv/old/debian bookworm main
deb-src file:/srv/local/debian bookworm main
deb [ arch=amd64 signed-by=/etc/apt/keyrings/tools.gpg ] file:/srv/tools/debian bookworm stable
deb [arch=amd64] file:/srv/local/debian bookworm main non-free-firmware  # the local mirror
deb file:/srv/local/debian-security bookworm-security main
"""

# (case, the files of the apt folder, the archive, the new system's sources.list;
# None where no archive is found)
CASES = [
    ("deb822 files", {"sources.list.d/debian.sources": DEB822, "sources.list.d/nodes.sources": FOREIGN,
                      "sources.list.d/aaa.sources.disabled": ONE_LINE},
     "file:/srv/mirror/debian",
     "deb file:/srv/mirror/debian bookworm main contrib\n"
     "deb file:/srv/mirror/debian bookworm-updates main contrib\n"
     "deb file:/srv/spare/debian bookworm main contrib\n"
     "deb file:/srv/spare/debian bookworm-updates main contrib\n"
     "deb file:/srv/mirror/debian-security bookworm-security main\n"),
    ("one-line sources.list", {"sources.list": ONE_LINE},
     "file:/srv/local/debian",
     "deb file:/srv/local/debian bookworm main non-free-firmware\n"
     "deb file:/srv/local/debian-security bookworm-security main\n"),
    # sources.list comes first, then sources.list.d by name; a source that two
    # files name is written once.
    ("both", {"sources.list": "deb file:/srv/mirror/debian-security bookworm-security main\n",
              "sources.list.d/debian.sources": DEB822,
              "sources.list.d/local.list": ONE_LINE},
     "file:/srv/mirror/debian",
     "deb file:/srv/mirror/debian-security bookworm-security main\n"
     "deb file:/srv/mirror/debian bookworm main contrib\n"
     "deb file:/srv/mirror/debian bookworm-updates main contrib\n"
     "deb file:/srv/spare/debian bookworm main contrib\n"
     "deb file:/srv/spare/debian bookworm-updates main contrib\n"
     "deb file:/srv/local/debian bookworm main non-free-firmware\n"
     "deb file:/srv/local/debian-security bookworm-security main\n"),
    ("neither", {}, None, None),
    ("only other archives", {"sources.list.d/nodes.sources": FOREIGN,
                             "sources.list": "deb file:/srv/local/debian-security bookworm-security main\n"},
     None, None),
]


class Reading(unittest.TestCase):
    def plant(self, files):
        apt_etc = tempfile.mkdtemp(prefix="pollenwing-apt-")
        self.addCleanup(shutil.rmtree, apt_etc)
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(apt_etc, path)), exist_ok=True)
            with open(os.path.join(apt_etc, path), "w") as f:
                f.write(text)
        return apt_etc

    def test_each_case_gives_its_archive_and_sources(self):
        for case, files, archive, sources in CASES:
            with self.subTest(case):
                apt_etc = self.plant(files)
                if archive is None:
                    with self.assertRaises(apt_sources.NoArchive):
                        apt_sources.archive(apt_etc, "bookworm")
                    with self.assertRaises(apt_sources.NoArchive):
                        apt_sources.new_system_sources(apt_etc, "bookworm")
                    continue
                self.assertEqual(apt_sources.archive(apt_etc, "bookworm"), archive)
                self.assertEqual(apt_sources.new_system_sources(apt_etc, "bookworm"), sources)

    def test_without_an_archive_the_script_says_what_it_looked_for(self):
        apt_etc = self.plant({})
        for what in ("archive", "sources"):
            with self.subTest(what):
                run = subprocess.run([sys.executable, os.path.join(TOOLS, "apt_sources.py"), what, apt_etc, "trixie"],
                                     capture_output=True, text=True)
                self.assertEqual((run.returncode, run.stdout), (1, ""))
                self.assertIn(f"No Debian archive for trixie in {apt_etc}/sources.list, "
                              f"{apt_etc}/sources.list.d/*.list or *.sources", run.stderr)
                self.assertIn("an enabled deb entry with the suite trixie and the component main", run.stderr)


if __name__ == "__main__":
    unittest.main()
