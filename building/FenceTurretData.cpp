/*
 * Switches the renderers of a turret's three models together, skipping empty references; the
 * turret's state and upgraded flag stay unchanged.
 */
#include "building/FenceTurretData.h"

namespace
{

void Show(const Engine::Ref<Engine::MeshRenderer>& model, bool shown)
{
    if (Engine::MeshRenderer* renderer = model.Get())
    {
        renderer->SetEnabled(shown);
    }
}

} // namespace

void FenceTurretData::ShowModels(bool showNormal, bool showUpgraded, bool showStick) const
{
    Show(normal, showNormal);
    Show(upgradedMesh, showUpgraded);
    Show(stick, showStick);
}
