#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace VFX::TestScene
{

// The effects preview's attack input: raises OnRightMouseButtonPressed on the frame the right mouse button
// goes down.
class PlayerAttackingInputController : public Engine::Behaviour
{
public:
    Engine::Event<> OnRightMouseButtonPressed;

    OUTPOST_FIELDS(PlayerAttackingInputController);

protected:
    void Update() override;
};

} // namespace VFX::TestScene
