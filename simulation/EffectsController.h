#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "simulation/BaseAnimation.h"
#include "simulation/FreezeEffectController.h"

namespace Enemies
{

// The visible effects of a character (electro stun, freeze); its entity carries EffectsData and an
// EffectsMonoBridge naming it. During a stun the animation holds still and the spark effect shows.
class EffectsController final : public Engine::Behaviour
{
public:
    Engine::Ref<FreezeEffectController> freezeEffectController;

    OUTPOST_FIELDS(EffectsController, OUTPOST_FIELD(_animation), OUTPOST_FIELD(_electroEffect),
                   OUTPOST_FIELD(freezeEffectController));

    // Called every frame with whether the character is stunned; acts only when that changes.
    void SetElectro(bool b);
    // The frozen look on or off; the animation holds still while frozen.
    void Freeze(bool b);

    bool isElectroActive() const { return _isElectroActive; }

protected:
    void Awake() override;

private:
    Engine::Ref<BaseAnimation> _animation;
    Engine::Ref<Engine::ParticleSystem> _electroEffect;
    bool _isElectroActive = false;
};

} // namespace Enemies
