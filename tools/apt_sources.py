#!/usr/bin/env python3
"""The Debian archive a machine's apt fetches from, as the minimal-system check
needs it: the place to bootstrap from, and the sources of the new system.

Reads what apt reads, in apt's order: APT_ETC/sources.list (one-line form),
then the files of APT_ETC/sources.list.d in the order of their names, `*.list`
in one-line form and `*.sources` in deb822 form. An entry counts as Debian's
when it is an enabled `deb` entry (no `deb-src`) whose components include
`main` and whose suites include the machine's codename or one of its
`<codename>-...` suites (updates, security, backports). The archive is the
first URI of the first such entry that carries the codename itself.

The new system's sources are every such entry with its URIs, its suites of the
codename and its components, in one-line form. Options (Signed-By,
Architectures, ...) stay behind: a keyring the machine names may not exist in
the new system, and Debian's archive is signed with the keys that debootstrap
and the new system's debian-archive-keyring already carry.

Usage: tools/apt_sources.py archive|sources APT_ETC CODENAME
Prints the archive's URI or the new system's sources.list; where no Debian
archive is found, says what it looked for and exits 1.
"""

import os
import re
import sys
from collections import namedtuple

# One source of apt: a deb822 stanza or a line of a .list file.
Entry = namedtuple("Entry", "types uris suites components enabled")

# The file names apt reads in sources.list.d (others, such as *.disabled, it skips).
SOURCE_FILE = re.compile(r"^[A-Za-z0-9_.-]+\.(list|sources)$")
ONE_LINE = re.compile(r"^(\S+)\s+(?:\[[^\]]*\]\s*)?(\S+)\s+(\S+)\s*(.*)$")


class NoArchive(Exception):
    pass


def source_files(apt_etc):
    """The files apt reads its sources from, in its order."""
    files = [os.path.join(apt_etc, "sources.list")]
    parts = os.path.join(apt_etc, "sources.list.d")
    if os.path.isdir(parts):
        files += [os.path.join(parts, name) for name in sorted(os.listdir(parts)) if SOURCE_FILE.match(name)]
    return [path for path in files if os.path.isfile(path)]


def one_line_entries(text):
    """`deb [options] uri suite [component...]`; a # starts a comment."""
    for line in text.splitlines():
        match = ONE_LINE.match(line.split("#", 1)[0].strip())
        if match:
            kind, uri, suite, components = match.groups()
            yield Entry([kind], [uri], [suite], components.split(), True)


def deb822_entries(text):
    """Stanzas of `Field: value` lines, a blank line between them; a line that
    starts with # is a comment, one that starts with a space goes on with the
    field above."""
    stanzas = [{}]
    field = None
    for line in text.splitlines():
        if not line.strip():
            if stanzas[-1]:
                stanzas.append({})
            field = None
        elif line.startswith("#"):
            continue
        elif line[0].isspace() and field:
            stanzas[-1][field] += " " + line.strip()
        else:
            name, _, value = line.partition(":")
            field = name.strip().lower()
            stanzas[-1][field] = value.strip()
    for stanza in stanzas:
        if stanza:
            yield Entry(stanza.get("types", "").split(), stanza.get("uris", "").split(),
                        stanza.get("suites", "").split(), stanza.get("components", "").split(),
                        stanza.get("enabled", "yes").lower() not in ("no", "false", "without", "off", "0"))


def read_entries(apt_etc):
    entries = []
    for path in source_files(apt_etc):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        entries += deb822_entries(text) if path.endswith(".sources") else one_line_entries(text)
    return entries


def debian_entries(entries, codename):
    """The Debian entries, each with only its suites of the codename."""
    kept = []
    for entry in entries:
        suites = [s for s in entry.suites if s == codename or s.startswith(codename + "-")]
        if entry.enabled and "deb" in entry.types and "main" in entry.components and entry.uris and suites:
            kept.append(entry._replace(types=["deb"], suites=suites))
    return kept


def looked_for(apt_etc, codename):
    return (f"No Debian archive for {codename} in {apt_etc}/sources.list, {apt_etc}/sources.list.d/*.list "
            f"or *.sources: looked for an enabled deb entry with the suite {codename} and the component main.")


def archive(apt_etc, codename):
    """The URI to bootstrap the codename's system from."""
    for entry in debian_entries(read_entries(apt_etc), codename):
        if codename in entry.suites:
            return entry.uris[0]
    raise NoArchive(looked_for(apt_etc, codename))


def new_system_sources(apt_etc, codename):
    """The new system's sources.list: the machine's Debian entries, a line per
    URI and suite, each once."""
    entries = debian_entries(read_entries(apt_etc), codename)
    if not any(codename in entry.suites for entry in entries):
        raise NoArchive(looked_for(apt_etc, codename))
    lines = []
    for entry in entries:
        for uri in entry.uris:
            for suite in entry.suites:
                line = " ".join(["deb", uri, suite] + entry.components)
                if line not in lines:
                    lines.append(line)
    return "".join(line + "\n" for line in lines)


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in ("archive", "sources"):
        sys.exit("Usage: apt_sources.py archive|sources APT_ETC CODENAME")
    _, what, apt_etc, codename = sys.argv
    try:
        if what == "archive":
            print(archive(apt_etc, codename))
        else:
            sys.stdout.write(new_system_sources(apt_etc, codename))
    except NoArchive as missing:
        sys.exit(str(missing))
