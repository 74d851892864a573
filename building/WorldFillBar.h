#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

#include <optional>

// An image with a fill amount that stands in the world instead of on a screen canvas: the shop zones' bars
// float over the ground beside their zones. Its bar object (a model `_length` long along x, centred on this
// object) is stretched along x to the fill amount, growing from its left end. Nothing else moves
// or scales the bar, so only a frame after a change of the fill amount touches it. A bar whose fill has been
// still for a while leaves the LateUpdate walk; the next change brings it back.
class WorldFillBar final : public Engine::Image
{
public:
    OUTPOST_FIELDS(WorldFillBar, OUTPOST_FIELD(_bar, Engine::NotNull()), OUTPOST_FIELD(_length, Engine::Above(0)),
                   OUTPOST_FIELD(_fill, Engine::Between(0, 1)));

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnFillAmountChanged() override;

private:
    // Gives the bar the width of the fill amount; false when it had it already (or there is no bar).
    bool Apply();
    // Out of the LateUpdate walk until the fill changes.
    void Rest();

    Engine::Ref<Engine::Transform> _bar;
    float _length = 1.0f;
    // The fill amount it starts with.
    float _fill = 1.0f;
    // The width last given to the bar; none before the first.
    std::optional<float> _shownWidth;
    // Frames in a row in which the fill was the one shown.
    int _stillFrames = 0;
};
