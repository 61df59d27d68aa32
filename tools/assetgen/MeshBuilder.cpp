#include "MeshBuilder.h"

#include <cassert>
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

} // namespace

void MeshBuilder::object(const std::string& name)
{
    objects.push_back({name, {}});
}

void MeshBuilder::add(const Patch& patch)
{
    assert(!objects.empty() && "MeshBuilder::add(): call object() first");
    objects.back().patch.append(patch);
}

std::size_t MeshBuilder::triangleCount() const
{
    std::size_t n = 0;
    for (const auto& o : objects)
        n += o.patch.triangles.size();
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
        const Patch& p = o.patch;
        faces += "o " + o.name + "\n";
        std::vector<std::string> corner(p.positions.size());
        for (std::size_t i = 0; i < p.positions.size(); ++i) {
            const double v[3] = {p.positions[i].x, p.positions[i].y, p.positions[i].z};
            // OBJ counts v from the bottom of the image; the atlases are laid out from the top.
            const double vt[2] = {p.uvs[i].x, 1.0 - p.uvs[i].y};
            const double vn[3] = {p.normals[i].x, p.normals[i].y, p.normals[i].z};
            corner[i] = std::to_string(positions.add(v, 3)) + '/' + std::to_string(uvs.add(vt, 2)) + '/' +
                        std::to_string(normals.add(vn, 3));
        }
        for (const auto& t : p.triangles)
            faces += "f " + corner[t[0]] + ' ' + corner[t[1]] + ' ' + corner[t[2]] + '\n';
    }
    return "# Pollenwing: " + title + "\n# Written by tools/assetgen; regenerate instead of editing.\n" +
           positions.lines + uvs.lines + normals.lines + faces;
}
