#pragma once

#include "engine/anim/Animator.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Ref.h"
#include "simulation/BaseAnimation.h"
#include "simulation/BaseWeaponModel.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <map>

// The hero's animation controller. The hero's animator runs a movement blend on its base layer, driven by
// the floats "z" (forward along the aim) and "x" (sideways, positive to the right of the aim), has a
// "death" trigger, and raises an arm on layer 1 (left) and layer 2 (right) while that hand holds a weapon
// and the hero attacks.
//
// The hero's object is never removed by its death: the lose panel shows over the fallen hero.
class PlayerAnimation : public BaseAnimation
{
public:
    OUTPOST_FIELDS(PlayerAnimation, OUTPOST_FIELD(_animator), OUTPOST_FIELD(_weapons));

    // moveDir: the hero's movement direction; lookDir: its aim direction.
    void SetMovementData(glm::vec3 moveDir, glm::vec3 lookDir) override;
    // Reacts to changes only: the bridge calls it every frame.
    void SetAttacking(bool isAttacking) override;
    void Death() override;

    // Re-weighs both arm layers; the weapon holder calls it after a hand's weapon changed.
    void UpdateHands() override;

    // The blend values a movement gives before damping: {sideways ("x"), forward ("z")}. Each is limited
    // to at most 1 and has no lower limit, so running away from the aim reads as a strong backwards run.
    static glm::vec2 BlendTargets(glm::vec3 moveDir, glm::vec3 lookDir);

    static constexpr float _blendDamp = 0.15f;         // seconds of damping of the blend parameters
    static constexpr float _mod = 3.0f;                // gain of the blend values
    static constexpr float _layerActivateTime = 0.15f; // seconds of one arm-layer fade
    static constexpr int _leftHandLayer = 1;
    static constexpr int _rightHandLayer = 2;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Starts a fade of the layer towards 1 (activate) or 0, replacing the one it may be running.
    void ActivateLayer(int layer, bool activate);
    // One fade: 0.15 s of game time from the weight it finds. A cancelled fade leaves the weight where it is.
    Engine::Task<> ActivateLayerAsync(int layer, bool activate, Engine::CancellationToken cancel);
    bool IsArmed(CharacterWeaponType type) const { return type != CharacterWeaponType::none; }

    Engine::Ref<Engine::Animator> _animator;
    // The hero's weapon holder: which hands hold a weapon. A missing holder counts as empty hands.
    Engine::Ref<BaseWeaponModel> _weapons;

    const int _x = Engine::Animator::StringToHash("x");
    const int _z = Engine::Animator::StringToHash("z");
    const int _death = Engine::Animator::StringToHash("death");

    // The cancellation of the fade currently running on each arm layer.
    std::map<int, Engine::CancellationTokenSource> _tokens;
};
