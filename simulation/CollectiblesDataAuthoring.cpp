#include "simulation/CollectiblesDataAuthoring.h"

#include "engine/ecs/EntityManager.h"
#include "simulation/Components.h"

namespace SharedECS::Components
{

void CollectiblesDataAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                        Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    // The zero vector is only a placeholder for the shop point, which CollectiblesSystem reads
    // only once the state is toShop.
    dstManager.Add(entity,
                   CollectiblesData{_takeDistance, _moveSpeed, CollectibleState::notCollected, glm::vec3(0.0f)});
}

} // namespace SharedECS::Components
