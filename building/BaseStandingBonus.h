#pragma once

#include "engine/ecs/Entity.h"
#include "engine/scene/Behaviour.h"
#include "simulation/BonusComponents.h"

// A bonus that a standing bonus zone grants: told when its zone is offered, when it is granted and when it
// has run out. `entity` is the bonus's own entity, set by its conversion.
class BaseStandingBonus : public Engine::Behaviour, public SharedECS::Components::IMagnetMineBonus
{
public:
    Engine::Entity entity = Engine::Entity::Null;

    // The zone is offered.
    virtual void OnBonusEnabled() = 0;
    // The bonus is granted.
    virtual void Activate() = 0;
    // The bonus has run out.
    void OnBonusFinished() override = 0;

    Engine::CancellationToken DestroyCancellationToken() const override
    {
        return Engine::Behaviour::DestroyCancellationToken();
    }
};
