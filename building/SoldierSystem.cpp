#include "building/SoldierSystem.h"

#include "simulation/PlayerBaseAuthoring.h"

#include <utility>

void SoldierSystem::OnCreate()
{
    _pointsListener = Controllers::PlayerBaseAuthoring::OnSoldierPoints.Add(
        [this](Engine::World& world, std::vector<SharedECS::Components::SoldierPointData>& points)
        {
            if (&world == &GetWorld())
            {
                soldierPoints = std::move(points);
            }
        });
}

void SoldierSystem::OnDestroy()
{
    Controllers::PlayerBaseAuthoring::OnSoldierPoints.Remove(_pointsListener);
    DisposeArray();
}
