#include "SphereModel.h"

#include "AtlasLayout.h"
#include "Shapes.h"

MeshBuilder sphereModel()
{
    // Sized between a flower head (radius 3.5 at height 8.5) and a tree crown:
    // level 2 is only drawn far off, where the outline matters more than size.
    MeshBuilder mesh;
    mesh.object("ball");
    // Image rows run from the ball's top down to its bottom.
    const UvRect ball = atlas::foliage.inset(0.06);
    mesh.add(shapes::ellipsoid(Frame::at({0.0, 9.0, 0.0}), {4.0, 4.0, 4.0}, 16, 10, ball.flipped()));
    mesh.object("stalk");
    mesh.add(shapes::sweep(shapes::tubeRings({{0.0, -0.5, 0.0}, {0.0, 5.6, 0.0}}, {0.45, 0.4}), 6,
                           atlas::stalk.inset(0.06), false));
    return mesh;
}
