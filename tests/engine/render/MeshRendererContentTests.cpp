/*
 * Converts two templates written to a temporary content folder and checks which resulting entity
 * carries a RenderMesh. The bullet becomes entities only, so its model needs one; the hero keeps
 * its GameObject, whose MeshRenderer does the drawing.
 */
#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "engine/content/Instantiate.h"
#include "engine/conversion/ConversionWorld.h"
#include "engine/conversion/ConvertToEntity.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Markers.h"
#include "engine/render/RenderMesh.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// Needs a root with at least one child, since index 1 is read without a check.
Entity SecondOfGroup(EntityManager& entities, Entity root)
{
    return entities.GetBuffer<LinkedEntityGroup>(root)[1].Value;
}

} // namespace

TEST(TemplateConversion, PureEntityModelsGetAMeshToDrawWhileKeptObjectsDrawThemselves)
{
    // Declared before the game, so it is destroyed after it. The templates are written before the
    // harness is built on their folder.
    TestContent content;
    content.WriteAll({{"templates/bullet.json", R"({"name": "Bullet", "children": [{"name": "Model",
                          "components": [{"type": "MeshRenderer", "shape": "Sphere", "size": [0.2, 0.2, 0.2]}]}]})"},
                      {"templates/hero.json", R"({"name": "Hero",
                          "components": [{"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"},
                                         {"type": "MeshRenderer", "shape": "Box"}]})"}});
    GameHarnessOptions options;
    options.contentRoot = content.Path();
    options.registerGameSystems = false;
    GameHarness game(options);
    EntityManager& entities = game.entities();

    const Entity bullet = game.conversion().GetConverted(TemplateRef("bullet"));
    const Entity model = SecondOfGroup(entities, bullet);
    ASSERT_TRUE(entities.Has<RenderMesh>(model));
    EXPECT_NE(entities.Get<RenderMesh>(model).mesh, nullptr);
    EXPECT_NE(entities.Get<RenderMesh>(model).material, nullptr);

    GameObject* hero = Instantiate(TemplateRef("hero"));
    ASSERT_NE(hero, nullptr);
    // A RenderMesh here as well would give the hero two things to draw.
    EXPECT_FALSE(entities.Has<RenderMesh>(hero->GetComponent<ConvertToEntity>()->entity()));
}
