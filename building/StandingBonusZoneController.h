#pragma once

#include "building/BasePlayerInTrigger.h"
#include "building/BaseStandingBonus.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "simulation/BonusInfo.h"

#include <string>

namespace Engine
{
class EndSimulationEntityCommandBufferSystem;
}

// A bonus zone on the ground that the level's bonus schedule offers during a wave. Offered, it shows its
// advertisement sign and bar and its entity is served by the zone system at once (no stand-still wait, no
// pause for a held stick). Standing in it fills the bar over `_standTime` seconds, leaving drains it at twice
// that speed; a full bar asks for the rewarded advertisement `_adEventName` and starts filling again. The
// reward grants the zone's bonus, logs the event of the same name and switches the zone off until it is
// offered again. A stand time that is not above 0 could not fill a bar, so such content does not load.
class StandingBonusZoneController final : public BasePlayerInTrigger, public Managers::IStandingBonusZone
{
public:
    // The zone's entity, set by its conversion.
    Engine::Entity triggerEntity = Engine::Entity::Null;

    OUTPOST_FIELDS(StandingBonusZoneController, OUTPOST_FIELD(_adEventName, Engine::NonEmpty()),
                   OUTPOST_FIELD(_standTime, Engine::Above(0)), OUTPOST_FIELD(_bonus), OUTPOST_FIELD(_fill),
                   OUTPOST_FIELD(_adImage));

    // The schedule's offer: the timer starts from 0, the sign and the bar show, the bonus is told, and the
    // zone's entity is enabled from the end of this frame's simulation.
    void Activate() override;
    void PlayerNotInTrigger(float deltaTime) override;
    void PlayerInTrigger(float deltaTime, Engine::EntityCommandBuffer& ecb, Engine::EntityManager& manager,
                         ShopZoneData& zone) override;
    // The reward of the zone's advertisement.
    void ActivateBonus();

    float timer() const { return _timer; }
    bool activated() const { return _activated; }

    Engine::CancellationToken DestroyCancellationToken() const override
    {
        return Engine::Behaviour::DestroyCancellationToken();
    }

protected:
    void Start() override;

private:
    // The bar shows the time stood over the stand time, within [0, 1].
    void ShowFill();
    void SetTriggerEnabled(bool enabled);

    std::string _adEventName;
    float _standTime = 3.0f;
    Engine::Ref<BaseStandingBonus> _bonus;
    Engine::Ref<Engine::Image> _fill;
    Engine::Ref<Engine::GameObject> _adImage;
    float _timer = 0.0f;
    bool _activated = false;
    Engine::EndSimulationEntityCommandBufferSystem* _ecbSystem = nullptr;
};
