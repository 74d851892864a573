#pragma once

#include "engine/content/Fields.h"
#include "engine/render/WorldText.h"

namespace VFX
{

// A WorldText that content can place (labels of damage numbers); drawn with the default font.
class EffectsWorldText : public Engine::WorldText
{
public:
    OUTPOST_FIELDS(EffectsWorldText, OUTPOST_FIELD(text), OUTPOST_FIELD(size, Engine::AtLeast(0)),
                   OUTPOST_FIELD(color));
};

} // namespace VFX
