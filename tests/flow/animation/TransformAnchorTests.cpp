/*
 * Spawns objects whose component publishes their transform into an anchor asset, then reads the
 * asset back as other code would. The asset is the only link between the two sides, so the checks
 * follow its value through creation, replacement, destruction and a direct SetValue. A second test
 * covers a component with no asset to publish to.
 */
#include "AnimationTestSupport.h"

#include "engine/content/AssetDatabase.h"
#include "flow/TransformAnchor.h"

#include <gtest/gtest.h>

namespace
{

TEST(TransformAnchorPublishing, TheNewestObjectIsPublishedAndItsHandleEmptiesWithIt)
{
    AnimationGame game(1.0f / 60.0f);
    game.content().WriteAll({
        {"assets/anchors/camera_target.json", R"({"type": "TransformAnchorSO"})"},
        {"templates/target.json", R"({"name": "Target", "position": [3, 0, 4],
            "components": [{"type": "TransformAnchor", "_anchor": "asset:anchors/camera_target"}]})"},
    });
    TransformAnchorSO* anchor = game->assets().Load<TransformAnchorSO>("anchors/camera_target").asset;
    ASSERT_NE(anchor, nullptr);
    EXPECT_FALSE(anchor->isSet());
    EXPECT_EQ(anchor->value().Get(), nullptr);

    Engine::GameObject* first = AnimationGame::Spawn("target");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(anchor->value().Get(), &first->transform()) << "published when the object is created";
    EXPECT_TRUE(anchor->isSet());
    EXPECT_EQ(anchor->value()->position(), glm::vec3(3.0f, 0.0f, 4.0f));

    Engine::GameObject* second = AnimationGame::Spawn("target");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(anchor->value().Get(), &second->transform());

    // Destroyed, the object leaves an empty handle behind, never a dangling one.
    Engine::Destroy(second);
    // The first object is still alive, yet the anchor does not fall back to it: a replaced
    // transform is forgotten.
    EXPECT_EQ(anchor->value().Get(), nullptr);

    anchor->SetValue(Engine::Ref<Engine::Transform>(first->transform()));
    EXPECT_TRUE(anchor->isSet());
    anchor->SetValue(nullptr);
    EXPECT_FALSE(anchor->isSet()) << "setting no transform clears isSet";
}

TEST(TransformAnchorPublishing, AnAnchorWithoutItsAssetIsRefused)
{
    AnimationGame game(1.0f / 60.0f);
    game.content().Write("templates/loose.json",
                         R"({"name": "Loose", "components": [{"type": "TransformAnchor", "_anchor": null}]})");
    // The null field makes the whole spawn fail, not just the component, and the logged error
    // names the field.
    EXPECT_EQ(AnimationGame::Spawn("loose"), nullptr);
    EXPECT_GE(game->ErrorsContaining("_anchor"), 1);
}

} // namespace
