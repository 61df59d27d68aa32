"""The layer map in HACKING.md holds for the whole tree, and the checks that
say so catch each kind of fault when one is planted in a small tree of their own."""

import os
import shutil
import tempfile
import unittest

import layers

REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


class TheRepository(unittest.TestCase):
    def assertNothingFound(self, findings):
        if findings:
            self.fail("\n" + layers.describe(findings))

    def test_the_layer_map_reads_and_its_layers_point_one_way(self):
        self.assertNothingFound(layers.read_map(REPOSITORY).findings)

    def test_every_include_keeps_to_the_layer_map(self):
        self.assertNothingFound(layers.check_includes(REPOSITORY, layers.read_map(REPOSITORY)))

    def test_every_link_keeps_to_the_layer_map(self):
        self.assertNothingFound(layers.check_links(REPOSITORY, layers.read_map(REPOSITORY)))


# A small project with four layers and a leaf beside them.
FIXTURE_MAP = """\
# Fixture

```layers
app        -> physics render framework
              app/camera GLM
app/camera -> GLM
physics    -> physics/px render/Model.h GLM
physics/px ->
render     -> framework app/camera physics/px/PxMat44.h GL GLM
framework  -> GL
```
"""

# Every file of the fixture, with includes of every kind the map allows.
FIXTURE_FILES = {
    "app/Game.h": '#include "app/camera/Camera.h"\n#include "physics/Entity.h"\n',
    "app/Game.cpp": '#include "Game.h"\n\n#include "render/Mesh.h"\n#include <glm/glm.hpp>\n#include <vector>\n',
    "app/camera/Camera.h": "#include <glm/glm.hpp>\n",
    "physics/Entity.h": '#include "physics/px/PxScene.h"\n#include "render/Model.h"\n',
    "physics/px/PxMat44.h": "#include <cmath>\n",
    "physics/px/PxScene.h": '#include "PxMat44.h"\n#include "physics/px/detail/World.h"\n',
    "physics/px/detail/World.h": '#include "physics/px/PxMat44.h"\n',
    "render/Model.h": '#include "Mesh.h"\n#include "framework/Shader.h"\n',
    "render/Mesh.h": '#include "physics/px/PxMat44.h"\n#include <GL/glew.h>\n',
    "framework/Shader.h": "#include <GL/glew.h>\n#include <unistd.h>\n",
    "app/CMakeLists.txt": "add_library(game Game.cpp)\n"
                          "target_link_libraries(game PUBLIC physics glm::glm PRIVATE render framework camera)\n",
    "app/camera/CMakeLists.txt": "add_library(camera INTERFACE)\n",
    "physics/CMakeLists.txt": "add_library(physics STATIC)\n# links px, and render for the models\n"
                              "target_link_libraries(physics PUBLIC px ${CMAKE_DL_LIBS} PRIVATE render)\n",
    "physics/px/CMakeLists.txt": "add_library(px INTERFACE)\n",
    "render/CMakeLists.txt": "add_library(render STATIC)\ntarget_link_libraries(render\n"
                             "  PUBLIC GLEW::GLEW\n  PRIVATE framework px $<TARGET_NAME:camera>)\n",
    "framework/CMakeLists.txt": "add_library(framework STATIC)\ntarget_link_libraries(framework PUBLIC OpenGL::GL)\n",
}

# (file, its text, the line and the words of the one finding it must give)
PLANTED_FAULTS = [
    # a layer that points the wrong way
    ("framework/Shader.cpp", '#include "Shader.h"\n#include "app/Game.h"\n',
     2, 'framework may not include "app/Game.h" (app)'),
    ("app/camera/Camera.cpp", '#include "app/Game.h"\n', 1, 'app/camera may not include "app/Game.h" (app)'),
    ("render/Mesh.cpp", '#include "physics/px/PxScene.h"\n', 1, 'render may not include "physics/px/PxScene.h"'),
    ("physics/Entity.cpp", "#include <GL/glew.h>\n", 1, "physics may not include <GL/glew.h>, a header of GL"),
    ("physics/px/PxScene.cpp", "#include <glm/glm.hpp>\n", 1, "physics/px may not include <glm/glm.hpp>"),
    # a header of the project named neither from the root nor by its bare name in its folder
    ("physics/Entity.cpp", '#include "px/PxMat44.h"\n', 1, 'include it as "physics/px/PxMat44.h"'),
    ("render/Model.cpp", '#include "../framework/Shader.h"\n', 1, 'include it as "framework/Shader.h"'),
    ("physics/px/detail/World.cpp", '#include "../PxScene.h"\n', 1, 'include it as "physics/px/PxScene.h"'),
    ("physics/px/detail/World.cpp", '#include "./World.h"\n', 1, 'include it as "World.h"'),
    ("app/Game2.cpp", '#include "Model.h"\n', 1, '"Model.h" is not in this file\'s folder'),
    ("render/Model.cpp", '#include "render/Mesh.h"\n', 1, 'include it by its bare name "Mesh.h"'),
    ("app/Game2.cpp", "#include <PxMat44.h>\n", 1, 'include it as "physics/px/PxMat44.h"'),
    ("render/Model.cpp", "  #  include <render/Mesh.h>  // spaced out\n", 1, 'include it as "Mesh.h"'),
    ("app/Game2.cpp", '#include "glm/glm.hpp"\n', 1, "no file of the project"),
    ("app/Game2.cpp", "#include SOME_HEADER\n", 1, "a macro that names no header"),
    ("tools/Generator.cpp", "#include <vector>\n", 1, "in no folder of the layer map"),
    # links
    ("framework/CMakeLists.txt", "add_library(framework STATIC)\ntarget_link_libraries(framework PRIVATE render)\n",
     2, "framework may not link render (render)"),
    ("physics/px/CMakeLists.txt", "add_library(px STATIC)\ntarget_link_libraries(px PRIVATE glm::glm)\n",
     2, "physics/px may not link glm::glm (GLM)"),
    ("app/camera/CMakeLists.txt", "add_library(camera STATIC)\ntarget_link_libraries(camera PUBLIC glm)\n",
     2, "glm is neither a target of the project nor one of a library"),
    # the map itself
    ("HACKING.md", FIXTURE_MAP.replace("framework  -> GL", "framework  -> render GL"),
     10, "the layers go round: framework -> render -> framework"),
    ("HACKING.md", FIXTURE_MAP.replace("physics/px ->", "physics/px -> Boost"), 8, "physics/px -> Boost"),
    ("HACKING.md", FIXTURE_MAP.replace("render/Model.h", "render/Model.h physics"), 7, "physics -> physics"),
    ("HACKING.md", FIXTURE_MAP.replace("framework  -> GL", "framework  -> GL\nassets"), 11, "a map line reads"),
    ("HACKING.md", FIXTURE_MAP.replace("```layers", "```"), 1, "the layer map is missing"),
]


class TheChecks(unittest.TestCase):
    def setUp(self):
        self.plant_fixture()

    def plant_fixture(self):
        self.root = tempfile.mkdtemp(prefix="pollenwing-layers-")
        self.addCleanup(shutil.rmtree, self.root)
        self.write("HACKING.md", FIXTURE_MAP)
        for path, text in FIXTURE_FILES.items():
            self.write(path, text)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)

    def test_a_tree_that_keeps_to_its_map_gives_nothing(self):
        self.assertEqual(layers.describe(layers.check_tree(self.root)), "")

    def test_a_build_folder_inside_the_tree_is_not_read(self):
        self.write("build/CMakeCache.txt", "")
        self.write("build/generated/Stray.cpp", '#include "../app/Game.h"\n')
        # One that CMake is still configuring has no cache yet.
        self.write("build-sanitize/CMakeFiles/3.25.1/CompilerIdC/CMakeCCompilerId.c", "#include <stdio.h>\n")
        self.assertEqual(layers.describe(layers.check_tree(self.root)), "")

    def test_each_planted_fault_is_named_with_its_file_and_line(self):
        for path, text, line, words in PLANTED_FAULTS:
            with self.subTest(path=path, text=text):
                self.plant_fixture()
                self.write(path, text)
                findings = layers.check_tree(self.root)
                self.assertEqual(len(findings), 1, layers.describe(findings))
                self.assertEqual((findings[0].path, findings[0].line), (path, line))
                self.assertIn(words, findings[0].message)

    def test_a_header_the_map_allows_may_be_written_later(self):
        self.write("HACKING.md", FIXTURE_MAP.replace("framework  -> GL", "framework  -> GL\n"
                                                     "tools      -> physics/Shapes.h GLM"))
        self.write("tools/Generator.cpp", "#include <glm/glm.hpp>\n")
        self.assertEqual(layers.describe(layers.check_tree(self.root)), "")
        self.write("physics/Shapes.h", "#include <glm/glm.hpp>\n")
        self.write("tools/Generator.cpp", '#include "physics/Shapes.h"\n#include "physics/Entity.h"\n')
        self.assertEqual(layers.describe(layers.check_tree(self.root)),
                         'tools/Generator.cpp:2: tools may not include "physics/Entity.h" (physics): '
                         "the layer map does not allow it\n")


if __name__ == "__main__":
    unittest.main()
