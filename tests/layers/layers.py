"""The layer map of Pollenwing's sources, and the checks that hold the code to it.

The map is the fenced block marked `layers` in HACKING.md, one line per folder
(an indented line goes on with the names of the line before):

    <folder> -> <names>

Each name says what the folder's files may include beside the headers of their
own folder: another folder of the map (any of its headers), one header of the
project, or an outside library of LIBRARIES. A folder of the map holds every
file below it that no deeper folder of the map holds (physics/px holds
physics/px/detail, physics does not hold physics/px).

Run as a script, it prints what it finds in the tree around it, one line each,
and exits 1 when it finds anything. Only the standard library is used.
"""

import os
import re
import sys
from collections import namedtuple

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")
HEADER_SUFFIXES = (".h", ".hpp")

# An outside library the map may name: the include names that belong to it
# (a name, or a prefix ending in "/" or "_": FreeType's headers are included
# through macros such as FT_FREETYPE_H) and its CMake targets. An include in
# angle brackets that belongs to none of them and is no header of the project
# is the C++ standard library's or the system's, which every folder may use.
Library = namedtuple("Library", "headers targets")
LIBRARIES = {
    "GL": Library(("GL/",), ("GLEW::GLEW", "OpenGL::GL")),
    "GLFW": Library(("GLFW/",), ("PkgConfig::glfw3",)),
    "GLM": Library(("glm/",), ("glm::glm",)),
    "inih": Library(("INIReader.h",), ("PkgConfig::INIReader",)),
    "Bullet": Library(("btBulletCollisionCommon.h", "btBulletDynamicsCommon.h", "BulletCollision/",
                       "BulletDynamics/", "LinearMath/"), ("PkgConfig::bullet",)),
    "FreeType": Library(("ft2build.h", "FT_"), ("Freetype::Freetype",)),
    "Assimp": Library(("assimp/",), ("assimp::assimp",)),
    "squish": Library(("squish.h",), ("PkgConfig::squish",)),
    "GoogleTest": Library(("gtest/", "gmock/"), ("GTest::gtest", "GTest::gmock", "GTest::gtest_main")),
    "Benchmark": Library(("benchmark/",), ("benchmark::benchmark", "benchmark::benchmark_main")),
}

# Something the checks object to: the file (from the repository root), the
# line (from 1) and what is wrong there.
Finding = namedtuple("Finding", "path line message")

# One line of the map: the folders, single headers and libraries a folder may use.
Layer = namedtuple("Layer", "line folders headers libraries")

MAP_BLOCK = re.compile(r"^```layers[ \t]*\n(.*?)^```", re.MULTILINE | re.DOTALL)
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:([<"])([^>"]+)[>"]|([A-Za-z_]\w*))')


def library_of_header(name):
    for library, (headers, _) in LIBRARIES.items():
        for header in headers:
            if name == header or (header[-1] in "/_" and name.startswith(header)):
                return library
    return None


def library_of_target(target):
    for library, (_, targets) in LIBRARIES.items():
        if target in targets:
            return library
    return None


class LayerMap:
    """The map as read from a document; `findings` holds what is wrong with it."""

    def __init__(self, text, document="HACKING.md"):
        self.layers = {}
        self.findings = []
        block = MAP_BLOCK.search(text)
        if not block:
            self.findings.append(Finding(document, 1, "no ```layers block: the layer map is missing"))
            return
        first_line = text.count("\n", 0, block.start(1)) + 1
        entries = []
        for number, line in enumerate(block.group(1).splitlines(), first_line):
            if not line.strip():
                continue
            if line[0].isspace() and entries:
                entries[-1][2].extend(line.split())
                continue
            folder, arrow, names = line.partition("->")
            folder = folder.strip()
            if not arrow or not folder or " " in folder:
                self.findings.append(Finding(document, number, "a map line reads <folder> -> <names>"))
            elif folder in self.layers:
                self.findings.append(Finding(document, number, f"{folder} has a line already"))
            else:
                self.layers[folder] = Layer(number, set(), set(), set())
                entries.append((folder, number, names.split()))
        for folder, number, names in entries:
            for name in names:
                self._add(document, folder, number, name)
        self._find_cycle(document)

    def _add(self, document, folder, number, name):
        layer = self.layers[folder]
        if name in LIBRARIES:
            layer.libraries.add(name)
        elif name in self.layers and name != folder:
            layer.folders.add(name)
        elif name.endswith(HEADER_SUFFIXES) and self.owner(name) not in (None, folder):
            # The header need not exist yet: the map may allow it before it is written.
            layer.headers.add(name)
        else:
            self.findings.append(Finding(document, number, f"{folder} -> {name}: {name} is neither another "
                                         "folder of the map, a header of one nor a library the map knows"))

    def owner(self, path):
        """The folder of the map that holds `path` (from the repository root), or None."""
        best = None
        for folder in self.layers:
            if (path == folder or path.startswith(folder + "/")) and (not best or len(folder) > len(best)):
                best = folder
        return best

    def uses(self, folder):
        """The other folders whose headers or targets `folder` may use."""
        layer = self.layers[folder]
        return layer.folders | {self.owner(header) for header in layer.headers}

    def allows(self, folder, header):
        """Whether files of `folder` may include the project's `header`."""
        owner = self.owner(header)
        layer = self.layers[folder]
        return owner == folder or owner in layer.folders or header in layer.headers

    def _find_cycle(self, document):
        done = set()

        def visit(folder, path):
            if folder in path:
                cycle = path[path.index(folder):] + [folder]
                self.findings.append(Finding(document, self.layers[cycle[0]].line,
                                             "the layers go round: " + " -> ".join(cycle)))
                return True
            if folder in done:
                return False
            done.add(folder)
            return any(visit(used, path + [folder]) for used in sorted(self.uses(folder)))

        for folder in sorted(self.layers):
            if visit(folder, []):
                return


def read_map(root):
    path = os.path.join(root, "HACKING.md")
    with open(path, encoding="utf-8") as f:
        return LayerMap(f.read())


def is_build_folder(path):
    # CMake writes CMakeFiles/ first and CMakeCache.txt at the end of its first run.
    return any(os.path.exists(os.path.join(path, name)) for name in ("CMakeCache.txt", "CMakeFiles"))


def project_files(root, suffixes):
    """Every file below `root` with one of the suffixes, from the root, sorted;
    hidden folders and build folders left out."""
    found = []
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = [d for d in subfolders
                         if not d.startswith(".") and not is_build_folder(os.path.join(folder, d))]
        for name in files:
            if name.endswith(suffixes):
                found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(found)


def check_includes(root, layer_map):
    """Every include of every source file, held to the map and to the two ways
    of naming a header of the project: from the repository root, or by its bare
    name when it lies in the including file's own folder."""
    sources = project_files(root, SOURCE_SUFFIXES)
    headers = [path for path in sources if path.endswith(HEADER_SUFFIXES)]
    findings = []
    for path in sources:
        folder = layer_map.owner(path)
        if folder is None:
            findings.append(Finding(path, 1, "this file lies in no folder of the layer map"))
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if match:
                    delimiter, name, macro = match.groups()
                    message = judge_include(root, layer_map, headers, path, folder, delimiter, name or macro)
                    if message:
                        findings.append(Finding(path, number, message))
    return findings


def judge_include(root, layer_map, headers, path, folder, delimiter, name):
    here = os.path.dirname(path)
    if delimiter == '"':
        return judge_project_include(root, layer_map, path, folder, here, name)
    library = library_of_header(name)
    if library is None:
        if delimiter is None:
            return f"include {name}: a macro that names no header of a library the map knows"
        same = [header for header in headers if header == name or header.endswith("/" + name)]
        if same:
            return f'<{name}> is a header of the project: include it as "{project_name(here, same[0])}"'
        return None
    if library not in layer_map.layers[folder].libraries:
        return f"{folder} may not include <{name}>, a header of {library}: the layer map does not allow it"
    return None


def judge_project_include(root, layer_map, path, folder, here, name):
    if "/" not in name:
        if os.path.isfile(os.path.join(root, here, name)):
            return None
        return f'"{name}" is not in this file\'s folder: name a header of another folder from the repository root'
    if not os.path.isfile(os.path.join(root, name)):
        beside = os.path.normpath(os.path.join(here, name)).replace(os.sep, "/")
        if os.path.isfile(os.path.join(root, beside)):
            return f'"{name}" is named from this file\'s folder: include it as "{project_name(here, beside)}"'
        return f'"{name}" is no file of the project: a library\'s header is included with <>'
    if os.path.dirname(name) == here:
        return f'"{name}" is in this file\'s folder: include it by its bare name "{os.path.basename(name)}"'
    if not layer_map.allows(folder, name):
        owner = layer_map.owner(name) or "no folder of the map"
        return f'{folder} may not include "{name}" ({owner}): the layer map does not allow it'
    return None


def project_name(here, header):
    """How a file in `here` names the project's `header`."""
    return os.path.basename(header) if os.path.dirname(header) == here else header


def cmake_commands(text, command):
    """(line, arguments) of every call of `command` in a CMake text."""
    code = strip_cmake_comments(text)
    for match in re.finditer(r"\b" + command + r"\s*\(", code, re.IGNORECASE):
        depth, end = 1, match.end()
        while end < len(code) and depth:
            depth += {"(": 1, ")": -1}.get(code[end], 0)
            end += 1
        yield code.count("\n", 0, match.start()) + 1, code[match.end():end - 1].split()


def strip_cmake_comments(text):
    lines = []
    for line in text.split("\n"):
        quoted = False
        for i, char in enumerate(line):
            if char == '"' and (i == 0 or line[i - 1] != "\\"):
                quoted = not quoted
            elif char == "#" and not quoted:
                line = line[:i]
                break
        lines.append(line)
    return "\n".join(lines)


LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES",
                 "debug", "optimized", "general"}


def check_links(root, layer_map):
    """Every target_link_libraries item of the CMake files in the map's folders:
    a target of the project that the map lets the linking folder use, or an
    outside library that its line names. Items built from variables or
    generator expressions are left alone."""
    cmake_files = [path for path in project_files(root, (".txt", ".cmake"))
                   if (path.endswith("/CMakeLists.txt") or path.endswith(".cmake")) and layer_map.owner(path)]
    texts = {}
    targets = {}
    for path in cmake_files:
        with open(os.path.join(root, path), encoding="utf-8") as f:
            texts[path] = f.read()
        for command in ("add_library", "add_executable"):
            for _, arguments in cmake_commands(texts[path], command):
                if arguments and "$" not in arguments[0]:
                    targets[arguments[0]] = layer_map.owner(path)
    findings = []
    for path in cmake_files:
        folder = layer_map.owner(path)
        for number, arguments in cmake_commands(texts[path], "target_link_libraries"):
            for item in arguments[1:]:
                if item in LINK_KEYWORDS or "$" in item:
                    continue
                message = judge_link(layer_map, folder, targets, item)
                if message:
                    findings.append(Finding(path, number, message))
    return findings


def judge_link(layer_map, folder, targets, item):
    if item in targets:
        owner = targets[item]
        if owner != folder and owner not in layer_map.uses(folder):
            return f"{folder} may not link {item} ({owner}): the layer map does not allow it"
        return None
    library = library_of_target(item)
    if library is None:
        return f"{item} is neither a target of the project nor one of a library the map knows"
    if library not in layer_map.layers[folder].libraries:
        return f"{folder} may not link {item} ({library}): the layer map does not allow it"
    return None


def check_tree(root):
    """Everything wrong with the map, the includes and the links below `root`."""
    layer_map = read_map(root)
    if layer_map.findings:
        return layer_map.findings
    return check_includes(root, layer_map) + check_links(root, layer_map)


def describe(findings):
    return "".join(f"{f.path}:{f.line}: {f.message}\n" for f in findings)


if __name__ == "__main__":
    repository = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    found = check_tree(sys.argv[1] if len(sys.argv) > 1 else repository)
    sys.stdout.write(describe(found))
    sys.exit(1 if found else 0)
