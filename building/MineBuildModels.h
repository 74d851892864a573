#pragma once

#include "engine/ecs/Entity.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <memory>

namespace Engine
{
class EntityCommandBuffer;
}

// A mine's look: its model, its own entity and its explosion's template. A mine that blasts hides its model
// behind the explosion; a mine armed again rises out of the ground, one unit below its resting height to one
// above in a second, then settles back in half a second with a little double bounce of its scale.
struct MineBuildModels
{
    // The running rise and bounce, kept beside the component so the chained tweens can replace them.
    struct Motion
    {
        glm::vec3 initialScale{0.0f};
        float initialYPos = 0.0f;
        Engine::Tween moveTween;
        Engine::Tween scaleTween;
    };

    Engine::Ref<Engine::GameObject> Model;
    Engine::Entity Entity = Engine::Entity::Null;
    Engine::Entity Effect = Engine::Entity::Null;
    std::shared_ptr<Motion> motion = std::make_shared<Motion>();

    // Mirrors the mine's live flag into its model (hiding it with the explosion at `position` plus half a
    // unit up, or raising it again) and its entity (disabled or enabled through `ecb`).
    void SetActive(Engine::EntityCommandBuffer& ecb, bool live, glm::vec3 position) const;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(Entity);
        visit(Effect);
    }
};
