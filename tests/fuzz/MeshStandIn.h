#pragma once

#include <cstddef>
#include <vector>

// The fuzz build's Mesh makes no GL object: each mesh only records what its
// draw would rely on, so Model's import runs without a context.
struct RecordedMesh {
    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
    unsigned int largestIndex = 0;  // 0 when there are no indices
};

// Every mesh constructed since the list was last cleared, in order.
std::vector<RecordedMesh>& recordedMeshes();
