// The generators drop what lies wholly inside another closed part of a model:
// only triangles that no view can see may go.
#include "tools/assetgen/MeshBuilder.h"
#include "tools/assetgen/Shapes.h"
#include "tools/assetgen/Solid.h"

#include <gtest/gtest.h>

namespace {

const UvRect whole{};

Patch cube(double half, const glm::dvec3& centre)
{
    return shapes::box(glm::dvec3(half), whole).placed(Frame::at(centre));
}

// How many of the patch's triangles the solid hides.
std::size_t hiddenBy(const Solid& solid, const Patch& patch)
{
    std::size_t n = 0;
    for (const auto& t : patch.triangles)
        n += solid.hides(patch.positions[t[0]], patch.positions[t[1]], patch.positions[t[2]]);
    return n;
}

TEST(Solid, OnlyAClosedSurfaceHasAnInside)
{
    EXPECT_TRUE(Solid::of(cube(1.0, glm::dvec3(0.0))));
    EXPECT_TRUE(Solid::of(shapes::ellipsoid(Frame(), {1.0, 2.0, 1.0}, 12, 8, whole)));
    EXPECT_FALSE(Solid::of(shapes::sheet(2, 2, [](double s, double t) { return glm::dvec3(s, 0.0, t); }, whole)));
    // A box without one of its faces.
    Patch open = cube(1.0, glm::dvec3(0.0));
    open.triangles.resize(open.triangles.size() - 2);
    EXPECT_FALSE(Solid::of(open));
}

TEST(Solid, HidesWhatLiesWhollyInsideAndNothingThatCrossesOrLiesOutside)
{
    const Solid solid = *Solid::of(cube(1.0, glm::dvec3(0.0)));
    EXPECT_EQ(hiddenBy(solid, cube(0.5, glm::dvec3(0.0))), 12u);
    EXPECT_EQ(hiddenBy(solid, cube(0.5, {3.0, 0.0, 0.0})), 0u);
    // Half in, half out: the inner face goes; the faces that cross the
    // surface and the outer one stay.
    EXPECT_EQ(hiddenBy(solid, cube(0.5, {1.0, 0.0, 0.0})), 2u);
    // A face lying in the surface is too close to call.
    EXPECT_EQ(hiddenBy(solid, cube(1.0, glm::dvec3(0.0))), 0u);
}

TEST(Solid, AModelKeepsEveryTriangleThatCanBeSeen)
{
    MeshBuilder mesh;
    mesh.object("outer");
    mesh.add(cube(1.0, glm::dvec3(0.0)));
    mesh.object("inner");
    mesh.add(cube(0.5, glm::dvec3(0.0)));
    mesh.add(cube(0.5, {1.2, 0.0, 0.0}));
    mesh.dropHidden();
    // The inner cube goes; the outer one, and of the other the faces not
    // wholly inside, stay.
    EXPECT_EQ(mesh.triangleCount(), 12u + 10u);
}

} // namespace
