#pragma once

#include "engine/async/Task.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

// A spawner a scene may place anywhere, apart from the level's wave schedule: `_delay` game seconds after it
// starts, it creates `_amount` instances of `_prefab` in the circle of `_radius` around itself, one per frame.
// Destroying it ends the sequence.
class EnemySpawner final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(EnemySpawner, OUTPOST_FIELD(_delay, Engine::AtLeast(0)), OUTPOST_FIELD(_amount, Engine::AtLeast(0)),
                   OUTPOST_FIELD(_radius, Engine::AtLeast(0)), OUTPOST_FIELD(_prefab, Engine::NotNull()));

protected:
    void Start() override;

private:
    Engine::Task<> SpawnAfterDelay();

    float _delay = 0.0f;
    int _amount = 0;
    float _radius = 0.0f;
    Engine::TemplateRef _prefab;
};
