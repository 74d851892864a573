#pragma once

#include "engine/ecs/System.h"

namespace SharedECS::Components
{
struct MonoBridgeData;
struct MonoData;
} // namespace SharedECS::Components

namespace SharedECS::Systems
{

// The mailbox bridge to the scene side: hands each character's damage, healing and shots to its health bar
// and weapon models, and brings the muzzles of the hands that hold a weapon back into the mailbox. What it
// passes on it resets, also when the scene object is missing or destroyed (nothing is called then), so
// nothing piles up. Runs on the main thread, because it calls scene objects, and only once the hero is ready;
// mail raised before that waits for the first run.
class MonoBridgeSystem final : public Engine::System
{
public:
    // One character's exchange, in this order: muzzles, damage, healing, left shot, right shot.
    static void Exchange(Components::MonoBridgeData& bridge, Components::MonoData& mono);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _query = nullptr;
};

} // namespace SharedECS::Systems
