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
    // Drops every triangle that lies wholly inside another part's closed
    // surface (an eye's back half inside the head): no view can see it, so
    // the picture and every silhouette stay as they were.
    void dropHidden();

    std::size_t triangleCount() const;
    std::string objText(const std::string& title) const;

private:
    struct Object {
        std::string name;
        std::vector<Patch> parts;
    };
    std::vector<Object> objects;
};
