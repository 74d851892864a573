#pragma once

#include "engine/anim/AnimationPlayer.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Ref.h"
#include "simulation/BaseAnimation.h"
#include "simulation/state/EnemySettingsSO.h"

#include <string>

namespace Enemies::Specials::Larvae
{

// A larva's baby on a clip player: it only runs. Its run clip plays at the settings' run speed, holds still
// during a stun, and the baby is gone the moment it dies.
class LarvaeBabyAnimation final : public BaseAnimation
{
public:
    OUTPOST_FIELDS(LarvaeBabyAnimation, OUTPOST_FIELD(_settings, Engine::NotNull()),
                   OUTPOST_FIELD(_animator, Engine::NotNull()), OUTPOST_FIELD(_run, Engine::NonEmpty()));

    void SetMovementData(glm::vec3 /*moveDir*/, glm::vec3 /*lookDir*/) override {}
    void SetAttacking(bool /*isAttacking*/) override {}
    void Pause(bool b) override;
    // No death clip and no delay: the baby's object goes at once.
    void Death() override;

protected:
    void Start() override;

private:
    Engine::AssetRef<EnemySettingsSO> _settings;
    Engine::Ref<Engine::AnimationPlayer> _animator;
    std::string _run;
};

} // namespace Enemies::Specials::Larvae
