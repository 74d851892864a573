/*
 * Carries the bonus's stages over to the model and the entity: the model is switched directly, the
 * entity through a command buffer. The public entity handle must be set before Activate, which
 * otherwise enables nothing.
 */
#include "building/MagnetMineBonus.h"

#include "building/DefaultWorld.h"
#include "engine/ecs/EntityCommandBufferSystem.h"

namespace
{

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* live = object.Get())
    {
        live->SetActive(shown);
    }
}

} // namespace

void MagnetMineBonus::Start()
{
    _ecbSystem = DefaultWorldSystem<Engine::EndSimulationEntityCommandBufferSystem>();
    SetShown(_mesh, false);
}

void MagnetMineBonus::OnBonusEnabled()
{
    SetShown(_mesh, true);
}

void MagnetMineBonus::Activate()
{
    if (_ecbSystem != nullptr && entity != Engine::Entity::Null)
    {
        _ecbSystem->CreateCommandBuffer().SetEnabled(entity, true);
    }
}

void MagnetMineBonus::OnBonusFinished()
{
    SetShown(_mesh, false);
    // The blast is optional; without one the model just disappears.
    if (Engine::ParticleSystem* blast = _ps.Get())
    {
        blast->Play();
    }
}
