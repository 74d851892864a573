#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

// A fence site whose state is saved with the level attempt; the level lists its sites (LevelManager's
// _fences). For now only the type exists; the fence saving arrives with the fences.
class SavedFenceAuthoring final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(SavedFenceAuthoring);
};
