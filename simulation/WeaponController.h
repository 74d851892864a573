#pragma once

#include "engine/async/Task.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <glm/vec3.hpp>

#include <vector>

// One weapon model: where its bullets leave (the muzzle) and the effects of a shot. The scene-object bridge
// reads the muzzle every frame while the model's hand holds it and plays the shot when the simulation
// reports one.
class WeaponController : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(WeaponController, OUTPOST_FIELD(_shootPoint, Engine::NotNull()), OUTPOST_FIELD(_playOnShoot),
                   OUTPOST_FIELD(_delay, Engine::AtLeast(0)), OUTPOST_FIELD(_afterDelay));

    // The muzzle's world position. A muzzle destroyed at run time falls back to the model's own position.
    glm::vec3 ShootPoint() const;
    // Plays the shot effects (with their child effects) now, and the after-shot effects `_delay` seconds of
    // game time later; the later ones are dropped when the model is destroyed first.
    void OnShoot();
    // The muzzle's forward direction flattened onto the ground plane, unit length; zero for a muzzle that
    // points straight up or down.
    glm::vec3 ShootDir() const;

private:
    Engine::Task<> PlayAfterDelay();
    static void PlayAll(const std::vector<Engine::Ref<Engine::ParticleSystem>>& effects);

    Engine::Ref<Engine::Transform> _shootPoint;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _playOnShoot;
    float _delay = 0.0f; // seconds of game time
    std::vector<Engine::Ref<Engine::ParticleSystem>> _afterDelay;
};
