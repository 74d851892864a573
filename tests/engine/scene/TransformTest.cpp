/*
 * Transform hierarchies are built in the active scene and checked for world and local poses,
 * matrices, activation and sibling order. No test here steps a frame, so each result has to be in
 * place as soon as the setter or SetParent returns. Poses are compared within a small tolerance,
 * while the world matrix is compared bit for bit against a product computed in the test. Refused
 * operations are checked through the error log as well as through the unchanged hierarchy.
 */
#include "Recorder.h"
#include "SceneFixture.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <bit>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace Engine;
using ::testing::ElementsAre;

namespace
{

// Compares each component within 1e-4. The label goes into the trace, so a failure tells which of
// several similar checks it was.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Same rotation: q and -q are one rotation.
void ExpectSameRotation(glm::quat actual, glm::quat expected)
{
    // For unit quaternions the dot product is the cosine of half the angle between them, so its
    // absolute value is 1 for equal rotations. Near 1 the cosine is flat: 1e-4 lets through about
    // 1.6 degrees, which is why callers also compare a direction vector.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-4f);
}

class TransformHierarchy : public SceneFixture
{
protected:
    // Without a parent the object becomes a root of the active scene.
    GameObject* Create(const char* name, GameObject* parent = nullptr)
    {
        return SceneManager::activeScene().CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }
};

TEST_F(TransformHierarchy, SetParentKeepsTheWorldPose)
{
    struct Row
    {
        const char* name;
        glm::vec3 parentPosition;
        glm::quat parentRotation;
        // One number for all three axes. Under a turned parent, an uneven scale would shear the
        // child, and no position, rotation and scale could restore its old pose exactly.
        float parentScale;
    };
    const Row rows[] = {
        {"translated parent", {5.0f, 0.0f, -2.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 1.0f},
        {"rotated parent", {1.0f, 2.0f, 3.0f}, Math::AngleAxis(90.0f, {0.0f, 1.0f, 0.0f}), 1.0f},
        {"scaled and tilted parent",
         {-4.0f, 1.0f, 0.5f},
         Math::AngleAxis(30.0f, glm::normalize(glm::vec3(1, 1, 0))),
         2.5f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GameObject* parent = Create("Parent");
        parent->transform().SetLocalPosition(row.parentPosition);
        parent->transform().SetLocalRotation(row.parentRotation);
        parent->transform().SetLocalScale(glm::vec3(row.parentScale));
        GameObject* object = Create("Object");
        Transform& t = object->transform();
        t.SetLocalPosition({1.0f, -3.0f, 7.0f});
        t.SetLocalRotation(Math::AngleAxis(-40.0f, {0.0f, 0.0f, 1.0f}));
        t.SetLocalScale({2.0f, 2.0f, 2.0f});
        // The object is still a root here, so these are its world values before any parent takes
        // part.
        const glm::vec3 position = t.position();
        const glm::quat rotation = t.rotation();
        const glm::vec3 forward = t.forward();

        // The world pose stays, so the local one has to change. Under the parent scaled by 2.5 the
        // local scale becomes 2 / 2.5 = 0.8.
        t.SetParent(&parent->transform());
        EXPECT_EQ(t.parent(), &parent->transform());
        ExpectNear(t.position(), position, "position under the parent");
        ExpectSameRotation(t.rotation(), rotation);
        ExpectNear(t.forward(), forward, "forward under the parent");
        ExpectNear(t.lossyScale(), {2.0f, 2.0f, 2.0f}, "world scale under the parent");

        // The way back has to undo the conversion: the local scale returns from 0.8 to 2 in the
        // last row.
        t.SetParent(nullptr);
        ExpectNear(t.position(), position, "position back at the root");
        ExpectNear(t.localScale(), {2.0f, 2.0f, 2.0f}, "scale back at the root");
        Destroy(parent);
        Destroy(object);
    }
}

TEST_F(TransformHierarchy, SetParentWithoutWorldPositionStaysKeepsTheLocalPose)
{
    GameObject* parent = Create("Parent");
    parent->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent->transform().SetLocalRotation(Math::AngleAxis(90.0f, {0.0f, 1.0f, 0.0f}));
    GameObject* object = Create("Object");
    object->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});

    // With false the local values are kept as they are and the object jumps in the world, here
    // from (0,0,1) to (11,0,0).
    object->transform().SetParent(&parent->transform(), false);
    ExpectNear(object->transform().localPosition(), {0.0f, 0.0f, 1.0f}, "local kept");
    // +Z turned 90 degrees about +Y points along +X.
    ExpectNear(object->transform().position(), {11.0f, 0.0f, 0.0f}, "world follows the parent");
    ExpectNear(object->transform().forward(), {1.0f, 0.0f, 0.0f}, "forward turned with the parent");
}

TEST_F(TransformHierarchy, PointsGoToWorldSpaceAndBack)
{
    GameObject* parent = Create("Parent");
    parent->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    parent->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    GameObject* child = Create("Child", parent);
    child->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    child->transform().SetLocalRotation(Math::AngleAxis(90.0f, {0.0f, 0.0f, 1.0f}));

    // Child origin: parent (0,1,0) + 2 * (1,0,0). Its local +X is world +Y (90 degrees about +Z), scaled by 2.
    const glm::vec3 world = child->transform().TransformPoint({1.0f, 0.0f, 0.0f});
    ExpectNear(world, {2.0f, 3.0f, 0.0f}, "TransformPoint");
    ExpectNear(child->transform().InverseTransformPoint(world), {1.0f, 0.0f, 0.0f}, "InverseTransformPoint");
    // glm matrices are stored by column, so column 3 holds the translation, which is the child's
    // origin in the world.
    ExpectNear(glm::vec3(child->transform().localToWorldMatrix()[3]), {2.0f, 1.0f, 0.0f}, "matrix origin");
    // The direction vectors have unit length: the parent's scale of 2 does not show in them,
    // though it does in TransformPoint.
    ExpectNear(child->transform().right(), {0.0f, 1.0f, 0.0f}, "right");
    ExpectNear(child->transform().up(), {-1.0f, 0.0f, 0.0f}, "up");

    child->transform().SetPosition({0.0f, 0.0f, 0.0f});
    // The world target is taken back through the parent: (0,0,0) - (0,1,0) = (0,-1,0), divided by
    // the scale 2 gives (0,-0.5,0).
    ExpectNear(child->transform().localPosition(), {0.0f, -0.5f, 0.0f}, "SetPosition through a scaled parent");
}

// The world matrix feeds positions that the determinism check hashes: the shortcut for objects that are
// neither turned nor scaled must give the full product's matrix to the bit, negative zeros included.
TEST_F(TransformHierarchy, WorldMatrixIsTheFullProductToTheBit)
{
    const float inf = std::numeric_limits<float>::infinity();
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    struct Row
    {
        const char* name;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    // The rows sit on both sides of the shortcut's condition. Adding +0 to -0 gives +0, so the
    // product turns a negative zero in the position into a positive one, and copying the position
    // directly would differ. In the infinite row, infinity times the zeros of the identity matrix
    // gives NaN in further cells, which a plain copy would also miss.
    const Row rows[] = {
        {"moved only", {1.5f, -2.0f, 3.25f}, identity, glm::vec3(1.0f)},
        {"negative zeros in the position", {-0.0f, 0.0f, -0.0f}, identity, glm::vec3(1.0f)},
        {"negative zeros in the identity", {1.0f, -0.0f, 2.0f}, glm::quat(1.0f, -0.0f, 0.0f, -0.0f), glm::vec3(1.0f)},
        {"scaled", {0.0f, 1.0f, 0.0f}, identity, {2.0f, 1.0f, 1.0f}},
        {"mirrored", {-0.0f, 1.0f, 0.0f}, identity, {-1.0f, 1.0f, 1.0f}},
        {"turned", {4.0f, 0.0f, -1.0f}, Math::AngleAxis(90.0f, {0.0f, 1.0f, 0.0f}), glm::vec3(1.0f)},
        {"infinitely far", {inf, 0.0f, 1.0f}, identity, glm::vec3(1.0f)},
    };
    // The rightmost factor applies first: scale, then turn, then move. Another grouping or order
    // could round differently and break the comparison by bits.
    const auto fullProduct = [](const Transform& t)
    {
        return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
               glm::scale(glm::mat4(1.0f), t.localScale());
    };
    GameObject* parent = Create("Parent");
    parent->transform().SetLocalPosition({-0.0f, 2.0f, 0.0f});
    parent->transform().SetLocalRotation(glm::quat(0.0f, -0.0f, 1.0f, 0.0f)); // half a turn about +Y
    for (const Row& row : rows)
    {
        // Each row runs once as a root and once under the turned parent, since the child's matrix
        // takes one more multiplication.
        for (GameObject* object : {Create(row.name), Create(row.name, parent)})
        {
            SCOPED_TRACE(std::string(row.name) + (object->transform().parent() ? " (child)" : " (root)"));
            Transform& t = object->transform();
            t.SetLocalPosition(row.position);
            t.SetLocalRotation(row.rotation);
            t.SetLocalScale(row.scale);
            // One parent factor is enough because Parent is itself a root.
            const glm::mat4 expected = t.parent() ? fullProduct(*t.parent()) * fullProduct(t) : fullProduct(t);
            const glm::mat4 actual = t.localToWorldMatrix();
            for (glm::length_t column = 0; column < 4; ++column)
            {
                for (glm::length_t r = 0; r < 4; ++r)
                {
                    // Compared as integers because float equality would accept -0 for +0 and would
                    // reject a NaN even against the same NaN.
                    EXPECT_EQ(std::bit_cast<uint32_t>(actual[column][r]), std::bit_cast<uint32_t>(expected[column][r]))
                        << "column " << column << " row " << r << ": " << actual[column][r] << " against "
                        << expected[column][r];
                }
            }
        }
    }
}

TEST_F(TransformHierarchy, ParentingUnderItsOwnChildIsRefused)
{
    GameObject* root = Create("Root");
    GameObject* child = Create("Child", root);
    // Root under its own child would close a loop with no root left. The next call tries the
    // shortest such loop, an object under itself.
    root->transform().SetParent(&child->transform());
    root->transform().SetParent(&root->transform());
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_EQ(child->transform().parent(), &root->transform());
    EXPECT_EQ(ErrorsContaining("Cannot parent \"Root\" under \"Child\""), 1);
    EXPECT_EQ(ErrorsContaining("Cannot parent \"Root\" under \"Root\""), 1);
}

TEST_F(TransformHierarchy, MovingUnderAnInactiveParentDisablesAtOnce)
{
    Journal().clear();
    GameObject* hidden = Create("Hidden");
    // Hidden carries no Recorder, so the journal holds Mover's callbacks alone.
    hidden->SetActive(false);
    GameObject* object = Create("Mover");
    object->AddComponent<Recorder>();
    object->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(object->activeInHierarchy());
    // The object's own flag stays set. It is inactive through its parent, and that is why it comes
    // back by itself once it leaves.
    EXPECT_TRUE(object->activeSelf());
    object->transform().SetParent(nullptr);
    // Awake comes once, while OnDisable and OnEnable follow each change of the effective state,
    // with no frame in between.
    EXPECT_THAT(TakeJournal(), ElementsAre("Mover.Awake", "Mover.OnEnable", "Mover.OnDisable", "Mover.OnEnable"));
}

TEST_F(TransformHierarchy, FindFollowsNamesAndSiblingOrderCounts)
{
    GameObject* canvas = Create("Canvas");
    // The inner call runs first, so Bar is child 0 of the canvas, the hidden Icon child 1 and the
    // second Icon child 2.
    GameObject* fill = Create("Fill", Create("Bar", canvas));
    GameObject* hiddenIcon = Create("Icon", canvas);
    hiddenIcon->SetActive(false);
    GameObject* secondIcon = Create("Icon", canvas);

    EXPECT_EQ(canvas->transform().Find("Bar/Fill"), &fill->transform());
    EXPECT_EQ(canvas->transform().Find("Icon"), &hiddenIcon->transform()) << "first of a name, inactive included";
    EXPECT_EQ(canvas->transform().Find("Bar/Missing"), nullptr);
    // An empty path finds nothing. It does not stand for the transform itself.
    EXPECT_EQ(canvas->transform().Find(""), nullptr);

    // The order becomes second Icon, Bar, hidden Icon. The same path now leads to the other Icon,
    // since Find takes the first match in sibling order.
    secondIcon->transform().SetAsFirstSibling();
    EXPECT_EQ(canvas->transform().Find("Icon"), &secondIcon->transform());
    EXPECT_EQ(secondIcon->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(hiddenIcon->transform().GetSiblingIndex(), 2);
    // An index past the end means the last place, which is 2 with three children.
    hiddenIcon->transform().SetSiblingIndex(99);
    EXPECT_EQ(canvas->transform().GetChild(2), &hiddenIcon->transform());
    EXPECT_EQ(canvas->transform().GetChild(3), nullptr);
    EXPECT_EQ(&fill->transform().root(), &canvas->transform());
}

} // namespace
