#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace Helpers
{

// A marker for authoring tools on templates; it does nothing in the game.
class PrefabCleaner final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(PrefabCleaner);
};

} // namespace Helpers
