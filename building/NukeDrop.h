#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// The falling nuke that the nuke button places over a landing point. From its first frame the joystick is
// locked, the shop and bonus zones pause and nothing that can ignore damage is hurt; its own camera takes the
// view. It falls to the ground over `_dropDuration` seconds of game time and then places its blast (the
// ring that hurts the enemies) and hides its model. On real time, the view goes back to the follow camera
// after `_cameraDuration` seconds, and after `_disableJoystickDuration` seconds the zones and the damage come
// back, and the joystick too unless the level is decided by then.
//
// The timed restore belongs to the drop: a drop destroyed before it (a restart, the next level) clears the
// damage and zone switches itself, leaving the joystick and the camera to the new scene.
class NukeDrop final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(NukeDrop, OUTPOST_FIELD(_nukePrefab, Engine::NotNull()),
                   OUTPOST_FIELD(_dropDuration, Engine::AtLeast(0)),
                   OUTPOST_FIELD(_disableJoystickDuration, Engine::AtLeast(0)),
                   OUTPOST_FIELD(_cameraDuration, Engine::AtLeast(0)), OUTPOST_FIELD(_camera), OUTPOST_FIELD(_preview),
                   OUTPOST_FIELD(_effect));

    // The switches are back (on time, or by the drop's early end).
    bool restored() const { return _restored; }
    // The blast has been placed.
    bool landed() const { return _landed; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Impact();
    void Restore();
    static void SetSwitches(bool on);

    Engine::TemplateRef _nukePrefab;
    float _dropDuration = 2.0f;
    float _disableJoystickDuration = 5.0f;
    float _cameraDuration = 5.0f;
    Engine::Ref<Engine::VirtualCamera> _camera;
    Engine::Ref<Engine::GameObject> _preview;
    Engine::Ref<Engine::ParticleSystem> _effect;

    bool _started = false;
    bool _restored = false;
    bool _landed = false;
};
