#pragma once

// Internal to engine/physics: the Bullet world the physics world steps.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace Engine
{

// Bullet's discrete world with its passes over single bodies split over worker threads (ParallelFor): the
// motion each body would make on its own, the bounds it takes into the broadphase and its move at the end
// of the step. Each body's result depends on that body alone and each range writes only its own bodies,
// so the bits are those of Bullet's own loops on any number of threads; what depends on the order of the
// bodies (the broadphase, the contacts, the solver) stays one pass on the calling thread.
//
// No body here sweeps (none has a motion threshold for continuous collision): the world checks it each
// step and, should one ever, takes Bullet's own passes for that step.
class ParallelDynamicsWorld final : public btDiscreteDynamicsWorld
{
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;
    void updateAabbs() override;

private:
    // Bodies a thread takes at least.
    static constexpr size_t kBodiesPerRange = 256;

    bool AnyBodySweeps() const;

    struct Bounds
    {
        btVector3 min;
        btVector3 max;
        bool update = false;
    };
    std::vector<Bounds> _bounds; // by collision object, reused every step
    bool _sweeps = false;        // whether a body sweeps in this step, checked when it starts
};

} // namespace Engine
