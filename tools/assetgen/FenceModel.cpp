#include "FenceModel.h"

#include "AtlasLayout.h"
#include "DetMath.h"
#include "Noise.h"
#include "Shapes.h"

#include <cmath>

namespace {

constexpr double picketWidth = 1.1;
constexpr double picketSpacing = 2.3;
constexpr double picketThickness = 0.22;
constexpr double postSpacing = 19.0;

// A picket's outline: a board with a pointed top, standing from below the ground.
std::vector<glm::dvec2> picketOutline(double height)
{
    const double w = picketWidth / 2.0;
    return {{-w, -0.4}, {w, -0.4}, {w, height}, {0.0, height + 0.7}, {-w, height}};
}

} // namespace

MeshBuilder fenceModel(FenceRun run, double length)
{
    // Built along +x; the side run turns it a quarter about y (x goes to +z).
    Frame turn;
    if (run == FenceRun::AlongZ) {
        turn.x = {0.0, 0.0, 1.0};
        turn.z = {-1.0, 0.0, 0.0};
    }
    MeshBuilder mesh;

    mesh.object("pickets");
    const int pickets = static_cast<int>(std::floor((length - picketWidth) / picketSpacing)) + 1;
    const double start = (length - (pickets - 1) * picketSpacing) / 2.0;
    for (int i = 0; i < pickets; ++i) {
        // Hand-set boards: each a little taller or shorter than its neighbours.
        const double height = 6.3 + 0.25 * noise::unit(51, static_cast<std::uint32_t>(i));
        const Patch board = shapes::prism(picketOutline(height), picketThickness, atlas::fence::picket.inset(0.05), true);
        mesh.add(board.placed(Frame::at({start + i * picketSpacing, 0.0, 0.0})).placed(turn));
    }

    mesh.object("rails");
    const double railZ = -(picketThickness / 2.0 + 0.16);
    for (double y : {1.6, 5.0}) {
        const Patch rail = shapes::box({length / 2.0, 0.28, 0.16}, atlas::fence::rail.inset(0.05));
        mesh.add(rail.placed(Frame::at({length / 2.0, y, railZ})).placed(turn));
    }

    mesh.object("posts");
    // A post at each end, inside the run, and the rest evenly between.
    const double endInset = 0.5;
    const int posts = static_cast<int>(std::floor((length - 2.0 * endInset) / postSpacing + 0.5)) + 1;
    const double spacing = (length - 2.0 * endInset) / (posts - 1);
    for (int i = 0; i < posts; ++i) {
        const glm::dvec3 at(endInset + i * spacing, 0.0, railZ - 0.16 - 0.35);
        Patch post = shapes::box({0.35, 3.7, 0.35}, atlas::fence::post.inset(0.05)).placed(Frame::at(at + glm::dvec3(0.0, 3.3, 0.0)));
        post.append(shapes::box({0.45, 0.12, 0.45}, atlas::fence::post.inset(0.05)).placed(Frame::at(at + glm::dvec3(0.0, 7.1, 0.0))));
        post.append(shapes::sweep(shapes::revolveRings(Frame::yTurn(at, detmath::pi / 4.0), {{0.5, 7.22}, {0.0, 7.6}}), 4,
                                  atlas::fence::post.inset(0.05), false)
                        .faceted());
        mesh.add(post.placed(turn));
    }
    return mesh;
}
