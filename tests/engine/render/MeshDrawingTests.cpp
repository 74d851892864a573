/*
 * Draws small scenes and reads pixels back to check how meshes, materials, lighting and transforms
 * reach the screen. Each test places a camera, adds boxes, a hand-built triangle or entities, then
 * draws, often changing one thing and drawing again to see the difference. The centre pixel is the
 * usual probe, and kClearPixel there means that nothing was drawn over it. Unlit materials are
 * used where an exact colour is expected, since lighting does not alter them.
 */
#include "RenderFixture.h"

#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Markers.h"
#include "engine/ecs/Transforms.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderMesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

class MeshDrawing : public RenderFixture
{
};

// A triangle around the centre of a camera at z = -5 looking along +Z, its corners clockwise as seen from
// the camera.
std::vector<glm::vec3> TriangleFacingTheCamera()
{
    return {{-1.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}};
}

// The renderer shares ownership of both arguments, so a test that keeps its own pointers can go on
// editing the mesh or material between frames without assigning it again.
MeshRenderer* MakeMeshObject(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
{
    auto* renderer = SceneManager::activeScene().CreateGameObject("Built")->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

TEST_F(MeshDrawing, ARedBoxShowsAtTheCentreAndTheClearColourAtTheCorners)
{
    MakeCamera();
    MakeBox({0.0f, 0.0f, 0.0f}, std::make_shared<Material>(ShaderKind::Lit, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)));

    const PixelImage frame = DrawFrame();

    const glm::u8vec4 centre = Centre(frame);
    // The red level depends on the fixture's lighting, so only a lower bound is set. Green and
    // blue must be exactly 0, as the material has none to reflect.
    EXPECT_GT(centre.r, 100) << centre;
    EXPECT_EQ(centre.g, 0) << centre;
    EXPECT_EQ(centre.b, 0) << centre;
    for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
    {
        EXPECT_EQ(frame.Pixel(x, y), kClearPixel) << "corner " << x << "," << y;
    }
}

TEST_F(MeshDrawing, AMaterialColourChangeShowsInTheNextFrame)
{
    MakeCamera();
    const std::shared_ptr<Material> material = Unlit({1.0f, 0.0f, 0.0f, 1.0f});
    MakeBox({0.0f, 0.0f, 0.0f}, material);
    EXPECT_EQ(Centre(DrawFrame()), glm::u8vec4(255, 0, 0, 255));

    // Changed through the test's own pointer after a frame has been drawn, so a colour remembered
    // from that frame would fail the next check.
    material->SetColor({0.0f, 1.0f, 0.0f, 1.0f});

    EXPECT_EQ(Centre(DrawFrame()), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(MeshDrawing, LitFacesAreBrightTowardsTheLightAndAmbientAwayFromIt)
{
    struct Row
    {
        const char* name;
        glm::vec3 lightDirection;
        int expectedRed; // 255 × (ambient + light × max(0, n·-d)) for the face looking at the camera
    };
    MakeCamera();
    MakeBox({0.0f, 0.0f, 0.0f}, std::make_shared<Material>(ShaderKind::Lit, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)));
    // The visible face has normal (0, 0, -1). Head-on light gives 255 × (0.25 + 0.5) = 191. At 60
    // degrees the dot product is 0.5, so 255 × (0.25 + 0.25) rounds to 128. From the side it is 0
    // and from behind it is clamped to 0, which leaves the ambient 64.
    for (const Row& row :
         {Row{"light from behind the camera", {0.0f, 0.0f, 1.0f}, 191},
          Row{"light from the side", {1.0f, 0.0f, 0.0f}, 64}, Row{"light from behind the box", {0.0f, 0.0f, -1.0f}, 64},
          Row{"light at 60 degrees", {std::sin(glm::radians(60.0f)), 0.0f, 0.5f}, 128}})
    {
        SCOPED_TRACE(row.name);
        renderer->lighting = Lighting{row.lightDirection, glm::vec3(0.5f), glm::vec3(0.25f)};
        const glm::u8vec4 centre = Centre(DrawFrame());
        EXPECT_NEAR(centre.r, row.expectedRed, 1) << centre;
    }
}

TEST_F(MeshDrawing, ARenderersOwnMaterialLeavesTheSharedOneAlone)
{
    MakeCamera({0.0f, 0.0f, -6.0f});
    const std::shared_ptr<Material> shared = Unlit({1.0f, 0.0f, 0.0f, 1.0f});
    MeshRenderer* left = MakeBox({-1.0f, 0.0f, 0.0f}, shared, "Left");
    MeshRenderer* right = MakeBox({1.0f, 0.0f, 0.0f}, shared, "Right");

    // The first call to material() makes this renderer's private copy and later calls return the
    // same one. From then on the copy is what gets drawn, while sharedMaterial() still returns the
    // original.
    left->material()->SetColor({0.0f, 1.0f, 0.0f, 1.0f});

    EXPECT_EQ(shared->color(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(left->sharedMaterial(), shared);
    EXPECT_EQ(left->material()->name(), "Material (Instance)");
    EXPECT_EQ(left->material(), left->material()) << "the copy is made once";
    // Asked through drawnMaterial(), because material() would give the right box a copy of its
    // own.
    EXPECT_EQ(right->drawnMaterial(), shared);
    PixelImage frame = DrawFrame();
    // x grows to the right on screen: the camera looks along +Z with +X to its right.
    EXPECT_EQ(frame.Pixel(kWidth / 2 - 20, kHeight / 2), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(frame.Pixel(kWidth / 2 + 20, kHeight / 2), glm::u8vec4(255, 0, 0, 255));

    // A newly assigned shared material drops the copy.
    left->SetSharedMaterial(Unlit({0.0f, 0.0f, 1.0f, 1.0f}));
    frame = DrawFrame();
    EXPECT_EQ(frame.Pixel(kWidth / 2 - 20, kHeight / 2), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(MeshDrawing, ATransparentMaterialBlendsByItsAlphaProperty)
{
    MakeCamera();
    const auto material = std::make_shared<Material>(ShaderKind::UnlitTransparent, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    MakeBox({0.0f, 0.0f, 0.0f}, material);
    EXPECT_EQ(Centre(DrawFrame()), glm::u8vec4(255, 255, 255, 255));

    material->SetFloat(Material::kAlpha, 0.5f);

    // Half white over the clear colour (0, 51, 102).
    const glm::u8vec4 centre = Centre(DrawFrame());
    // Red is 0.5 × 255 + 0.5 × 0 = 127.5, green 127.5 + 25.5 = 153 and blue 127.5 + 51 = 178.5;
    // the tolerance of 1 absorbs the rounding.
    EXPECT_NEAR(centre.r, 128, 1) << centre;
    EXPECT_NEAR(centre.g, 153, 1) << centre;
    EXPECT_NEAR(centre.b, 179, 1) << centre;
}

TEST_F(MeshDrawing, ATransparentBoxInFrontTintsTheOpaqueBoxBehindIt)
{
    MakeCamera();
    // Here the half opacity comes from the colour's alpha, with the `_Alpha` property left at its
    // default of 1.
    const auto glass = std::make_shared<Material>(ShaderKind::UnlitTransparent, glm::vec4(0.0f, 0.0f, 1.0f, 0.5f));
    // Enabled first, but drawn after the opaque box whatever the order.
    MakeBox({0.0f, 0.0f, -2.0f}, glass, "Glass");
    MakeBox({0.0f, 0.0f, 0.0f}, Unlit({1.0f, 0.0f, 0.0f, 1.0f}), "Wall");

    const glm::u8vec4 centre = Centre(DrawFrame());

    EXPECT_NEAR(centre.r, 128, 1) << centre;
    // Zero green proves that the glass was blended over the wall: over the clear colour, half of
    // its 51 would remain, about 26.
    EXPECT_EQ(centre.g, 0) << centre;
    EXPECT_NEAR(centre.b, 128, 1) << centre;
}

TEST_F(MeshDrawing, ABuiltTriangleShowsFromTheSideItsCornersRunClockwise)
{
    struct Row
    {
        const char* name;
        bool reversed;
        bool doubleSided;
        bool visible;
    };
    MakeCamera();
    auto mesh = std::make_shared<Mesh>("Triangle");
    const std::shared_ptr<Material> material = Unlit({1.0f, 1.0f, 0.0f, 1.0f});
    // The mesh is still empty here. One object serves all rows, and each row refills the mesh
    // before drawing.
    MakeMeshObject(mesh, material);
    for (const Row& row : {Row{"clockwise towards the camera", false, false, true},
                           Row{"anticlockwise: its back is culled", true, false, false},
                           Row{"anticlockwise, double-sided", true, true, true}})
    {
        SCOPED_TRACE(row.name);
        mesh->SetPositions(TriangleFacingTheCamera());
        // Swapping the last two indices reverses the winding while the corners stay where they
        // are.
        mesh->SetIndices(row.reversed ? std::vector<uint32_t>{0, 2, 1} : std::vector<uint32_t>{0, 1, 2});
        material->SetDoubleSided(row.doubleSided);

        const glm::u8vec4 centre = Centre(DrawFrame());

        EXPECT_EQ(centre, row.visible ? glm::u8vec4(255, 255, 0, 255) : kClearPixel);
    }
}

TEST_F(MeshDrawing, AMeshEditedAfterItWasDrawnIsUploadedAgain)
{
    MakeCamera();
    auto mesh = std::make_shared<Mesh>("Triangle");
    mesh->SetPositions(TriangleFacingTheCamera());
    mesh->SetIndices({0, 1, 2});
    MakeMeshObject(mesh, Unlit({1.0f, 1.0f, 1.0f, 1.0f}));
    // An assertion, since the edit below tests a second upload only if this frame really drew the
    // first version.
    ASSERT_EQ(Centre(DrawFrame()), glm::u8vec4(255, 255, 255, 255));

    // Moved right, off the centre but still in view.
    std::vector<glm::vec3> moved = TriangleFacingTheCamera();
    for (glm::vec3& corner : moved)
    {
        // At mid-height the triangle spans x from -0.5 to 0.5; shifted by 1.2 it spans 0.7 to 1.7,
        // which clears the centre.
        corner.x += 1.2f;
    }
    mesh->SetPositions(moved);

    const PixelImage frame = DrawFrame();
    EXPECT_EQ(Centre(frame), kClearPixel);
    EXPECT_EQ(frame.Pixel(kWidth - 5, kHeight / 2), glm::u8vec4(255, 255, 255, 255));
}

TEST_F(MeshDrawing, AnInvalidMeshIsRefusedWithOneErrorUntilItIsMended)
{
    MakeCamera();
    auto mesh = std::make_shared<Mesh>("Broken");
    mesh->SetPositions(TriangleFacingTheCamera());
    // With three positions the valid indices are 0 to 2, so 7 makes the whole mesh invalid.
    mesh->SetIndices({0, 1, 7});
    MakeMeshObject(mesh, Unlit({1.0f, 1.0f, 1.0f, 1.0f}));

    EXPECT_EQ(Centre(DrawFrame()), kClearPixel);
    EXPECT_EQ(Centre(DrawFrame()), kClearPixel);
    // Two frames were drawn but one error is expected: the refusal must not be logged again every
    // frame.
    EXPECT_EQ(ErrorsContaining("mesh \"Broken\" is not drawn: index 7 is past the 3 positions"), 1);

    // New indices alone are enough for the mesh to be checked again and drawn.
    mesh->SetIndices({0, 1, 2});
    EXPECT_EQ(Centre(DrawFrame()), glm::u8vec4(255, 255, 255, 255));
}

TEST_F(MeshDrawing, DisabledRenderersAndInactiveObjectsAreNotDrawn)
{
    MakeCamera();
    MeshRenderer* box = MakeBox({0.0f, 0.0f, 0.0f}, Unlit({1.0f, 0.0f, 0.0f, 1.0f}));

    box->SetEnabled(false);
    EXPECT_EQ(Centre(DrawFrame()), kClearPixel);
    box->SetEnabled(true);
    box->gameObject().SetActive(false);
    EXPECT_EQ(Centre(DrawFrame()), kClearPixel);
    box->gameObject().SetActive(true);
    EXPECT_EQ(Centre(DrawFrame()), glm::u8vec4(255, 0, 0, 255));
    // The box is visible again just before this, so the clear pixel can only come from the
    // destruction. Nothing uses `box` afterwards.
    Destroy(&box->gameObject());
    EXPECT_EQ(Centre(DrawFrame()), kClearPixel);
}

TEST_F(MeshDrawing, TheObjectsTransformPlacesTurnsAndScalesTheMesh)
{
    MakeCamera();
    MeshRenderer* box = MakeBox({0.0f, 0.0f, 0.0f}, Unlit({1.0f, 0.0f, 0.0f, 1.0f}));
    const int edge = kWidth / 2 + 20; // right of a unit box, inside a box scaled 3 times
    EXPECT_EQ(DrawFrame().Pixel(edge, kHeight / 2), kClearPixel);

    box->transform().SetLocalScale(glm::vec3(3.0f));
    EXPECT_EQ(DrawFrame().Pixel(edge, kHeight / 2), glm::u8vec4(255, 0, 0, 255));

    // The scale of 3 still applies, so the box now covers x from -4.5 to -1.5 and leaves the
    // centre free.
    box->transform().SetPosition({-3.0f, 0.0f, 0.0f});
    EXPECT_EQ(Centre(DrawFrame()), kClearPixel);
}

} // namespace

TEST_F(MeshDrawing, EntitiesWithAMeshDrawAtTheirWorldMatrixUnlessHiddenOrTemplates)
{
    MakeCamera();
    EntityManager entities;
    // The renderer is handed a pointer to a local object, so it has to be detached before this
    // test returns.
    renderer->SetEntities(&entities);
    const RenderMesh green{PrimitiveMeshes::Box(glm::vec3(1.0f)), Unlit({0.0f, 1.0f, 0.0f, 1.0f})};
    const Entity box = entities.Create();
    entities.Add(box, green);
    entities.Add(box, LocalToWorld{glm::mat4(1.0f)});
    EXPECT_EQ(Centre(DrawFrame()), glm::u8vec4(0, 255, 0, 255));

    entities.Set(box, LocalToWorld{glm::translate(glm::mat4(1.0f), glm::vec3(10.0f, 0.0f, 0.0f))});
    EXPECT_EQ(Centre(DrawFrame()), kClearPixel) << "moved out of view";

    // Back at the centre, so only the Disabled marker can keep this entity from showing.
    entities.Set(box, LocalToWorld{glm::mat4(1.0f)});
    entities.Add<Disabled>(box);
    const Entity prefab = entities.Create();
    entities.Add(prefab, green);
    // The template stands in the same place with the same green mesh; if either entity were drawn,
    // the centre would not be clear.
    entities.Add(prefab, LocalToWorld{glm::mat4(1.0f)});
    entities.Add<Prefab>(prefab);
    EXPECT_EQ(Centre(DrawFrame()), kClearPixel) << "neither a hidden entity nor a template draws";
    // Must come before `entities` is destroyed at the end of the scope, or the renderer would keep
    // a dangling pointer.
    renderer->SetEntities(nullptr);
}
