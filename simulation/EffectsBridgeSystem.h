#pragma once

#include "engine/ecs/System.h"

namespace Enemies::Specials::Systems
{

// Runs each character's electro stun down by the frame time and tells its effects controller whether it is
// stunned, so its animation holds and its sparks show for the stun's length.
class EffectsBridgeSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _query = nullptr;
};

} // namespace Enemies::Specials::Systems
