#include "flow/PlayerAnimation.h"

#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace
{

// Turns a direction a quarter turn to the right about +Y (+X becomes +Z, +Z becomes -X), so that the dot
// with the look direction is positive for a movement to the right of the aim.
glm::vec3 QuarterTurnRight(glm::vec3 v)
{
    return {-v.z, v.y, v.x};
}

} // namespace

void PlayerAnimation::Awake()
{
    if (!_animator)
    {
        Engine::Log::Error(Engine::Format("PlayerAnimation on \"{0}\": no animator set; the hero will not animate",
                                          {gameObject().name()}));
    }
    if (!_weapons)
    {
        Engine::Log::Error(Engine::Format("PlayerAnimation on \"{0}\": no weapon holder set; the arms never rise",
                                          {gameObject().name()}));
    }
}

void PlayerAnimation::Start()
{
    // Checked here, once every animator of the model has woken and bound its layers.
    if (_animator && _animator->layerCount() <= _rightHandLayer)
    {
        Engine::Log::Error(
            Engine::Format("PlayerAnimation on \"{0}\": the animator has {1} layers, the arms need layers {2} and {3}",
                           {gameObject().name(), std::to_string(_animator->layerCount()),
                            std::to_string(_leftHandLayer), std::to_string(_rightHandLayer)}));
    }
}

void PlayerAnimation::OnDestroy()
{
    for (auto& [layer, source] : _tokens)
    {
        source.Cancel();
    }
    _tokens.clear();
}

glm::vec2 PlayerAnimation::BlendTargets(glm::vec3 moveDir, glm::vec3 lookDir)
{
    if (moveDir == glm::vec3(0.0f))
    {
        return glm::vec2(0.0f);
    }
    const float forward = _mod * glm::dot(lookDir, moveDir);
    const float sideways = _mod * glm::dot(lookDir, QuarterTurnRight(moveDir));
    return {std::min(sideways, 1.0f), std::min(forward, 1.0f)};
}

void PlayerAnimation::SetMovementData(glm::vec3 moveDir, glm::vec3 lookDir)
{
    if (_dead || !_animator)
    {
        return;
    }
    const glm::vec2 target = BlendTargets(moveDir, lookDir);
    const float step = Engine::Time::deltaTime();
    _animator->SetFloat(_z, target.y, _blendDamp, step);
    _animator->SetFloat(_x, target.x, _blendDamp, step);
}

void PlayerAnimation::SetAttacking(bool isAttacking)
{
    if (_dead || isAttacking == IsAttacking())
    {
        return;
    }
    SetIsAttacking(isAttacking);
    UpdateHands();
}

void PlayerAnimation::UpdateHands()
{
    // A dead hero keeps his arms down whatever the holder changes afterwards.
    const bool raise = IsAttacking() && !_dead;
    const bool leftArmed = _weapons && IsArmed(_weapons->leftType());
    const bool rightArmed = _weapons && IsArmed(_weapons->rightType());
    ActivateLayer(_leftHandLayer, leftArmed && raise);
    ActivateLayer(_rightHandLayer, rightArmed && raise);
}

void PlayerAnimation::Death()
{
    if (_dead)
    {
        return;
    }
    _dead = true;
    ActivateLayer(_leftHandLayer, false);
    ActivateLayer(_rightHandLayer, false);
    if (_animator)
    {
        _animator->SetTrigger(_death);
    }
}

void PlayerAnimation::ActivateLayer(int layer, bool activate)
{
    // One fade per layer: the newer one takes over from the weight the older one reached.
    auto found = _tokens.find(layer);
    if (found != _tokens.end())
    {
        found->second.Cancel();
        found->second = Engine::CancellationTokenSource();
    }
    else
    {
        found = _tokens.emplace(layer, Engine::CancellationTokenSource()).first;
    }
    StartTask("PlayerAnimation.ActivateLayer", ActivateLayerAsync(layer, activate, found->second.Token()));
}

Engine::Task<> PlayerAnimation::ActivateLayerAsync(int layer, bool activate, Engine::CancellationToken cancel)
{
    // A missing layer was reported at start; fading it would only repeat that.
    if (!_animator || layer >= _animator->layerCount())
    {
        co_return;
    }
    const float target = activate ? 1.0f : 0.0f;
    const float start = _animator->GetLayerWeight(layer);
    float t = 0.0f;
    while (t < 1.0f)
    {
        // Scaled frame time: the fade stands still while the game is paused.
        t += Engine::Time::deltaTime() / _layerActivateTime;
        _animator->SetLayerWeight(layer, glm::mix(start, target, std::min(t, 1.0f)));
        co_await Engine::NextFrame();
        if (cancel.IsCancellationRequested() || !_animator)
        {
            co_return;
        }
    }
}
