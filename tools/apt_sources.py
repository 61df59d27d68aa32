#!/usr/bin/env python3
"""The Debian archive a machine's apt fetches from, as the minimal-system check
needs it: the place to bootstrap from, and the sources of the new system.

Reads what apt reads, in apt's order: APT_ETC/sources.list (one-line form),
then the files of APT_ETC/sources.list.d in the order of their names, `*.list`
in one-line form and `*.sources` in deb822 form. Of each enabled `deb` entry
(no `deb-src`) whose components include `main`, every URI with every suite of
the machine's codename (the codename itself or `<codename>-...`: updates,
security, backports) is a source that may be Debian's. Whose it is, apt knows:
the Release file it fetched of the source (InRelease or Release, in LISTS, the
lists folder, under the name apt gives it) says its Origin, as `apt-cache
policy` shows it. Debian's sources are those of Origin Debian; vendors lay out
their repositories with the same suites and components, and are left out.
Where apt has fetched no Release file of a source yet, nothing is guessed: the
script asks for `apt-get update` and exits 1. The archive is the first URI of
Debian's sources that carries the codename itself.

The new system's sources are Debian's, with their components, in one-line
form. Options (Signed-By, Architectures, ...) stay behind: a keyring the
machine names may not exist in the new system, and Debian's archive is signed
with the keys that debootstrap and the new system's debian-archive-keyring
already carry.

Usage: tools/apt_sources.py archive|sources APT_ETC LISTS CODENAME
Prints the archive's URI or the new system's sources.list; `sources` names on
standard error each source it left out and its Origin. Where no Debian archive
is found, says what it looked for and exits 1.
"""

import os
import re
import sys
from collections import namedtuple

# One entry of apt's sources: a deb822 stanza or a line of a .list file.
Entry = namedtuple("Entry", "types uris suites components enabled")
# One URI and suite of an entry, with the entry's components: what apt fetches
# a Release file of.
Source = namedtuple("Source", "uri suite components")
# The new system's sources.list, and the (line, Origin) of each source that
# was left out of it; the Origin is None where the Release file has none.
NewSystem = namedtuple("NewSystem", "sources left_out")

# The file names apt reads in sources.list.d (others, such as *.disabled, it skips).
SOURCE_FILE = re.compile(r"^[A-Za-z0-9_.-]+\.(list|sources)$")
ONE_LINE = re.compile(r"^(\S+)\s+(?:\[[^\]]*\]\s*)?(\S+)\s+(\S+)\s*(.*)$")


class NoArchive(Exception):
    pass


class NotFetched(Exception):
    """apt has no Release file of a source yet: whose it is is unknown."""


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


def deb822_stanzas(text):
    """Stanzas of `Field: value` lines, a blank line between them, as
    {lower-case field: value}; a line that starts with # is a comment, one that
    starts with a space goes on with the field above."""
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
    return [stanza for stanza in stanzas if stanza]


def deb822_entries(text):
    for stanza in deb822_stanzas(text):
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


def quoted(text, special):
    """apt's QuoteString: each byte of `special`, '%', a space, a control or a
    non-ASCII byte as %xx."""
    return "".join(f"%{byte:02x}" if chr(byte) in special or byte <= 0x20 or byte >= 0x7F or byte == 0x25
                   else chr(byte) for byte in text.encode("utf-8"))


def list_file_name(uri):
    """The name of the file apt keeps in its lists folder of what it fetched
    from the URI (apt's URItoFileName): scheme, user and password dropped, a
    port kept after a colon, the brackets of an IPv6 host dropped, special
    characters quoted and every / made a _."""
    rest = uri.partition(":")[2]
    if rest.startswith("//"):
        rest = rest[2:]
        end = re.match(r"(\[[^\]]*\]|[^/])*", rest).end()
        authority, path = rest[:end], rest[end:]
    else:
        authority, path = "", rest
    host = authority.rpartition("@")[2]
    name, colon, port = host.rpartition(":")
    if colon and "]" not in port:
        # apt reads the port as atoi does, and writes none when that gives 0.
        number = int(re.match(r"\d*", port).group() or 0)
        host = name + (f":{number}" if number else "")
    host = host.replace("[", "").replace("]", "")
    if path and not path.startswith("/"):
        path = "/" + path
    return quoted(host + path, '\\|{}[]<>"^~_=!@#$%^&*').replace("/", "_")


def release_files(lists, uri, suite):
    """Where apt keeps the InRelease and the Release file of the suite at the
    URI; apt reads the first of them that exists."""
    dist = (uri if uri.endswith("/") else uri + "/") + "dists/" + quoted(suite, "+~") + "/"
    return [os.path.join(lists, list_file_name(dist + name)) for name in ("InRelease", "Release")]


def release_origin(path):
    """The Origin field of a Release file, None where it has none; an
    InRelease file's signature around the fields is skipped."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    if text.startswith("-----BEGIN PGP SIGNED MESSAGE-----"):
        text = text.partition("\n\n")[2].partition("\n-----BEGIN PGP SIGNATURE-----")[0]
    stanzas = deb822_stanzas(text)
    return stanzas[0].get("origin") if stanzas else None


def source_line(source):
    return " ".join(["deb", source.uri, source.suite] + source.components)


def codename_sources(entries, codename):
    """The sources that may be Debian's, in apt's order."""
    for entry in entries:
        if entry.enabled and "deb" in entry.types and "main" in entry.components:
            for uri in entry.uris:
                for suite in entry.suites:
                    if suite == codename or suite.startswith(codename + "-"):
                        yield Source(uri, suite, entry.components)


def judged_sources(apt_etc, lists, codename):
    """Debian's sources, and the others with their Origin, each in apt's order."""
    debian, others, unfetched = [], [], []
    for source in codename_sources(read_entries(apt_etc), codename):
        paths = release_files(lists, source.uri, source.suite)
        fetched = [path for path in paths if os.path.isfile(path)]
        if not fetched:
            unfetched.append(f"  {source_line(source)}  (no {' or '.join(os.path.basename(p) for p in paths)})\n")
            continue
        origin = release_origin(fetched[0])
        if origin == "Debian":
            debian.append(source)
        else:
            others.append((source, origin))
    if unfetched:
        raise NotFetched(f"apt has not fetched these sources yet: {lists} holds no Release file of them, "
                         f"which says whose archive each is.\n" + "".join(unfetched)
                         + "Run apt-get update first, then this again.")
    return debian, others


def looked_for(apt_etc, lists, codename):
    return (f"No Debian archive for {codename} in {apt_etc}/sources.list, {apt_etc}/sources.list.d/*.list "
            f"or *.sources: looked for an enabled deb entry with the suite {codename} and the component main "
            f"whose Release file in {lists} says Origin: Debian.")


def archive(apt_etc, lists, codename):
    """The URI to bootstrap the codename's system from."""
    for source in judged_sources(apt_etc, lists, codename)[0]:
        if source.suite == codename:
            return source.uri
    raise NoArchive(looked_for(apt_etc, lists, codename))


def new_system_sources(apt_etc, lists, codename):
    """The new system's sources.list: the machine's Debian sources, each once,
    and the sources left out of it."""
    debian, others = judged_sources(apt_etc, lists, codename)
    if not any(source.suite == codename for source in debian):
        raise NoArchive(looked_for(apt_etc, lists, codename))
    lines = list(dict.fromkeys(source_line(source) for source in debian))
    left_out = list(dict.fromkeys((source_line(source), origin) for source, origin in others))
    return NewSystem("".join(text + "\n" for text in lines), left_out)


if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[1] not in ("archive", "sources"):
        sys.exit("Usage: apt_sources.py archive|sources APT_ETC LISTS CODENAME")
    _, what, apt_etc, lists, codename = sys.argv
    try:
        if what == "archive":
            print(archive(apt_etc, lists, codename))
        else:
            new_system = new_system_sources(apt_etc, lists, codename)
            for text, origin in new_system.left_out:
                print(f"Left out of the new system, its Release file says "
                      f"{f'Origin: {origin}' if origin else 'no Origin'}, not Debian: {text}", file=sys.stderr)
            sys.stdout.write(new_system.sources)
    except (NoArchive, NotFetched) as problem:
        sys.exit(str(problem))
