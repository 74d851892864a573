#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace Enemies
{

// The visible effects of a character (electro stun, freeze); its entity carries EffectsData and an
// EffectsMonoBridge naming it.
class EffectsController : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(EffectsController);
};

} // namespace Enemies
