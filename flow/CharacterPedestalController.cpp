/*
 * Switches the pedestal's three parts on or off, two at once and the third through a delayed call.
 * Show and Hide share the one `_staggered` handle and kill it first, so the later of the two
 * decides what the delayed part does. Parts whose reference is empty are skipped.
 */
#include "flow/CharacterPedestalController.h"

void CharacterPedestalController::Show()
{
    // A Hide 0.05 s earlier still has its call pending; left alive, it would hide and stop the
    // outer circle just shown here.
    _staggered.Kill();
    if (LightConeEffectController* cone = lightConeEffectController.Get())
    {
        cone->Show();
    }
    if (CharacterPedestalOuterCircleController* outer = outerCircleController.Get())
    {
        outer->Show();
        outer->StartPulsing();
        outer->StartRotation();
    }
    // The reference is copied into the call and resolved only when it fires, since the circle may
    // be gone by then.
    _staggered = Engine::Tween::DelayedCall(kStaggerSeconds,
                                            [inner = innerCircleController]
                                            {
                                                if (auto* live = inner.Get())
                                                {
                                                    live->Show();
                                                }
                                            })
                     .SetOwner(DestroyCancellationToken());
}

void CharacterPedestalController::Hide()
{
    _staggered.Kill();
    if (LightConeEffectController* cone = lightConeEffectController.Get())
    {
        cone->Hide();
    }
    if (auto* inner = innerCircleController.Get())
    {
        inner->Hide();
    }
    // The outer circle goes on swinging and pulsing through the delay, and stops in the same call
    // that hides it.
    _staggered = Engine::Tween::DelayedCall(kStaggerSeconds,
                                            [outer = outerCircleController]
                                            {
                                                if (auto* live = outer.Get())
                                                {
                                                    live->Hide();
                                                    live->StopPulsing();
                                                    live->StopRotation();
                                                }
                                            })
                     .SetOwner(DestroyCancellationToken());
}
