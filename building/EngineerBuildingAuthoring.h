#pragma once

#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "simulation/state/ContentLimits.h"

// A building engineers build up and repair (a fence, a gate building, an agro fence, a zone's building). Its
// entity gets its health and its work-site data. The health starts full when the building is built on start
// or when the same object is a saved fence that stood at the attempt's last fence save; else it starts at 0
// and engineers build it from nothing. The entity stays when its health reaches 0: the building shows the loss
// through its models and is rebuilt, so the death handling leaves it alone.
class EngineerBuildingAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    // Maximum health; a zone's building also hands it to its health bar.
    int _health = 0;
    // Swing speed of a gate's leaves and the distance at which the hero opens it (gate buildings only).
    float rotateSpeed = 0.0f;
    float playerDistance = 0.0f;

    OUTPOST_FIELDS(EngineerBuildingAuthoring, OUTPOST_FIELD(_gates), OUTPOST_FIELD(_priority),
                   OUTPOST_FIELD(_buildOnStart), OUTPOST_FIELD(_health, Engine::Between(1, ContentLimits::kMaxHealth)),
                   OUTPOST_FIELD(_timePerHp, Engine::Above(0)), OUTPOST_FIELD(rotateSpeed, Engine::AtLeast(0)),
                   OUTPOST_FIELD(playerDistance, Engine::AtLeast(0)));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

    bool gates() const { return _gates; }

private:
    // Whether this object is a saved fence listed as standing in the attempt's save.
    bool SavedAsStanding() const;

    // Marks a gate building; nothing in the game reads it beyond the authoring.
    bool _gates = false;
    int _priority = 0;
    bool _buildOnStart = false;
    float _timePerHp = 1.0f;
};
