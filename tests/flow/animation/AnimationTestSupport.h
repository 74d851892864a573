#pragma once

#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "engine/content/AssetRef.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "flow/FlowTypes.h"
#include "flow/PlayerBaseAnimation.h"
#include "simulation/BaseWeaponModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>

// The hero's two hands as the tests arm them.
class TestHands final : public BaseWeaponModel
{
public:
    OUTPOST_FIELDS(TestHands);

    CharacterWeaponType leftType() const override { return _left; }
    void SetLeftType(CharacterWeaponType type) override { _left = type; }
    CharacterWeaponType rightType() const override { return _right; }
    void SetRightType(CharacterWeaponType type) override { _right = type; }
    Engine::Ref<WeaponController> leftWeaponCon() const override { return {}; }
    void SetLeftWeaponCon(Engine::Ref<WeaponController>) override {}
    Engine::Ref<WeaponController> rightWeaponCon() const override { return {}; }
    void SetRightWeaponCon(Engine::Ref<WeaponController>) override {}

private:
    CharacterWeaponType _left = CharacterWeaponType::none;
    CharacterWeaponType _right = CharacterWeaponType::none;
};

// The hero as a character template authors its animation: the controller on the root next to the weapon
// holder, the animator and the procedural pose on the model. The animator has the blend floats, the death
// trigger (taken from any state) and the two arm layers, authored at rest (weight 0) with their masks.
inline constexpr const char* kHeroTemplate = R"({
    "name": "Hero",
    "components": [
        {"type": "PlayerAnimation", "_animator": "#Model", "_weapons": "#"},
        {"type": "TestHands"}
    ],
    "children": [{
        "name": "Model",
        "components": [
            {"type": "Animator",
             "parameters": [{"name": "x", "type": "Float"}, {"name": "z", "type": "Float"},
                            {"name": "death", "type": "Trigger"}],
             "layers": [
                 {"name": "Base", "states": [{"name": "Run", "length": 0.8}, {"name": "Death", "length": 1.5, "loop": false}],
                  "transitions": [{"from": "*", "to": "Death", "duration": 0.1,
                                   "conditions": [{"mode": "Trigger", "parameter": "death"}]}]},
                 {"name": "LeftArm", "weight": 0, "states": [{"name": "Shoot", "length": 0.5}], "mask": ["LeftArm"]},
                 {"name": "RightArm", "weight": 0, "states": [{"name": "Shoot", "length": 0.5}], "mask": ["RightArm"]}
             ]},
            {"type": "ProceduralPose", "speedParameters": ["x", "z"]}
        ]
    }]
})";

// A zombie as a character template authors its animation: the controller on the root, the clip player and
// the pose on the model; the clips are assets, the jump and special-shot clips come from the settings.
inline constexpr const char* kZombieTemplate = R"({
    "name": "Zombie",
    "components": [
        {"type": "EnemyAnimation", "_animator": "#Model", "_settings": "asset:enemies/zombie",
         "_attackMomentSeconds": 0.5, "_deathCrossfadeTime": 0.25, "_run": "Run", "_attack": "Attack",
         "_death": ["Death1", "Death2", "Death3"]}
    ],
    "children": [{
        "name": "Model",
        "components": [
            {"type": "AnimationPlayer", "clips": ["asset:clips/run", "asset:clips/attack", "asset:clips/death1",
                                                  "asset:clips/death2", "asset:clips/death3"]},
            {"type": "ProceduralPose"}
        ]
    }]
})";

// Clips and settings of the zombie: the attack clip runs at speed 2 (a pass every 0.5 s), the run at 1.5;
// a 1 s jump clip and a 0.75 s special-shot clip.
inline void WriteZombieContent(const TestContent& content)
{
    content.WriteAll({
        {"assets/clips/run.json", R"({"type": "AnimationClip", "clipName": "Run", "length": 1.0, "loop": true})"},
        {"assets/clips/attack.json", R"({"type": "AnimationClip", "clipName": "Attack", "length": 1.0, "loop": true})"},
        {"assets/clips/death1.json", R"({"type": "AnimationClip", "clipName": "Death1", "length": 1.5})"},
        {"assets/clips/death2.json", R"({"type": "AnimationClip", "clipName": "Death2", "length": 1.5})"},
        {"assets/clips/death3.json", R"({"type": "AnimationClip", "clipName": "Death3", "length": 1.5})"},
        {"assets/clips/jump.json", R"({"type": "AnimationClip", "clipName": "Jump", "length": 1.0})"},
        {"assets/clips/spit.json", R"({"type": "AnimationClip", "clipName": "Spit", "length": 0.75})"},
        {"assets/enemies/zombie.json", R"({"type": "EnemySettingsSO", "maxVelocity": 3, "acceleration": 15,
            "_health": [40], "_aimDistance": [6], "_longAimDistance": [9], "_damage": 5,
            "attackAnimationSpeed": 2, "runAnimationSpeed": 1.5,
            "jumpData": {"jumpDistance": [2, 5], "jumpSpeed": 9, "jumpClip": "asset:clips/jump"},
            "shootByAnimationData": {"distance": 8, "animTime": 0.3, "clip": "asset:clips/spit"}})"},
        {"templates/zombie.json", kZombieTemplate},
        {"templates/hero.json", kHeroTemplate},
    });
}

// A headless game on the test's own content with the animation types, and nothing of the game's systems:
// the tests call the controllers as the bridge would.
class AnimationGame
{
public:
    explicit AnimationGame(float frameSeconds)
    {
        WriteZombieContent(_content);
        GameHarnessOptions options;
        options.contentRoot = _content.Path();
        options.registerGameSystems = false;
        options.frameSeconds = frameSeconds;
        options.registerComponents = [](Engine::ComponentTypeRegistry& registry)
        {
            RegisterFlowTypes(registry);
            registry.Register<TestHands>();
        };
        _harness = std::make_unique<GameHarness>(std::move(options));
    }

    GameHarness& operator*() { return *_harness; }
    GameHarness* operator->() { return _harness.get(); }
    const TestContent& content() const { return _content; }

    // A new copy of templates/<path>.json in the active scene, or nullptr when it does not build.
    static Engine::GameObject* Spawn(const std::string& path) { return Engine::Instantiate(Engine::TemplateRef(path)); }

private:
    TestContent _content;
    std::unique_ptr<GameHarness> _harness;
};
