// Mesh for the fuzz build: the class of render/Mesh.h with its GL work replaced
// by a record, linked in place of render/Mesh.cpp.

#include "MeshStandIn.h"

#include "render/Mesh.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

std::vector<RecordedMesh>& recordedMeshes()
{
    static std::vector<RecordedMesh> meshes;
    return meshes;
}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<unsigned int> indices)
    : vertices(std::move(vertices)), indices(std::move(indices))
{
    RecordedMesh record;
    record.vertexCount = this->vertices.size();
    record.indexCount = this->indices.size();
    if (!this->indices.empty())
        record.largestIndex = *std::max_element(this->indices.begin(), this->indices.end());
    recordedMeshes().push_back(record);
}

Mesh::~Mesh() = default;

// Model's draw calls it; the fuzz target never draws.
void Mesh::draw(glm::mat4, Camera*)
{
    std::abort();
}
