#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace VFX::TestScene
{

// A laser gun of the effects preview that does nothing yet: a placeholder content may place.
class LaserShootingController : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(LaserShootingController);
};

} // namespace VFX::TestScene
