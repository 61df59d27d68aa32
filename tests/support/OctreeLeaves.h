#pragma once

#include "physics/Octtree.h"
#include "physics/OcttreeNode.h"

#include <vector>

// The nodes the leaves of `cell` hold, in the octree's own traversal order.
inline std::vector<OcttreeNode*> leafNodes(Octtree& cell)
{
    std::vector<OcttreeNode*> out;
    if (!cell.divided) {
        for (OcttreeNode& node : cell.nodes)
            out.push_back(&node);
        return out;
    }
    for (Octtree& child : cell.children) {
        const std::vector<OcttreeNode*> below = leafNodes(child);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}
