/*
 * Checks that PhysxStaticEntity builds each type's actor exactly as the shape list says: its name,
 * shapes, flags and material. It also checks the "Init:" text each construction writes to stdout
 * and how unknown type codes are handled. Further tests cover the bee's capsule in
 * PhysxDynamicEntity, round trips of global poses through both entity kinds, and the
 * column-by-column copy between glm and PxMat44. Every entity is built in the shared testWorld()
 * scene.
 */
#include "physics/MatrixConversion.h"
#include "physics/PhysxDynamicEntity.h"
#include "physics/PhysxStaticEntity.h"
#include "physics/StaticEntityShapes.h"
#include "tests/support/ActorShapes.h"
#include "tests/support/SceneTestWorld.h"

#include "physics/px/PxPhysicsAPI.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace physx;

namespace staticShapes {

// These PrintTo overloads let gtest print a readable parameter in failure messages instead of raw
// bytes.
void PrintTo(const Type& type, std::ostream* os)
{
    *os << "type " << type.code << " (" << type.name << ")";
}

} // namespace staticShapes

namespace {

// Shape flags are compared for equality, so each shape must have exactly these three flags set.
const PxShapeFlags everyShapeFlag =
    PxShapeFlag::eSIMULATION_SHAPE | PxShapeFlag::eSCENE_QUERY_SHAPE | PxShapeFlag::eVISUALIZATION;

void expectVecNear(const PxVec3& actual, const PxVec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// A number of the shape list as the game builds it: the nearest float.
PxVec3 toPx(const staticShapes::Vector& v)
{
    // The exact comparisons below hold only because both sides go through the same float
    // conversion.
    return PxVec3(float(v.x), float(v.y), float(v.z));
}

// The built shape is the listed one: its geometry and size, and its local pose
// at the listed position, turned about the actor's z axis by the listed angle.
void expectShapeIsListed(const PxShape& built, const staticShapes::Shape& listed)
{
    PxBoxGeometry box;
    PxSphereGeometry sphere;
    PxCapsuleGeometry capsule;
    // An ASSERT inside a void helper returns only from this helper. A geometry mismatch skips the
    // pose checks, but the calling test keeps running.
    switch (listed.geometry) {
    case staticShapes::Geometry::Box:
        ASSERT_TRUE(built.getBoxGeometry(box)) << "geometry " << int(built.getGeometryType()) << " for a box";
        EXPECT_EQ(box.halfExtents, toPx(listed.size));
        break;
    case staticShapes::Geometry::Sphere:
        ASSERT_TRUE(built.getSphereGeometry(sphere)) << "geometry " << int(built.getGeometryType()) << " for a sphere";
        EXPECT_EQ(sphere.radius, float(listed.radius()));
        break;
    case staticShapes::Geometry::Capsule:
        ASSERT_TRUE(built.getCapsuleGeometry(capsule)) << "geometry " << int(built.getGeometryType()) << " for a capsule";
        EXPECT_EQ(capsule.radius, float(listed.radius()));
        EXPECT_EQ(capsule.halfHeight, float(listed.halfHeight()));
        break;
    }
    const PxTransform pose = built.getLocalPose();
    EXPECT_EQ(pose.p, toPx(listed.position));
    // The quaternion is compared exactly against one built from the listed angle about z.
    EXPECT_EQ(pose.q, PxQuat(float(listed.zTurn), PxVec3(0.0f, 0.0f, 1.0f)));
    // A turn about z only, by the listed angle.
    EXPECT_EQ(pose.q.x, 0.0f);
    EXPECT_EQ(pose.q.y, 0.0f);
    // A turn θ about z gives q = (0, 0, sin θ/2, cos θ/2), so 2·atan2(z, w) recovers θ. For
    // example, θ = π/2 gives z = w ≈ 0.7071, atan2 gives π/4, and doubling yields π/2.
    EXPECT_NEAR(2.0f * std::atan2(pose.q.z, pose.q.w), float(listed.zTurn), 1e-6f);
}

class StaticEntityShapes : public testing::TestWithParam<staticShapes::Type> {};

// Every type of the list builds an actor of its name with the listed shapes,
// in the list's order.
TEST_P(StaticEntityShapes, NameAndShapesInIndexOrder)
{
    const staticShapes::Type& listed = GetParam();
    // Output is captured because the constructor writes the init line to stdout.
    testing::internal::CaptureStdout();
    PhysxStaticEntity entity(testWorld(), nullptr, listed.code == StaticEntityType::Flower, listed.code);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Init:" + std::string(listed.name) + ", ");

    const PxRigidStatic* actor = entity.getActor();
    ASSERT_NE(actor, nullptr);
    ASSERT_NE(actor->getName(), nullptr);
    EXPECT_EQ(std::string(actor->getName()), listed.name);
    EXPECT_EQ(actor->getScene(), testWorld().getScene());
    EXPECT_EQ(entity.type, listed.code);
    EXPECT_EQ(entity.pollinable, listed.code == StaticEntityType::Flower);

    const std::vector<PxShape*> shapes = shapesOf(*actor);
    // This is an ASSERT so that the loop below never indexes past either list.
    ASSERT_EQ(shapes.size(), listed.shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE("shape " + std::to_string(i));
        expectShapeIsListed(*shapes[i], listed.shapes[i]);
        EXPECT_EQ(shapes[i]->getFlags(), everyShapeFlag);
        EXPECT_EQ(shapes[i]->getActor(), actor);
        EXPECT_TRUE(shapes[i]->isExclusive());
        PxMaterial* material = nullptr;
        // Each shape must have exactly one material, and it must be the world's material.
        ASSERT_EQ(shapes[i]->getMaterials(&material, 1), 1u);
        EXPECT_EQ(material, testWorld().getMaterial());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryType, StaticEntityShapes, testing::ValuesIn(staticShapes::types),
                         [](const testing::TestParamInfo<staticShapes::Type>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             }
                             return name;
                         });

struct NameCase {
    int type;
    const char* init;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << "type " << c.type;
}

class StaticEntityName : public testing::TestWithParam<NameCase> {};

// What the game writes for each of the seven named types.
TEST_P(StaticEntityName, InitLineNamesTheType)
{
    testing::internal::CaptureStdout();
    // pollinable is false even for the flower, because only the printed line is checked here.
    PhysxStaticEntity entity(testWorld(), nullptr, false, GetParam().type);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), GetParam().init);
}

INSTANTIATE_TEST_SUITE_P(SevenTypes, StaticEntityName,
                         testing::Values(NameCase{StaticEntityType::Tree, "Init:tree, "},
                                         NameCase{StaticEntityType::Flower, "Init:flower, "},
                                         NameCase{StaticEntityType::Stump, "Init:stump, "},
                                         NameCase{StaticEntityType::Ground, "Init:ground, "},
                                         NameCase{StaticEntityType::Default, "Init:default, "},
                                         NameCase{StaticEntityType::PowerUp, "Init:powerUp, "},
                                         NameCase{StaticEntityType::GardenHose, "Init:garden hose, "}));

class UnknownType : public testing::TestWithParam<int> {};

TEST_P(UnknownType, MakesAnUnnamedActorWithoutShapes)
{
    testing::internal::CaptureStdout();
    PhysxStaticEntity entity(testWorld(), nullptr, false, GetParam());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Init:, ");
    EXPECT_EQ(entity.getActor()->getName(), nullptr);
    EXPECT_EQ(entity.getActor()->getNbShapes(), 0u);
    EXPECT_EQ(entity.getActor()->getScene(), testWorld().getScene());
}

// These codes have no name in the table, so they must give an empty init name and no shapes.
INSTANTIATE_TEST_SUITE_P(OutsideTheTable, UnknownType, testing::Values(3, 7, 8, -1, 10));

TEST(StaticEntity, FlowerHeadStandsUprightThroughThePlate)
{
    PhysxStaticEntity flower(testWorld(), nullptr, true, StaticEntityType::Flower);
    PxShape* head = nullptr;
    // This reads from start index 2, so it gets the actor's third shape, and exactly one is
    // returned.
    ASSERT_EQ(flower.getActor()->getShapes(&head, 1, 2), 1u);
    PxCapsuleGeometry geometry;
    ASSERT_TRUE(head->getCapsuleGeometry(geometry));
    const PxTransform pose = head->getLocalPose();
    // The capsule's axis is its local x; turned, it points up.
    expectVecNear(pose.q.rotate(PxVec3(1, 0, 0)), PxVec3(0, 1, 0));
    // reach runs from the capsule's centre to a cap tip. The expected bottom of 6 and top of 11
    // mean a centre at y 8.5 and a reach of 2.5.
    const float reach = geometry.halfHeight + geometry.radius;
    EXPECT_FLOAT_EQ(pose.p.y - reach, 6.0f);
    EXPECT_FLOAT_EQ(pose.p.y + reach, 11.0f);
}

TEST(StaticEntity, TreeRepeatsItsCrownAtIndexEight)
{
    PhysxStaticEntity tree(testWorld(), nullptr, false, StaticEntityType::Tree);
    PxShape* shapes[9] = {};
    ASSERT_EQ(tree.getActor()->getShapes(shapes, 9, 0), 9u);
    // Index 8 must be a separate shape object with the same radius and pose as index 5.
    EXPECT_NE(shapes[5], shapes[8]);
    PxSphereGeometry five, eight;
    ASSERT_TRUE(shapes[5]->getSphereGeometry(five));
    ASSERT_TRUE(shapes[8]->getSphereGeometry(eight));
    EXPECT_EQ(eight.radius, five.radius);
    EXPECT_EQ(shapes[8]->getLocalPose(), shapes[5]->getLocalPose());
}

TEST(StaticEntity, InitEntriesRunOnOneLine)
{
    testing::internal::CaptureStdout();
    PhysxStaticEntity stump(testWorld(), nullptr, false, StaticEntityType::Stump);
    PhysxStaticEntity flower(testWorld(), nullptr, true, StaticEntityType::Flower);
    // The entries are not separated by newlines, so two constructions write one continuous line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Init:stump, Init:flower, ");
}

TEST(StaticEntity, EmptyModelDrawsNothing)
{
    PhysxStaticEntity entity(testWorld(), nullptr, false, StaticEntityType::Default);
    // This must return with both arguments null while the model is null.
    entity.draw(nullptr, nullptr);
    EXPECT_EQ(entity.model, nullptr);
}

TEST(DynamicEntity, BeeIsOneCapsuleAlongZNamedPlayer)
{
    PhysxDynamicEntity bee(testWorld(), nullptr);
    const PxRigidDynamic* actor = bee.getActor();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(std::string(actor->getName()), "Player");
    EXPECT_EQ(actor->getScene(), testWorld().getScene());
    EXPECT_FALSE(actor->getActorFlags().isSet(PxActorFlag::eDISABLE_GRAVITY));

    const std::vector<PxShape*> shapes = shapesOf(*actor);
    ASSERT_EQ(shapes.size(), 1u);
    PxCapsuleGeometry geometry;
    ASSERT_TRUE(shapes[0]->getCapsuleGeometry(geometry));
    EXPECT_EQ(geometry.radius, 1.0f);
    EXPECT_EQ(geometry.halfHeight, 2.0f);
    EXPECT_EQ(shapes[0]->getLocalPose().p, PxVec3(0.0f));
    const PxVec3 axis = shapes[0]->getLocalPose().q.rotate(PxVec3(1, 0, 0));
    // Either direction along z is accepted, because only the axis matters for a capsule.
    EXPECT_NEAR(std::fabs(axis.z), 1.0f, 1e-6f);
    EXPECT_NEAR(axis.x, 0.0f, 1e-6f);
    EXPECT_NEAR(axis.y, 0.0f, 1e-6f);
    EXPECT_EQ(shapes[0]->getFlags(), everyShapeFlag);
}

struct PoseCase {
    const char* what;
    glm::mat4 pose;
};

void PrintTo(const PoseCase& c, std::ostream* os)
{
    *os << c.what;
}

const std::vector<PoseCase> poseCases = {
    {"identity", glm::mat4(1.0f)},
    {"translation", glm::translate(glm::mat4(1.0f), glm::vec3(15, 10, 0))},
    {"negative translation", glm::translate(glm::mat4(1.0f), glm::vec3(-70, 0, -86.5f))},
    {"rotation and translation",
     glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)), 0.7f, glm::vec3(0, 1, 0))},
};

void expectPoseMatches(const PxTransform& pose, const glm::mat4& expected)
{
    // PxMat44 and glm both index [column][row], so matching entries can be compared directly.
    const PxMat44 matrix(pose);
    for (unsigned column = 0; column < 4; ++column) {
        for (unsigned row = 0; row < 4; ++row) {
            EXPECT_NEAR(matrix[column][row], expected[column][row], 1e-5f) << column << ", " << row;
        }
    }
}

class PoseRoundTrip : public testing::TestWithParam<PoseCase> {};

TEST_P(PoseRoundTrip, StaticActorTakesThePose)
{
    testing::internal::CaptureStdout();
    PhysxStaticEntity entity(testWorld(), nullptr, false, StaticEntityType::Stump);
    // The init line is captured only to keep it out of the test output, and then thrown away.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(entity.getPosition(), glm::vec3(0.0f));
    entity.setGlobalPose(GetParam().pose);
    // The static actor's position is compared exactly, while the dynamic case below allows 1e-5.
    EXPECT_EQ(entity.getPosition(), glm::vec3(GetParam().pose[3]));
    expectPoseMatches(entity.getActor()->getGlobalPose(), GetParam().pose);
}

TEST_P(PoseRoundTrip, DynamicActorTakesThePose)
{
    PhysxDynamicEntity entity(testWorld(), nullptr);
    EXPECT_EQ(entity.getPosition(), glm::vec3(0.0f));
    entity.setGlobalPose(GetParam().pose);
    const glm::vec3 position = entity.getPosition();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(position[i], GetParam().pose[3][i], 1e-5f);
    }
    expectPoseMatches(entity.getActor()->getGlobalPose(), GetParam().pose);
}

INSTANTIATE_TEST_SUITE_P(Poses, PoseRoundTrip, testing::ValuesIn(poseCases));

struct MatrixCase {
    const char* what;
    glm::mat4 matrix;
};

void PrintTo(const MatrixCase& c, std::ostream* os)
{
    *os << c.what;
}

glm::mat4 sixteenValues()
{
    glm::mat4 m;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Every entry is distinct, for example column 2, row 1 holds 9.25, so a swapped row
            // and column shows up as a mismatch.
            m[column][row] = float(column * 4 + row) + 0.25f;
        }
    }
    return m;
}

const std::vector<MatrixCase> matrixCases = {
    {"identity", glm::mat4(1.0f)},
    {"translation", glm::translate(glm::mat4(1.0f), glm::vec3(4, -5, 6))},
    {"rotation", glm::rotate(glm::mat4(1.0f), 1.2f, glm::normalize(glm::vec3(1, 2, 3)))},
    {"sixteen distinct values", sixteenValues()},
};

class MatrixConversion : public testing::TestWithParam<MatrixCase> {};

TEST_P(MatrixConversion, CopiesColumnByColumnAndBack)
{
    const glm::mat4& in = GetParam().matrix;
    PxMat44 px;
    toPxMat44(in, px);
    for (unsigned column = 0; column < 4; ++column) {
        for (unsigned row = 0; row < 4; ++row) {
            // Exact equality is expected because the conversion only copies values and computes
            // nothing.
            EXPECT_EQ(px[column][row], in[column][row]);
        }
    }
    // back starts at zero, so any entry toGlmMat4 fails to write makes the comparison fail.
    glm::mat4 back(0.0f);
    toGlmMat4(px, back);
    EXPECT_EQ(back, in);
}

INSTANTIATE_TEST_SUITE_P(Matrices, MatrixConversion, testing::ValuesIn(matrixCases));

TEST(MatrixConversionLayout, TranslationLandsInTheFourthColumn)
{
    PxMat44 px;
    toPxMat44(glm::translate(glm::mat4(1.0f), glm::vec3(4, -5, 6)), px);
    // glm stores the translation in column 3, and getPosition reads the same column of the
    // PxMat44.
    EXPECT_EQ(px.getPosition(), PxVec3(4, -5, 6));
}

} // namespace
