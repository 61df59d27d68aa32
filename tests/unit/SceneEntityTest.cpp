#include "MatrixConversion.h"
#include "PhysxDynamicEntity.h"
#include "PhysxStaticEntity.h"
#include "SceneTestWorld.h"

#include <PxPhysicsAPI.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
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

void expectQuatNear(const PxQuat& actual, const PxQuat& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
    EXPECT_NEAR(actual.w, expected.w, 1e-6f);
}

void expectVecNear(const PxVec3& actual, const PxVec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct ExpectedShape {
    PxGeometryType::Enum geometry;
    // Box: half extents; sphere: radius in x; capsule: radius in x, half height in y.
    PxVec3 size;
    PxVec3 position;
    float zTurn;
};

struct TypeCase {
    int type;
    std::string name;
    std::vector<ExpectedShape> shapes;
};

void PrintTo(const TypeCase& c, std::ostream* os)
{
    *os << "type " << c.type;
}

const PxGeometryType::Enum box = PxGeometryType::eBOX;
const PxGeometryType::Enum sphere = PxGeometryType::eSPHERE;
const PxGeometryType::Enum capsule = PxGeometryType::eCAPSULE;

const std::vector<TypeCase> typeCases = {
    {StaticEntityType::Tree, "tree",
     {
         {box, {1, 5, 1}, {-3, 5, 0}, 0.663225f},
         {box, {1, 5, 1}, {-5, 13, 0}, 0.05f},
         {box, {1, 8, 1}, {4.5f, 5, 0}, -0.360305f},
         {box, {1, 5, 1}, {10, 15, -1}, -0.463225f},
         {sphere, {8, 0, 0}, {-8, 26, 0}, 0},
         {sphere, {6, 0, 0}, {-15, 23, -4}, 0},
         {sphere, {3.4f, 0, 0}, {3, 36, 1}, 0},
         {sphere, {7, 0, 0}, {15, 30, -2}, 0},
         {sphere, {6, 0, 0}, {-15, 23, -4}, 0},
     }},
    {StaticEntityType::Flower, "flower",
     {
         {box, {0.5f, 8, 0.5f}, {0, 0, 0}, 0},
         {box, {3.5f, 0.2f, 3.5f}, {0, 8.1f, 0}, 0},
         {capsule, {1, 1.5f, 0}, {0, 8.5f, 0}, 1.570796f},
     }},
    {StaticEntityType::Stump, "stump", {{box, {3.5f, 3.7f, 3.5f}, {0, 0, 0}, 0}}},
    {StaticEntityType::Ground, "ground", {}},
    {StaticEntityType::Default, "default", {}},
    {StaticEntityType::PowerUp, "powerUp", {{sphere, {1.6f, 0, 0}, {0, 0, 0}, 0}}},
    {StaticEntityType::GardenHose, "garden hose",
     {
         {box, {0.5f, 9, 0.5f}, {-2, 0, -2}, 0},
         {box, {0.5f, 9, 0.5f}, {0.3f, 0, -5}, 0},
     }},
};

void expectGeometry(const PxShape& shape, const ExpectedShape& expected)
{
    ASSERT_EQ(shape.getGeometryType(), expected.geometry);
    PxBoxGeometry boxGeometry;
    PxSphereGeometry sphereGeometry;
    PxCapsuleGeometry capsuleGeometry;
    switch (expected.geometry) {
    case PxGeometryType::eBOX:
        ASSERT_TRUE(shape.getBoxGeometry(boxGeometry));
        EXPECT_EQ(boxGeometry.halfExtents, expected.size);
        break;
    case PxGeometryType::eSPHERE:
        ASSERT_TRUE(shape.getSphereGeometry(sphereGeometry));
        EXPECT_EQ(sphereGeometry.radius, expected.size.x);
        break;
    default:
        ASSERT_TRUE(shape.getCapsuleGeometry(capsuleGeometry));
        EXPECT_EQ(capsuleGeometry.radius, expected.size.x);
        EXPECT_EQ(capsuleGeometry.halfHeight, expected.size.y);
        break;
    }
}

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
        expectGeometry(*shapes[i], c.shapes[i]);
        EXPECT_EQ(shapes[i]->getLocalPose().p, c.shapes[i].position);
        expectQuatNear(shapes[i]->getLocalPose().q, PxQuat(c.shapes[i].zTurn, PxVec3(0, 0, 1)));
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
