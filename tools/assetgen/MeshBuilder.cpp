#include "MeshBuilder.h"

#include "Solid.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

// "%.4f" of a value that rounds to zero keeps its sign ("-0.0000"); the sign
// says nothing there, so it is dropped.
void appendNumber(std::string& out, double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    out += std::strcmp(buffer, "-0.0000") == 0 ? "0.0000" : buffer;
}

void appendLine(std::string& out, const char* tag, const double* values, int count)
{
    out += tag;
    for (int i = 0; i < count; ++i) {
        out += ' ';
        appendNumber(out, values[i]);
    }
    out += '\n';
}

// True when triangles (a, b, c) and (a, c, d), written as the quad a b c d,
// come back from the import as these two: the importer gives each corner of a
// face its own vertex, so a quad costs the renderer four vertices instead of
// six. Its triangulation fans a quad from its first corner unless the angles
// at a corner, to the diagonal on either side, add up to more than a half
// turn; a margin keeps the float computation there on the same side.
bool importSplitsAsWritten(const Patch& p, const std::array<std::uint32_t, 3>& first,
                           const std::array<std::uint32_t, 3>& second, const std::vector<std::string>& corner)
{
    if (corner[first[0]] != corner[second[0]] || corner[first[2]] != corner[second[1]])
        return false;
    const glm::dvec3 q[4] = {p.positions[first[0]], p.positions[first[1]], p.positions[first[2]],
                             p.positions[second[2]]};
    for (int i = 0; i < 4; ++i) {
        const glm::dvec3 left = q[(i + 3) % 4] - q[i], diagonal = q[(i + 2) % 4] - q[i], right = q[(i + 1) % 4] - q[i];
        const double l = glm::length(left), d = glm::length(diagonal), r = glm::length(right);
        if (l < 1e-9 || d < 1e-9 || r < 1e-9)
            return false;
        // The angles a and b lie in [0, pi]; a + b stays below pi - margin
        // while its sine is positive and its cosine above -cos(margin).
        const double ca = glm::dot(left, diagonal) / (l * d), cb = glm::dot(right, diagonal) / (r * d);
        const double sa = std::sqrt(std::fmax(0.0, 1.0 - ca * ca)), sb = std::sqrt(std::fmax(0.0, 1.0 - cb * cb));
        if (sa * cb + ca * sb < 0.0 || ca * cb - sa * sb < -0.9999)
            return false;
    }
    return true;
}

} // namespace

void MeshBuilder::object(const std::string& name)
{
    objects.push_back({name, {}});
}

void MeshBuilder::add(const Patch& patch)
{
    assert(!objects.empty() && "MeshBuilder::add(): call object() first");
    objects.back().parts.push_back(patch);
}

void MeshBuilder::dropHidden()
{
    std::vector<std::pair<const Patch*, Solid>> solids;
    for (const auto& o : objects)
        for (const Patch& part : o.parts)
            if (std::optional<Solid> solid = Solid::of(part))
                solids.emplace_back(&part, std::move(*solid));
    for (auto& o : objects)
        for (Patch& part : o.parts) {
            auto hidden = [&](const std::array<std::uint32_t, 3>& t) {
                for (const auto& [owner, solid] : solids)
                    if (owner != &part && solid.hides(part.positions[t[0]], part.positions[t[1]], part.positions[t[2]]))
                        return true;
                return false;
            };
            part.triangles.erase(std::remove_if(part.triangles.begin(), part.triangles.end(), hidden),
                                 part.triangles.end());
        }
}

std::size_t MeshBuilder::triangleCount() const
{
    std::size_t n = 0;
    for (const auto& o : objects)
        for (const Patch& part : o.parts)
            n += part.triangles.size();
    return n;
}

std::string MeshBuilder::objText(const std::string& title) const
{
    // Positions, texture coordinates and normals are listed once each per
    // distinct written value (faceted parts repeat them a lot) and faces refer
    // to them by their own indices.
    struct Pool {
        explicit Pool(const char* t) : tag(t) {}
        const char* tag;
        std::map<std::string, std::size_t> index;
        std::string lines;
        std::size_t count = 0;
        std::size_t add(const double* values, int n)
        {
            std::string line;
            appendLine(line, tag, values, n);
            const auto [it, fresh] = index.emplace(line, count + 1);
            if (fresh) {
                lines += line;
                ++count;
            }
            return it->second;
        }
    };
    Pool positions("v"), uvs("vt"), normals("vn");
    std::string faces;
    for (const auto& o : objects) {
        Patch p;
        for (const Patch& part : o.parts)
            p.append(part);
        faces += "o " + o.name + "\n";
        // Only the vertices that a triangle uses are written.
        std::vector<bool> used(p.positions.size(), false);
        for (const auto& t : p.triangles)
            used[t[0]] = used[t[1]] = used[t[2]] = true;
        std::vector<std::string> corner(p.positions.size());
        for (std::size_t i = 0; i < p.positions.size(); ++i) {
            if (!used[i])
                continue;
            const double v[3] = {p.positions[i].x, p.positions[i].y, p.positions[i].z};
            // OBJ counts v from the bottom of the image; the atlases are laid out from the top.
            const double vt[2] = {p.uvs[i].x, 1.0 - p.uvs[i].y};
            const double vn[3] = {p.normals[i].x, p.normals[i].y, p.normals[i].z};
            corner[i] = std::to_string(positions.add(v, 3)) + '/' + std::to_string(uvs.add(vt, 2)) + '/' +
                        std::to_string(normals.add(vn, 3));
        }
        for (std::size_t i = 0; i < p.triangles.size(); ++i) {
            const auto& t = p.triangles[i];
            faces += "f " + corner[t[0]] + ' ' + corner[t[1]] + ' ' + corner[t[2]];
            if (i + 1 < p.triangles.size() && importSplitsAsWritten(p, t, p.triangles[i + 1], corner)) {
                faces += ' ' + corner[p.triangles[++i][2]];
            }
            faces += '\n';
        }
    }
    return "# Pollenwing: " + title + "\n# Written by tools/assetgen; regenerate instead of editing.\n" +
           positions.lines + uvs.lines + normals.lines + faces;
}
