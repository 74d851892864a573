#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// A trigger of an agro fence (a child of the fence with a trigger collider): it ticks once a second while the
// fence works and plays its effect when a tick gathers enemies.
class AgroFenceTriggerAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    // The trigger's effect, played by a tick that gathered enemies.
    struct AgroFenceTriggerModel
    {
        Engine::Ref<Engine::ParticleSystem> Effect;

        void ShowEffect() const
        {
            if (Engine::ParticleSystem* effect = Effect.Get())
            {
                effect->Play();
            }
        }
    };

    OUTPOST_FIELDS(AgroFenceTriggerAuthoring, OUTPOST_FIELD(_effect));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    Engine::Ref<Engine::ParticleSystem> _effect;
};
