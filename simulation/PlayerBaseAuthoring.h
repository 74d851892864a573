#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "simulation/BaseAnimation.h"
#include "simulation/BaseHealthBarController.h"
#include "simulation/Components.h"
#include "simulation/LevelLayout.h"

#include <vector>

namespace Engine
{
class World;
}

namespace Controllers
{

// Makes the player's base of its object: tells the level where the base is, gives it health, its
// animation controller and bar, and hands the soldier posts to the soldier system. The base gets no aim or
// movement, so the animation bridge never drives it.
//
// The soldiers are built above the combat simulation: their system takes the posts from OnSoldierPoints.
class PlayerBaseAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(PlayerBaseAuthoring, OUTPOST_FIELD(_health, Engine::Above(0)), OUTPOST_FIELD(_controller),
                   OUTPOST_FIELD(_healthBar), OUTPOST_FIELD(_level), OUTPOST_FIELD(_soldierPoints));

    // Raised by each conversion of a base with the world it converts into and its posts, in authored order.
    static inline Engine::Event<Engine::World&, std::vector<SharedECS::Components::SoldierPointData>&> OnSoldierPoints;

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    void TellLevel(Engine::Entity entity) const;
    void AddComponents(Engine::Entity entity, Engine::EntityManager& dstManager) const;
    void HandOverSoldierPoints(Engine::GameObjectConversionSystem& conversionSystem) const;

    int _health = 0;
    Engine::Ref<BaseAnimation> _controller;
    Engine::Ref<BaseHealthBarController> _healthBar;
    Engine::Ref<Managers::LevelLayout> _level;
    std::vector<Engine::Ref<Engine::Transform>> _soldierPoints;
};

} // namespace Controllers
