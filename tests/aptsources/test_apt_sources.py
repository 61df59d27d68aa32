"""The minimal-system check's reading of apt's sources: each case plants an apt
folder of its own and, beside it, a lists folder with the Release files that
apt's update would have left there, and asks for the archive to bootstrap from
and for the sources the new system gets."""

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

# Vendors' repositories as vendors lay them out, each with a keyring of its
# own: one under the codename itself, in a file that sorts before Debian's,
# and one in a suite of its own name.
DB_VENDOR = "deb [arch=amd64 signed-by=/usr/share/keyrings/dbvendor.gpg] " \
    "https://repo.dbvendor.example/debian/12/prod bookworm main\n"
LANG_VENDOR = "deb [signed-by=/usr/share/keyrings/langvendor.gpg] " \
    "http://apt.langvendor.example/pub/repos/apt bookworm-langvendor main\n"
VENDORS_DEB822 = """\
Types: deb
URIs: https://repo.dbvendor.example/debian/12/prod
Suites: bookworm
Components: main
Architectures: amd64
Signed-By: /usr/share/keyrings/dbvendor.gpg

Types: deb
URIs: http://apt.langvendor.example/pub/repos/apt
Suites: bookworm-langvendor
Components: main
Signed-By: /usr/share/keyrings/langvendor.gpg
"""


def release(origin):
    """A Release file as an archive publishes it, without an Origin field where
    origin is None. Its other fields are Debian's, as a vendor's copy of them
    may be: only the Origin says whose archive it is."""
    return (f"Origin: {origin}\n" if origin else "") + """\
Label: Debian
Suite: oldstable
Codename: bookworm
Components: main contrib non-free-firmware
SHA256:
 0f6a0a8a2bdc9b1b0a0e7bd5b4cfbf5a2e5c8d2a1f0e9d8c7b6a5f4e3d2c1b0a 1234 main/binary-amd64/Packages
"""


def signed(text):
    """The InRelease form: the Release file's text in a signature's armour."""
    return (f"-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n{text}"
            "-----BEGIN PGP SIGNATURE-----\n\niQIzBAEBCAAdFiEE\n-----END PGP SIGNATURE-----\n")


# What apt's update leaves in its lists folder of Debian's sources above, under
# the names apt gives them (apt-get update --print-uris shows them): the
# InRelease file, or the Release file of an archive that has none.
DEBIAN_LISTS = {
    "lists/_srv_mirror_debian_dists_bookworm_InRelease": signed(release("Debian")),
    "lists/_srv_mirror_debian_dists_bookworm-updates_InRelease": signed(release("Debian")),
    "lists/_srv_spare_debian_dists_bookworm_Release": release("Debian"),
    "lists/_srv_spare_debian_dists_bookworm-updates_Release": release("Debian"),
    "lists/_srv_mirror_debian-security_dists_bookworm-security_InRelease": signed(release("Debian")),
    "lists/_srv_local_debian_dists_bookworm_InRelease": signed(release("Debian")),
    "lists/_srv_local_debian-security_dists_bookworm-security_Release": release("Debian"),
}
VENDOR_LISTS = {
    "lists/repo.dbvendor.example_debian_12_prod_dists_bookworm_InRelease": signed(release("DBVendor")),
    "lists/apt.langvendor.example_pub_repos_apt_dists_bookworm-langvendor_InRelease": signed(release(None)),
}
# The machine where the check took a vendor for Debian's archive.
VENDORS_AROUND_DEBIAN = {"apt/sources.list.d/dbvendor.list": DB_VENDOR, "apt/sources.list.d/debian.sources": DEB822,
                         "apt/sources.list.d/langvendor.list": LANG_VENDOR, **DEBIAN_LISTS, **VENDOR_LISTS}
DB_VENDOR_LEFT_OUT = ("deb https://repo.dbvendor.example/debian/12/prod bookworm main", "DBVendor")
LANG_VENDOR_LEFT_OUT = ("deb http://apt.langvendor.example/pub/repos/apt bookworm-langvendor main", None)

DEB822_SOURCES = (
    "deb file:/srv/mirror/debian bookworm main contrib\n"
    "deb file:/srv/mirror/debian bookworm-updates main contrib\n"
    "deb file:/srv/spare/debian bookworm main contrib\n"
    "deb file:/srv/spare/debian bookworm-updates main contrib\n"
    "deb file:/srv/mirror/debian-security bookworm-security main\n")
ONE_LINE_SOURCES = (
    "deb file:/srv/local/debian bookworm main non-free-firmware\n"
    "deb file:/srv/local/debian-security bookworm-security main\n")

# (case, the files of the apt folder and of the lists folder beside it, the
# archive, the new system's sources.list, the sources left out of it; None
# where no archive is found)
CASES = [
    ("deb822 files", {"apt/sources.list.d/debian.sources": DEB822, "apt/sources.list.d/nodes.sources": FOREIGN,
                      "apt/sources.list.d/aaa.sources.disabled": ONE_LINE, **DEBIAN_LISTS},
     "file:/srv/mirror/debian", DEB822_SOURCES, []),
    ("one-line sources.list", {"apt/sources.list": ONE_LINE, **DEBIAN_LISTS},
     "file:/srv/local/debian", ONE_LINE_SOURCES, []),
    # sources.list comes first, then sources.list.d by name; a source that two
    # files name is written once.
    ("both", {"apt/sources.list": "deb file:/srv/mirror/debian-security bookworm-security main\n",
              "apt/sources.list.d/debian.sources": DEB822,
              "apt/sources.list.d/local.list": ONE_LINE, **DEBIAN_LISTS},
     "file:/srv/mirror/debian",
     "deb file:/srv/mirror/debian-security bookworm-security main\n"
     "deb file:/srv/mirror/debian bookworm main contrib\n"
     "deb file:/srv/mirror/debian bookworm-updates main contrib\n"
     "deb file:/srv/spare/debian bookworm main contrib\n"
     "deb file:/srv/spare/debian bookworm-updates main contrib\n"
     "deb file:/srv/local/debian bookworm main non-free-firmware\n"
     "deb file:/srv/local/debian-security bookworm-security main\n", []),
    # Vendors' entries, whatever their files' names, suites and paths: their
    # Release files say whose they are, and they are left out.
    ("vendors in one-line files around Debian's", VENDORS_AROUND_DEBIAN, "file:/srv/mirror/debian", DEB822_SOURCES, [DB_VENDOR_LEFT_OUT, LANG_VENDOR_LEFT_OUT]),
    ("vendors in deb822 before Debian's", {"apt/sources.list.d/a-vendors.sources": VENDORS_DEB822,
                                           "apt/sources.list.d/local.list": ONE_LINE,
                                           **DEBIAN_LISTS, **VENDOR_LISTS},
     "file:/srv/local/debian", ONE_LINE_SOURCES, [DB_VENDOR_LEFT_OUT, LANG_VENDOR_LEFT_OUT]),
    ("neither", {}, None, None, None),
    ("only other archives", {"apt/sources.list.d/nodes.sources": FOREIGN,
                             "apt/sources.list": "deb file:/srv/local/debian-security bookworm-security main\n",
                             **DEBIAN_LISTS},
     None, None, None),
    ("only a vendor's", {"apt/sources.list.d/dbvendor.list": DB_VENDOR, **VENDOR_LISTS}, None, None, None),
]

# (case, the files, the sources of which apt has fetched no Release file yet)
NOT_FETCHED = [
    ("Debian's without its Release file",
     {"apt/sources.list": ONE_LINE,
      **{path: text for path, text in DEBIAN_LISTS.items() if "local_debian-security" not in path}},
     ["deb file:/srv/local/debian-security bookworm-security main"]),
    ("a vendor's without its Release file",
     {"apt/sources.list.d/dbvendor.list": DB_VENDOR, "apt/sources.list.d/debian.sources": DEB822,
      **DEBIAN_LISTS},
     ["deb https://repo.dbvendor.example/debian/12/prod bookworm main"]),
    ("no lists folder", {"apt/sources.list.d/dbvendor.list": DB_VENDOR, "apt/sources.list": ONE_LINE},
     ["deb file:/srv/local/debian bookworm main non-free-firmware",
      "deb file:/srv/local/debian-security bookworm-security main",
      "deb https://repo.dbvendor.example/debian/12/prod bookworm main"]),
]

# (URI, suite, the InRelease file's name in the lists folder) as apt names
# them (apt-get update --print-uris): the scheme, a user and a password
# dropped, a port kept, the brackets of an IPv6 host dropped, special
# characters of the path quoted, those of the suite quoted twice.
LIST_FILE_NAMES = [
    ("http://archive.example/debian", "bookworm", "archive.example_debian_dists_bookworm_InRelease"),
    ("file:///srv/mirror/debian/", "bookworm", "_srv_mirror_debian_dists_bookworm_InRelease"),
    ("http://user:secret@proxy.example:3142/debian", "bookworm", "proxy.example:3142_debian_dists_bookworm_InRelease"),
    ("https://Mirror.Example:443/~ftp/deb_ian/", "bookworm-updates",
     "Mirror.Example:443_%7eftp_deb%5fian_dists_bookworm-updates_InRelease"),
    ("http://[2001:db8::1]:8080/debian", "bookworm", "2001:db8::1:8080_debian_dists_bookworm_InRelease"),
    ("tor+http://archive.example/a=b!c@d$e&f*g", "bookworm-x~y+z",
     "archive.example_a%3db%21c%40d%24e%26f%2ag_dists_bookworm-x%257ey%252bz_InRelease"),
]


class Reading(unittest.TestCase):
    def plant(self, files):
        """An apt folder and the lists folder beside it; returns both."""
        root = tempfile.mkdtemp(prefix="pollenwing-apt-")
        self.addCleanup(shutil.rmtree, root)
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        return os.path.join(root, "apt"), os.path.join(root, "lists")

    def script(self, what, folders, codename="bookworm"):
        return subprocess.run([sys.executable, os.path.join(TOOLS, "apt_sources.py"), what, *folders, codename],
                              capture_output=True, text=True)

    def test_each_case_gives_its_archive_and_sources(self):
        for case, files, archive, sources, left_out in CASES:
            with self.subTest(case):
                folders = self.plant(files)
                if archive is None:
                    with self.assertRaises(apt_sources.NoArchive):
                        apt_sources.archive(*folders, "bookworm")
                    with self.assertRaises(apt_sources.NoArchive):
                        apt_sources.new_system_sources(*folders, "bookworm")
                    continue
                self.assertEqual(apt_sources.archive(*folders, "bookworm"), archive)
                self.assertEqual(apt_sources.new_system_sources(*folders, "bookworm"), (sources, left_out))

    def test_the_script_names_what_it_left_out(self):
        folders = self.plant(VENDORS_AROUND_DEBIAN)
        run = self.script("sources", folders)
        self.assertEqual((run.returncode, run.stdout), (0, DEB822_SOURCES))
        self.assertEqual(run.stderr,
                         "Left out of the new system, its Release file says Origin: DBVendor, not Debian: "
                         "deb https://repo.dbvendor.example/debian/12/prod bookworm main\n"
                         "Left out of the new system, its Release file says no Origin, not Debian: "
                         "deb http://apt.langvendor.example/pub/repos/apt bookworm-langvendor main\n")

    def test_without_an_archive_the_script_says_what_it_looked_for(self):
        apt_etc, lists = folders = self.plant({})
        for what in ("archive", "sources"):
            with self.subTest(what):
                run = self.script(what, folders, "trixie")
                self.assertEqual((run.returncode, run.stdout), (1, ""))
                self.assertIn(f"No Debian archive for trixie in {apt_etc}/sources.list, "
                              f"{apt_etc}/sources.list.d/*.list or *.sources", run.stderr)
                self.assertIn("an enabled deb entry with the suite trixie and the component main "
                              f"whose Release file in {lists} says Origin: Debian", run.stderr)

    def test_a_source_without_its_release_file_asks_for_apt_get_update(self):
        for case, files, unfetched in NOT_FETCHED:
            folders = self.plant(files)
            for what in ("archive", "sources"):
                with self.subTest(case, what=what):
                    run = self.script(what, folders)
                    self.assertEqual((run.returncode, run.stdout), (1, ""))
                    self.assertIn(f"{folders[1]} holds no Release file of them", run.stderr)
                    self.assertEqual([line.split("  (")[0].strip() for line in run.stderr.splitlines()
                                      if line.startswith("  deb ")], unfetched)
                    self.assertTrue(run.stderr.endswith("Run apt-get update first, then this again.\n"))

    def test_release_files_have_the_names_apt_gives_them(self):
        for uri, suite, name in LIST_FILE_NAMES:
            with self.subTest(uri):
                self.assertEqual(apt_sources.release_files("/lists", uri, suite),
                                 ["/lists/" + name, "/lists/" + name[:-len("InRelease")] + "Release"])


if __name__ == "__main__":
    unittest.main()
