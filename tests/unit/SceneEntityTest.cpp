#include "physics/MatrixConversion.h"
#include "physics/PhysxDynamicEntity.h"
#include "physics/PhysxStaticEntity.h"
#include "tests/support/SceneTestWorld.h"

#include "physics/px/PxPhysicsAPI.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

using namespace physx;

namespace {

const PxShapeFlags everyShapeFlag =
    PxShapeFlag::eSIMULATION_SHAPE | PxShapeFlag::eSCENE_QUERY_SHAPE | PxShapeFlag::eVISUALIZATION;

std::vector<PxShape*> shapesOf(const PxRigidActor& actor)
{
    std::vector<PxShape*> shapes(actor.getNbShapes());
    actor.getShapes(shapes.data(), PxU32(shapes.size()), 0);
    return shapes;
}

void expectVecNear(const PxVec3& actual, const PxVec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// A number as the shape list writes it: at most six decimals, no trailing zeros.
std::string number(float value)
{
    const double rounded = std::round(double(value) * 1e6) / 1e6;
    std::ostringstream text;
    text << std::fixed << std::setprecision(6) << (rounded == 0.0 ? 0.0 : rounded);
    std::string digits = text.str();
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.')
        digits.pop_back();
    return digits;
}

std::string triple(const PxVec3& v)
{
    return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")";
}

// One built shape in the words of the shape list: its geometry and size, its
// local position and, when it turns, its turn about the actor's z axis.
std::string describe(const PxShape& shape)
{
    std::string text;
    PxBoxGeometry box;
    PxSphereGeometry sphere;
    PxCapsuleGeometry capsule;
    if (shape.getBoxGeometry(box))
        text = "box half extents " + triple(box.halfExtents);
    else if (shape.getSphereGeometry(sphere))
        text = "sphere radius " + number(sphere.radius);
    else if (shape.getCapsuleGeometry(capsule))
        text = "capsule radius " + number(capsule.radius) + ", half height " + number(capsule.halfHeight);
    else
        text = "geometry " + std::to_string(int(shape.getGeometryType()));
    const PxTransform pose = shape.getLocalPose();
    text += " at " + triple(pose.p);
    if (std::fabs(pose.q.x) > 1e-6f || std::fabs(pose.q.y) > 1e-6f)
        return text + ", turned about another axis";
    const std::string turn = number(2.0f * std::atan2(pose.q.z, pose.q.w));
    return turn == "0" ? text : text + ", z-turn " + turn;
}

struct TypeCase {
    int type;
    std::string name;
    std::vector<std::string> shapes;  // by index
};

void PrintTo(const TypeCase& c, std::ostream* os)
{
    *os << "type " << c.type;
}

const std::vector<TypeCase> typeCases = {
    {StaticEntityType::Tree, "tree",
     {
         "box half extents (1, 5, 1) at (-3, 5, 0), z-turn 0.663225",
         "box half extents (1, 5, 1) at (-5, 13, 0), z-turn 0.05",
         "box half extents (1, 8, 1) at (4.5, 5, 0), z-turn -0.360305",
         "box half extents (1, 5, 1) at (10, 15, -1), z-turn -0.463225",
         "sphere radius 8 at (-8, 26, 0)",
         "sphere radius 6 at (-15, 23, -4)",
         "sphere radius 3.4 at (3, 36, 1)",
         "sphere radius 7 at (15, 30, -2)",
         "sphere radius 6 at (-15, 23, -4)",
     }},
    {StaticEntityType::Flower, "flower",
     {
         "box half extents (0.5, 8, 0.5) at (0, 0, 0)",
         "box half extents (3.5, 0.2, 3.5) at (0, 8.1, 0)",
         "capsule radius 1, half height 1.5 at (0, 8.5, 0), z-turn 1.570796",
     }},
    {StaticEntityType::Stump, "stump", {"box half extents (3.5, 3.7, 3.5) at (0, 0, 0)"}},
    {StaticEntityType::Ground, "ground", {}},
    {StaticEntityType::Default, "default", {}},
    {StaticEntityType::PowerUp, "powerUp", {"sphere radius 1.6 at (0, 0, 0)"}},
    {StaticEntityType::GardenHose, "garden hose",
     {
         "box half extents (0.5, 9, 0.5) at (-2, 0, -2)",
         "box half extents (0.5, 9, 0.5) at (0.3, 0, -5)",
     }},
};

class StaticEntityShapes : public testing::TestWithParam<TypeCase> {};

TEST_P(StaticEntityShapes, NameAndShapesInIndexOrder)
{
    const TypeCase& c = GetParam();
    testing::internal::CaptureStdout();
    PhysxStaticEntity entity(testWorld(), nullptr, c.type == StaticEntityType::Flower, c.type);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Init:" + c.name + ", ");

    const PxRigidStatic* actor = entity.getActor();
    ASSERT_NE(actor, nullptr);
    ASSERT_NE(actor->getName(), nullptr);
    EXPECT_EQ(std::string(actor->getName()), c.name);
    EXPECT_EQ(actor->getScene(), testWorld().getScene());
    EXPECT_EQ(entity.type, c.type);
    EXPECT_EQ(entity.pollinable, c.type == StaticEntityType::Flower);

    const std::vector<PxShape*> shapes = shapesOf(*actor);
    ASSERT_EQ(shapes.size(), c.shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE("shape " + std::to_string(i));
        EXPECT_EQ(describe(*shapes[i]), c.shapes[i]);
        EXPECT_EQ(shapes[i]->getFlags(), everyShapeFlag);
        EXPECT_EQ(shapes[i]->getActor(), actor);
        PxMaterial* material = nullptr;
        ASSERT_EQ(shapes[i]->getMaterials(&material, 1), 1u);
        EXPECT_EQ(material, testWorld().getMaterial());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryType, StaticEntityShapes, testing::ValuesIn(typeCases));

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

INSTANTIATE_TEST_SUITE_P(OutsideTheTable, UnknownType, testing::Values(3, 7, 8, -1, 10));

TEST(StaticEntity, FlowerHeadStandsUprightThroughThePlate)
{
    PhysxStaticEntity flower(testWorld(), nullptr, true, StaticEntityType::Flower);
    PxShape* head = nullptr;
    ASSERT_EQ(flower.getActor()->getShapes(&head, 1, 2), 1u);
    PxCapsuleGeometry geometry;
    ASSERT_TRUE(head->getCapsuleGeometry(geometry));
    const PxTransform pose = head->getLocalPose();
    // The capsule's axis is its local x; turned, it points up.
    expectVecNear(pose.q.rotate(PxVec3(1, 0, 0)), PxVec3(0, 1, 0));
    const float reach = geometry.halfHeight + geometry.radius;
    EXPECT_FLOAT_EQ(pose.p.y - reach, 6.0f);
    EXPECT_FLOAT_EQ(pose.p.y + reach, 11.0f);
}

TEST(StaticEntity, TreeRepeatsItsCrownAtIndexEight)
{
    PhysxStaticEntity tree(testWorld(), nullptr, false, StaticEntityType::Tree);
    PxShape* shapes[9] = {};
    ASSERT_EQ(tree.getActor()->getShapes(shapes, 9, 0), 9u);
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
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Init:stump, Init:flower, ");
}

TEST(StaticEntity, EmptyModelDrawsNothing)
{
    PhysxStaticEntity entity(testWorld(), nullptr, false, StaticEntityType::Default);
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
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(entity.getPosition(), glm::vec3(0.0f));
    entity.setGlobalPose(GetParam().pose);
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
            EXPECT_EQ(px[column][row], in[column][row]);
        }
    }
    glm::mat4 back(0.0f);
    toGlmMat4(px, back);
    EXPECT_EQ(back, in);
}

INSTANTIATE_TEST_SUITE_P(Matrices, MatrixConversion, testing::ValuesIn(matrixCases));

TEST(MatrixConversionLayout, TranslationLandsInTheFourthColumn)
{
    PxMat44 px;
    toPxMat44(glm::translate(glm::mat4(1.0f), glm::vec3(4, -5, 6)), px);
    EXPECT_EQ(px.getPosition(), PxVec3(4, -5, 6));
}

} // namespace
