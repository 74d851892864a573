#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace VFX::TestScene
{

// A laser projectile of the effects preview that does nothing yet: a placeholder content may place.
class LaseProjectile : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(LaseProjectile);
};

} // namespace VFX::TestScene
