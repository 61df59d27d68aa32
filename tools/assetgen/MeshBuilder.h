#pragma once

#include "Patch.h"

#include <string>
#include <vector>

// Collects the parts of one model as named objects and writes them as an OBJ
// file: every object becomes one mesh when Assimp imports the file. Numbers
// are written with a fixed four decimals, so the text depends on the geometry
// alone.
class MeshBuilder {
public:
    // Starts a new object; later parts go into it.
    void object(const std::string& name);
    void add(const Patch& patch);

    std::size_t triangleCount() const;
    std::string objText(const std::string& title) const;

private:
    struct Object {
        std::string name;
        Patch patch;
    };
    std::vector<Object> objects;
};
