#pragma once

#include "engine/core/EnumNames.h"

namespace Engine
{

// Easing curves: how a tween's progress (0..1 of its time) maps to the share of the way to its end value.
// OutQuad is the default of every tween.
enum class Ease
{
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,  // dips below the start before leaving
    OutBack, // overshoots the end, then settles
    InOutSine,
};

// The eased share for `progress` in [0, 1]; 0 maps to 0 and 1 to 1 for every curve. Values outside [0, 1]
// are clamped first.
float ApplyEase(Ease ease, float progress);

} // namespace Engine

// Easing curves by name, so content can choose one ("InOutQuad").
OUTPOST_ENUM_NAMES(Engine::Ease, "Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic",
                   "InBack", "OutBack", "InOutSine");
