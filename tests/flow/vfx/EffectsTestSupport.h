#pragma once

#include "harness/GameHarness.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "flow/FlowTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// The indicator as the shipped one is built, with one target colour so the colour steps are known.
inline constexpr const char* kTestIndicatorTemplate = R"({
    "name": "Indicator",
    "components": [
        {"type": "EnemyDamageIndicatorController", "targetFollower": "#", "positionAnimator": "#Rise",
         "scaleAnimator": "#Rise/Label", "textAnimator": "#Rise/Label", "colorAnimator": "#Rise/Label"},
        {"type": "EnemyDamageIndicatorTargetFollower", "followingLerpT": 10}
    ],
    "children": [{
        "name": "Rise",
        "components": [{"type": "EnemyDamageIndicatorPositionAnimator", "verticalDistanceDuringLifetime": 0.6}],
        "children": [{
            "name": "Label",
            "components": [
                {"type": "WorldText", "text": "", "size": 0.5, "color": [1, 1, 1, 1]},
                {"type": "EnemyDamageIndicatorScaleAnimator", "showHideDuration": 0.3, "onDamageAddedScale": 1.2,
                 "onDamageAddedPulseDuration": 0.2, "hiddenByDefault": true},
                {"type": "EnemyDamageIndicatorTextAnimator", "tmp": "#Rise/Label", "tweeningDuration": 0.3},
                {"type": "EnemyDamageIndicatorColorAnimator", "tmp": "#Rise/Label", "targetColors": [[1, 0, 0, 1]],
                 "tPerHit": 0.25, "tweeningDuration": 0.2}
            ]
        }]
    }]
})";

// A headless game for the effects tests: the effects' content types and nothing of the game's systems or
// settings, frames of `frameSeconds`, input cleared before and after.
class EffectsGame
{
public:
    explicit EffectsGame(std::filesystem::path contentRoot = OUTPOST_CONTENT_DIR, float frameSeconds = 1.0f / 60.0f)
    {
        Engine::Input::Reset();
        GameHarnessOptions options;
        options.contentRoot = std::move(contentRoot);
        options.registerGameSystems = false;
        options.registerSettingsAssets = false;
        options.registerComponents = [](Engine::ComponentTypeRegistry& registry) { RegisterFlowTypes(registry); };
        options.frameSeconds = frameSeconds;
        _harness = std::make_unique<GameHarness>(std::move(options));
    }
    ~EffectsGame()
    {
        _harness.reset();
        Engine::Input::Reset();
    }

    GameHarness& operator*() { return *_harness; }
    GameHarness* operator->() { return _harness.get(); }

private:
    std::unique_ptr<GameHarness> _harness;
};

// The number of root objects of the active scene with this name.
inline int CountRoots(const Engine::Scene& scene, const std::string& name)
{
    int count = 0;
    for (const Engine::GameObject* root : scene.rootObjects())
    {
        count += root->name() == name ? 1 : 0;
    }
    return count;
}
