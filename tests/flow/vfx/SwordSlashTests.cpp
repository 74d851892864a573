/*
 * Checks the sword slash effect by building small scenes in code, calling the components directly
 * and comparing the geometry, transforms and render state they leave. In the shared rig four child
 * transforms feed a points provider, the curve samples that provider, and the mesh generator turns
 * curve samples into a ribbon. The randomiser moves the same transforms, so its results are read
 * back from them. Each test must build a scene before touching a component, since the fixture's
 * pointers start null. The last test ignores the rig and builds a character with a detachable wave
 * instead.
 */
#include "EffectsTestSupport.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "flow/vfx/SwordSlashEffectBezierCurve.h"
#include "flow/vfx/SwordSlashEffectBezierCurvePointsProvider.h"
#include "flow/vfx/SwordSlashEffectBezierCurveRandomizer.h"
#include "flow/vfx/SwordSlashEffectController.h"
#include "flow/vfx/SwordSlashEffectMeshGenerator.h"
#include "flow/vfx/SwordSlashEffectWavePositionController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{

using namespace Engine;
using namespace VFX;

// Compares each axis on its own with an absolute tolerance, so a failure names the axis that is
// off. A NaN fails too, because no comparison with it holds.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A slash rig built in code: the four curve points as children of one object that carries the provider,
// curve, randomiser, mesh generator and debug renderer.
class SwordSlash : public ::testing::Test
{
protected:
    // P0, P1, P2, P3 in curve order: the first control point, the two tangent points, the last control point.
    void Build(const std::array<glm::vec3, 4>& points)
    {
        // The pointers stored here are used after the callback returns. The components stay owned
        // by their objects and the fixture only borrows them.
        game->BuildScene(
            [&](Scene& scene)
            {
                GameObject* rig = scene.CreateGameObject("Slash");
                for (size_t i = 0; i < points.size(); ++i)
                {
                    point[i] = scene.CreateGameObject("P" + std::to_string(i), &rig->transform());
                    point[i]->transform().SetLocalPosition(points[i]);
                }
                provider = rig->AddComponent<SwordSlashEffectBezierCurvePointsProvider>();
                // The provider groups points by role, not by curve order: the ends are indices 0
                // and 3, the tangents 1 and 2. Swapping any of them changes the curve's shape or
                // direction.
                provider->controlPoints = {Ref<Transform>(point[0]->transform()),
                                           Ref<Transform>(point[3]->transform())};
                provider->tangentPoints = {Ref<Transform>(point[1]->transform()),
                                           Ref<Transform>(point[2]->transform())};
                curve = rig->AddComponent<SwordSlashEffectBezierCurve>();
                curve->pointsProvider = Ref<SwordSlashEffectBezierCurvePointsProvider>(provider);
                randomizer = rig->AddComponent<SwordSlashEffectBezierCurveRandomizer>();
                // Curve and randomiser must share one provider, so that points moved by the
                // randomiser are the ones the curve samples.
                randomizer->pointsProvider = curve->pointsProvider;
                renderer = rig->AddComponent<MeshRenderer>();
                // Starts disabled so that finding it enabled after ShowDebugMesh proves the
                // generator switched it on.
                renderer->SetEnabled(false);
                generator = rig->AddComponent<SwordSlashEffectMeshGenerator>();
                generator->bezierCurve = Ref<SwordSlashEffectBezierCurve>(curve);
                generator->bezierCurveRandomizer = Ref<SwordSlashEffectBezierCurveRandomizer>(randomizer);
                // One MeshRenderer fills both roles, holding the mesh and drawing it, so the debug
                // test reads both results from a single component.
                generator->debugMeshFilter = Ref<MeshRenderer>(renderer);
                generator->debugMeshRenderer = Ref<MeshRenderer>(renderer);
            });
    }

    // A flat curve in the ground plane, bulging towards +X.
    void BuildFlatCurve()
    {
        // With every y at zero the tangent stays horizontal and never vanishes, so each section
        // has a direction across the curve.
        Build({glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(1.0f, 0.0f, -0.5f), glm::vec3(1.0f, 0.0f, 0.5f),
               glm::vec3(0.0f, 0.0f, 1.0f)});
    }

    EffectsGame game;
    // Indexed in curve order, P0 to P3, whatever role the provider gives each point.
    std::array<GameObject*, 4> point{};
    SwordSlashEffectBezierCurvePointsProvider* provider = nullptr;
    SwordSlashEffectBezierCurve* curve = nullptr;
    SwordSlashEffectBezierCurveRandomizer* randomizer = nullptr;
    SwordSlashEffectMeshGenerator* generator = nullptr;
    MeshRenderer* renderer = nullptr;
};

// Inner samples come on top of the two end sections, so details of 1 gives 3 sections, 6 vertices
// and 12 indices. The generator is reused between rows, which also shows that a changed details
// value takes effect at the next call.
TEST_F(SwordSlash, TheRibbonHasTwoVerticesPerSectionAndTwoTrianglesPerSegment)
{
    BuildFlatCurve();
    struct Row
    {
        const char* name;
        int details;
    };
    for (const Row& row : {Row{"no inner samples", 0}, Row{"one", 1}, Row{"three", 3}, Row{"eight", 8}})
    {
        SCOPED_TRACE(row.name);
        generator->details = row.details;
        const std::shared_ptr<Mesh> mesh = generator->GetSlashEffectMesh();
        const int sections = row.details + 2;

        EXPECT_EQ(mesh->name(), "Sword Slash Effect");
        // Validate returns an empty optional for a valid mesh and otherwise a message, which is
        // printed on failure.
        EXPECT_FALSE(mesh->Validate().has_value()) << mesh->Validate().value_or("");
        // The sizes are asserted, not just expected, because the loops below index these arrays
        // and would read past the end of a short one.
        ASSERT_EQ(mesh->positions().size(), static_cast<size_t>(2 * sections));
        ASSERT_EQ(mesh->indices().size(), static_cast<size_t>(6 * (sections - 1)));
        ASSERT_EQ(mesh->uvs().size(), mesh->positions().size());
        ASSERT_EQ(mesh->normals().size(), mesh->positions().size());
        for (int segment = 0; segment < sections - 1; ++segment)
        {
            const uint32_t k = static_cast<uint32_t>(2 * segment);
            // Vertices alternate inner, outer, so segment 1 has k = 2 and gives 2, 3, 5 and 2, 5,
            // 4. Both triangles share the diagonal from k to k + 3, and by the right-hand rule
            // they face up, matching the normals.
            const std::vector<uint32_t> expected{k, k + 1, k + 3, k, k + 3, k + 2};
            const std::vector<uint32_t> actual(mesh->indices().begin() + 6 * segment,
                                               mesh->indices().begin() + 6 * segment + 6);
            EXPECT_EQ(actual, expected) << "segment " << segment;
        }
        for (int section = 0; section < sections; ++section)
        {
            const float u = static_cast<float>(section) / static_cast<float>(sections - 1);
            EXPECT_EQ(mesh->uvs()[2 * section], glm::vec2(u, 0.0f)) << "inner edge of section " << section;
            EXPECT_EQ(mesh->uvs()[2 * section + 1], glm::vec2(u, 1.0f)) << "outer edge of section " << section;
        }
        for (const glm::vec3& normal : mesh->normals())
        {
            EXPECT_EQ(normal, glm::vec3(0.0f, 1.0f, 0.0f));
        }
    }
}

TEST_F(SwordSlash, OneDetailGivesThreeSectionsAtUZeroHalfAndOne)
{
    BuildFlatCurve();
    generator->details = 1;
    const std::shared_ptr<Mesh> mesh = generator->GetSlashEffectMesh();
    ASSERT_EQ(mesh->positions().size(), 6u);
    EXPECT_EQ(mesh->indices().size() / 3, 4u);
    // Written out as literals, so this does not depend on the formula the previous test uses for
    // u.
    EXPECT_EQ(mesh->uvs(), (std::vector<glm::vec2>{
                               {0.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}}));
}

TEST_F(SwordSlash, EverySectionIsExactlyAsWideAsTheDrawnWidthAcrossTheCurve)
{
    BuildFlatCurve();
    generator->details = 6;
    // Equal limits leave the random draw one possible result, so the width is known exactly.
    generator->minMaxWidth = glm::vec2(0.5f, 0.5f);
    const std::shared_ptr<Mesh> mesh = generator->GetSlashEffectMesh();
    // Six inner samples plus the two ends.
    const int sections = 8;
    for (int section = 0; section < sections; ++section)
    {
        SCOPED_TRACE("section " + std::to_string(section));
        const glm::vec3 inner = mesh->positions()[2 * section];
        const glm::vec3 outer = mesh->positions()[2 * section + 1];
        const BezierCurveSample sample =
            curve->GetLocalPositionAndWidthDirectionAt(static_cast<float>(section) / (sections - 1));
        EXPECT_NEAR(glm::distance(inner, outer), 0.5f, 1e-5f);
        ExpectNear((inner + outer) * 0.5f, sample.position, "the curve runs down the middle");
        // Distance alone would accept a tilted ribbon or one with its edges swapped. The dot
        // product with the unit direction reaches +0.5 only when the outer edge lies fully along
        // it; swapped edges would give -0.5.
        EXPECT_NEAR(glm::dot(outer - inner, sample.widthDirection), 0.5f, 1e-5f) << "outer edge along the direction";
    }
}

TEST_F(SwordSlash, TheCurveRunsFromTheFirstToTheLastControlPointWithTClamped)
{
    const glm::vec3 p0(0.0f, 0.0f, -1.0f);
    const glm::vec3 p1(2.0f, 0.0f, -1.0f);
    // Raised off the ground so that the height is interpolated too, while P1 shares P0's z to make
    // the starting tangent purely +X.
    const glm::vec3 p2(2.0f, 1.0f, 1.0f);
    const glm::vec3 p3(0.0f, 0.0f, 1.0f);
    Build({p0, p1, p2, p3});
    struct Row
    {
        const char* name;
        float t;
        glm::vec3 expected;
    };
    // At t = 0.5 the cubic Bezier weights are 1/8, 3/8, 3/8 and 1/8, which gives (1.5, 0.375, 0)
    // here. The values -0.5 and 3 must land on the end points, not extrapolate beyond them.
    for (const Row& row :
         {Row{"start", 0.0f, p0}, Row{"end", 1.0f, p3}, Row{"before the start", -0.5f, p0},
          Row{"past the end", 3.0f, p3}, Row{"middle", 0.5f, (p0 + 3.0f * p1 + 3.0f * p2 + p3) / 8.0f}})
    {
        SCOPED_TRACE(row.name);
        ExpectNear(curve->GetLocalPositionAndWidthDirectionAt(row.t).position, row.expected, "position");
    }
    // At the start the curve heads from P0 towards P1 (+X): +X × up is +Z.
    ExpectNear(curve->GetLocalPositionAndWidthDirectionAt(0.0f).widthDirection, glm::vec3(0.0f, 0.0f, 1.0f),
               "unit direction across the start");
}

TEST_F(SwordSlash, AVerticalTangentHasNoWidthDirection)
{
    // The tangent is parallel to up, so their cross product is zero and cannot be normalised. The
    // curve must return a zero vector, not NaN.
    Build({glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 2.0f, 0.0f),
           glm::vec3(0.0f, 3.0f, 0.0f)});
    ExpectNear(curve->GetLocalPositionAndWidthDirectionAt(0.5f).widthDirection, glm::vec3(0.0f), "no direction");
}

TEST_F(SwordSlash, RandomPointsAreDrawnWidthsFirstThenHeightsAndPlacedOnOppositeSides)
{
    BuildFlatCurve();
    // The four ranges do not overlap, so a value drawn from the wrong one cannot match.
    randomizer->controlPointsMinMaxWidth = glm::vec2(1.0f, 2.0f);
    randomizer->controlMinMaxHeight = glm::vec2(3.0f, 4.0f);
    randomizer->tangentPointsMinMaxWidth = glm::vec2(5.0f, 6.0f);
    randomizer->tangentMinMaxHeight = glm::vec2(7.0f, 8.0f);
    GlobalRandom::Seed(77);
    randomizer->TryRandomizePoints();

    // Seeding again replays the sequence the randomiser consumed. The check therefore fixes the
    // number and order of its draws: one extra or reordered call shifts the values that follow.
    GlobalRandom::Seed(77);
    std::array<float, 8> draws{};
    const std::array<glm::vec2, 4> ranges{randomizer->controlPointsMinMaxWidth, randomizer->controlMinMaxHeight,
                                          randomizer->tangentPointsMinMaxWidth, randomizer->tangentMinMaxHeight};
    for (size_t i = 0; i < draws.size(); ++i)
    {
        // Each range serves two consecutive draws: i = 0 and 1 use the control widths, 2 and 3 the
        // control heights, and so on.
        const glm::vec2 range = ranges[i / 2];
        draws[i] = GlobalRandom::Range(range.x, range.y);
    }
    // Height goes on x and width on z. The first control point takes the negative side while the
    // first tangent point takes the positive one, and the second pair is mirrored.
    EXPECT_EQ(point[0]->transform().localPosition(), glm::vec3(draws[2], 0.0f, -draws[0])) << "first control point";
    EXPECT_EQ(point[3]->transform().localPosition(), glm::vec3(draws[3], 0.0f, draws[1])) << "second control point";
    EXPECT_EQ(point[1]->transform().localPosition(), glm::vec3(draws[6], 0.0f, draws[4])) << "first tangent point";
    EXPECT_EQ(point[2]->transform().localPosition(), glm::vec3(draws[7], 0.0f, -draws[5])) << "second tangent point";

    randomizer->enableRandomization = false;
    const glm::vec3 before = point[0]->transform().localPosition();
    randomizer->TryRandomizePoints();
    EXPECT_EQ(point[0]->transform().localPosition(), before) << "randomisation switched off";
}

TEST_F(SwordSlash, TheDebugMeshShowsANewRibbonAndHides)
{
    BuildFlatCurve();
    generator->details = 2;
    generator->ShowDebugMesh();
    ASSERT_NE(renderer->mesh(), nullptr);
    // Two inner samples make four sections, hence eight vertices.
    EXPECT_EQ(renderer->mesh()->positions().size(), 8u);
    EXPECT_TRUE(renderer->enabled());
    // Holding this pointer keeps the first mesh alive, so the second cannot reuse its address and
    // the inequality below is meaningful.
    const std::shared_ptr<Mesh> first = renderer->mesh();
    generator->ShowDebugMesh();
    EXPECT_NE(renderer->mesh(), first) << "each show makes a new mesh";

    generator->HideDebugMesh();
    EXPECT_EQ(renderer->mesh(), nullptr);
    EXPECT_FALSE(renderer->enabled());
}

// The wave is placed ahead of the character as it faces at each play, then stays put while it turns.
TEST_F(SwordSlash, EachPlayPlacesTheWaveAheadOfTheCharactersCurrentFacing)
{
    SwordSlashEffectController* slash = nullptr;
    GameObject* wave = nullptr;
    ParticleSystem* particles = nullptr;
    game->BuildScene(
        [&](Scene& scene)
        {
            GameObject* character = scene.CreateGameObject("Character");
            wave = scene.CreateGameObject("Wave", &character->transform());
            auto* placement = wave->AddComponent<SwordSlashEffectWavePositionController>();
            particles = wave->AddComponent<ParticleSystem>();
            // Without this the system could already be playing, and the isPlaying check would say
            // nothing about PlayEffect.
            particles->playOnAwake = false;
            particles->looping = false;
            slash = character->AddComponent<SwordSlashEffectController>();
            slash->wavePositionController = Ref<SwordSlashEffectWavePositionController>(placement);
            slash->mainWaveParticleSystem = Ref<ParticleSystem>(particles);
        });
    Transform& character = slash->transform();
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));

    slash->PlayEffect();
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(wave->transform().parent(), nullptr) << "the wave leaves the character";
    ExpectNear(wave->transform().position(), glm::vec3(0.0f, 1.0f, 3.5f), "ahead of a character facing +Z");
    // A quaternion and its negation describe the same rotation, so the absolute dot product is
    // compared with 1. The wave carries a quarter turn about up relative to the character, even
    // when the character is unrotated.
    EXPECT_NEAR(std::abs(glm::dot(wave->transform().rotation(), quarterTurn)), 1.0f, 1e-5f);

    character.SetRotation(quarterTurn); // now facing +X
    ExpectNear(wave->transform().position(), glm::vec3(0.0f, 1.0f, 3.5f), "an earlier wave does not move");
    // The wave has no parent by now, so this play has to take its placement from the character
    // itself. The offset of 1 up and 3.5 ahead turns with it, from (0, 1, 3.5) to (3.5, 1, 0).
    slash->PlayEffect();
    ExpectNear(wave->transform().position(), glm::vec3(3.5f, 1.0f, 0.0f), "ahead of the turned character");
    // The character's quarter turn and the wave's own add up to a half turn.
    EXPECT_NEAR(std::abs(glm::dot(wave->transform().rotation(), quarterTurn * quarterTurn)), 1.0f, 1e-5f);
}

} // namespace
