#pragma once

// Internal to engine/physics: the Bullet world the physics world steps.
#include <btBulletDynamicsCommon.h>

namespace Engine
{

// Bullet's discrete world without the pass that looks for predictive contacts when no body here sweeps (none
// has a motion threshold for continuous collision): that pass works out every body's motion once more only
// to find nothing, and costs as much as the step's own pass over the bodies. The world checks each step and,
// should a body ever sweep, takes Bullet's own pass for that step.
class BulletWorld final : public btDiscreteDynamicsWorld
{
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar timeStep) override;

private:
    bool AnyBodySweeps() const;
};

} // namespace Engine
