/*
 * Runs a nuke's fall as one tween and two delayed calls, started together in Start. Impact ends
 * the fall and spawns the blast, while Restore lifts the level-wide switches on its own clock, so
 * either may come first. All three are tied to the drop's destroy token, and the started and
 * restored flags let OnDestroy clear the switches when Restore has not run.
 */
#include "building/NukeDrop.h"

#include "building/DefaultWorld.h"
#include "building/ShopZoneSystem.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/tween/Tween.h"
#include "simulation/EntitySpawner.h"
#include "simulation/IgnoreDamageSystem.h"
#include "simulation/LevelLink.h"

void NukeDrop::SetSwitches(bool on)
{
    // The system may be absent; the zone pause is switched all the same.
    if (auto* ignore = DefaultWorldSystem<SharedECS::Systems::IgnoreDamageSystem>())
    {
        ignore->ignore = on;
    }
    ShopZoneSystem::stopUpdate = on;
}

void NukeDrop::Start()
{
    // Tells OnDestroy that the switches are this drop's to clear; a drop destroyed before Start
    // leaves them alone.
    _started = true;
    // 1.-2. Nothing that can ignore damage is hurt, and the zones pause.
    SetSwitches(true);
    // 3. The camera stays where it was placed while the nuke falls.
    if (Engine::VirtualCamera* camera = _camera.Get())
    {
        // As a child, the camera would be carried down by the tween that moves this transform.
        camera->transform().SetParent(nullptr, true);
    }
    // 4.
    SharedECS::LevelLink::Current().SetJoystickActive(false);
    // 5. The fall, on game time.
    glm::vec3 ground = transform().position();
    // Ground level is height 0: a drop at (4, 30, 7) ends at (4, 0, 7).
    ground.y = 0.0f;
    Engine::Tween::Move(transform(), ground, _dropDuration)
        .SetEase(Engine::Ease::InOutQuad)
        .SetOwner(DestroyCancellationToken())
        .OnComplete([this] { Impact(); });
    // 6.-7. On real time, bound to the drop's life.
    Engine::Tween::DelayedCall(_cameraDuration,
                               [camera = _camera]
                               {
                                   if (Engine::VirtualCamera* live = camera.Get())
                                   {
                                       live->gameObject().SetActive(false);
                                   }
                               })
        .SetUpdate(true)
        .SetOwner(DestroyCancellationToken());
    // With the default durations and game time at normal speed, the nuke lands at 2 seconds and
    // this runs at 5.
    Engine::Tween::DelayedCall(_disableJoystickDuration, [this] { Restore(); })
        .SetUpdate(true)
        .SetOwner(DestroyCancellationToken());
}

void NukeDrop::Impact()
{
    _landed = true;
    if (Engine::GameObject* preview = _preview.Get())
    {
        preview->SetActive(false);
    }
    if (Engine::ParticleSystem* effect = _effect.Get())
    {
        effect->Play();
    }
    EntitySpawner* spawner = EntitySpawner::instance.Get();
    auto* buffers = DefaultWorldSystem<Engine::EndSimulationEntityCommandBufferSystem>();
    if (spawner == nullptr || buffers == nullptr)
    {
        Engine::Log::Error(Engine::Format("NukeDrop on \"{0}\": no EntitySpawner in the scene; the nuke lands "
                                          "without a blast",
                                          {gameObject().name()}));
        return;
    }
    EntitySpawner::Spawn(spawner->GetConverted(_nukePrefab), buffers->CreateCommandBuffer(), transform().position());
}

void NukeDrop::Restore()
{
    // Keeps OnDestroy from clearing the switches a second time.
    _restored = true;
    SetSwitches(false);
    if (!SharedECS::LevelLink::Current().LevelDecided())
    {
        SharedECS::LevelLink::Current().SetJoystickActive(true);
    }
}

void NukeDrop::OnDestroy()
{
    // Ended before its restore: the switches are level-wide and would outlive the level otherwise.
    if (_started && !_restored)
    {
        _restored = true;
        SetSwitches(false);
    }
}
