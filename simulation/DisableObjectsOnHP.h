#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Enemies::Components
{

// A damage stage of a model: once the holder's health is at or below `hp`, `objects` are hidden and `ps`
// plays, once (`activated`).
struct DisableObjectsOnHPData
{
    std::vector<Engine::Ref<Engine::GameObject>> objects;
    Engine::Ref<Engine::ParticleSystem> ps;
    int hp = 0;
    bool activated = false;
};

// Gives its object's entity a damage stage: parts of the model that break off at a health threshold.
class DisableObjectsOnHP final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(DisableObjectsOnHP, OUTPOST_FIELD(_objects), OUTPOST_FIELD(_ps), OUTPOST_FIELD(_hp));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    std::vector<Engine::Ref<Engine::GameObject>> _objects;
    Engine::Ref<Engine::ParticleSystem> _ps;
    int _hp = 0;
};

} // namespace Enemies::Components
