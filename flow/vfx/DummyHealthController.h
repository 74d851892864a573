#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "flow/vfx/DummyFlashController.h"
#include "flow/vfx/EnemyDamageIndicatorSpawner.h"

namespace VFX::TestScene
{

// The effects preview's target dummy: it takes no real damage, it flashes and shows the number.
class DummyHealthController : public Engine::Behaviour
{
public:
    Engine::Ref<EnemyDamageIndicator::EnemyDamageIndicatorSpawner> damageIndicatorSpawner;
    Engine::Ref<DummyFlashController> flashController;

    OUTPOST_FIELDS(DummyHealthController, OUTPOST_FIELD(damageIndicatorSpawner, Engine::NotNull()),
                   OUTPOST_FIELD(flashController, Engine::NotNull()));

    void TakeDamage(int amount);
};

} // namespace VFX::TestScene
