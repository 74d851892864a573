#pragma once

#include "engine/ecs/System.h"

namespace Enemies::Specials::Systems
{

// Hides the parts of a model whose damage stage the holder's health has reached, once.
class DisableObjectsOnHPSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _query = nullptr;
};

} // namespace Enemies::Specials::Systems
