#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace Engine
{

class GameObject;

// Fades and switches off a whole branch of the UI at once. It acts on its own object and everything below.
// Only enabled groups count:
//  - alpha multiplies down the hierarchy: a graphic shows at its colour's alpha × every group alpha above it;
//  - a group that is not interactable makes every button and slider below it ignore pointers (they still
//    take the pointer, so nothing behind them gets it);
//  - a group that does not block raycasts lets pointers pass through everything below it, to whatever lies
//    behind.
// Content authors the three switches under their member names.
class CanvasGroup : public Behaviour
{
public:
    OUTPOST_FIELDS(CanvasGroup, OUTPOST_FIELD(_alpha, Between(0, 1)), OUTPOST_FIELD(_interactable),
                   OUTPOST_FIELD(_blocksRaycasts));

    float alpha() const { return _alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    // The product of the alphas of the enabled groups on `object` and above it.
    static float GroupAlpha(const GameObject& object);
    // No enabled group on `object` or above it is non-interactable.
    static bool AllowsInteraction(const GameObject& object);
    // No enabled group on `object` or above it has blocksRaycasts off.
    static bool AllowsRaycasts(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Engine
