/*
 * Runs the per-body passes of a Bullet step in ranges over several threads, with Bullet's own
 * versions as the fallback. The prediction pass comes first and stores in _sweeps which way the
 * step goes; the predictive-contact and integration passes read that flag later in the same step.
 * The bounds pass does not depend on it: it fills _bounds in parallel, then feeds the broadphase
 * serially.
 */
#include "engine/physics/ParallelDynamicsWorld.h"

#include "engine/core/ParallelFor.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace Engine
{

// A single body with a nonzero threshold is enough to send the whole step down Bullet's path. With
// continuous collision switched off in the dispatch info, thresholds have no effect, so the bodies
// are not looked at.
bool ParallelDynamicsWorld::AnyBodySweeps() const
{
    if (!getDispatchInfo().m_useContinuous)
    {
        return false;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    {
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0.0f)
        {
            return true;
        }
    }
    return false;
}

void ParallelDynamicsWorld::predictUnconstraintMotion(btScalar timeStep)
{
    // The first pass of a step: whether a body sweeps holds for the whole step.
    _sweeps = AnyBodySweeps() || m_applySpeculativeContactRestitution;
    // Damping must come before the prediction, which starts from the damped velocity. The
    // predicted pose goes into the body's interpolation transform, which updateAabbs reads later
    // in the step.
    ParallelFor(size_t(m_nonStaticRigidBodies.size()), kBodiesPerRange,
                [&](size_t begin, size_t end)
                {
                    for (size_t i = begin; i < end; ++i)
                    {
                        btRigidBody& body = *m_nonStaticRigidBodies[int(i)];
                        if (!body.isStaticOrKinematicObject())
                        {
                            body.applyDamping(timeStep);
                            body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
                        }
                    }
                });
}

void ParallelDynamicsWorld::createPredictiveContacts(btScalar timeStep)
{
    if (_sweeps)
    {
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        return;
    }
    // Without sweeps the predictive contacts are none: all that is left of the pass is the hit fraction.
    releasePredictiveContacts();
    // Integration scales a body's motion by its hit fraction, so a fraction below 1 left from an
    // earlier sweeping step would cut this move short.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    {
        m_nonStaticRigidBodies[i]->setHitFraction(1.0f);
    }
}

void ParallelDynamicsWorld::integrateTransforms(btScalar timeStep)
{
    if (_sweeps)
    {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    ParallelFor(size_t(m_nonStaticRigidBodies.size()), kBodiesPerRange,
                [&](size_t begin, size_t end)
                {
                    integrateTransformsInternal(&m_nonStaticRigidBodies[int(begin)], int(end - begin), timeStep);
                });
}

void ParallelDynamicsWorld::updateAabbs()
{
    // The bounds of every body, worked out as Bullet's single update does, on several threads; then handed to
    // the broadphase in the bodies' order.
    const int count = m_collisionObjects.size();
    _bounds.resize(size_t(count));
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    const bool continuous = getDispatchInfo().m_useContinuous;
    ParallelFor(size_t(count), kBodiesPerRange,
                [&](size_t begin, size_t end)
                {
                    for (size_t i = begin; i < end; ++i)
                    {
                        const btCollisionObject& object = *m_collisionObjects[int(i)];
                        Bounds& bounds = _bounds[i];
                        // A sleeping object keeps the bounds the broadphase already has, unless
                        // the world is set to update all of them. Its entry's min and max may then
                        // be stale, so the second loop must test this flag first.
                        bounds.update = m_forceUpdateAllAabbs || object.isActive();
                        if (!bounds.update)
                        {
                            continue;
                        }
                        const btCollisionShape& shape = *object.getCollisionShape();
                        shape.getAabb(object.getWorldTransform(), bounds.min, bounds.max);
                        bounds.min -= threshold;
                        bounds.max += threshold;
                        // The bounds of a moving body cover both its current and its predicted
                        // pose. With a threshold of 0.02, a body spanning 0 to 1 that is predicted
                        // to move by 0.5 gets -0.02 to 1.52 on that axis.
                        if (continuous && object.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
                            !object.isStaticOrKinematicObject())
                        {
                            btVector3 min;
                            btVector3 max;
                            shape.getAabb(object.getInterpolationWorldTransform(), min, max);
                            min -= threshold;
                            max += threshold;
                            bounds.min.setMin(min);
                            bounds.max.setMax(max);
                        }
                    }
                });
    // Stays serial because setAabb changes the broadphase and its pair cache, which all objects
    // share.
    for (int i = 0; i < count; ++i)
    {
        btCollisionObject* object = m_collisionObjects[i];
        const Bounds& bounds = _bounds[size_t(i)];
        if (!bounds.update)
        {
            continue;
        }
        // The limit is a squared diagonal, so it stands for a length of 1e6. NaN bounds fail the
        // comparison as well and take the other branch, while static objects skip the test at any
        // size.
        if (object->isStaticObject() || (bounds.max - bounds.min).length2() < btScalar(1e12))
        {
            m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), bounds.min, bounds.max, m_dispatcher1);
        }
        else
        {
            updateSingleAabb(object); // Bullet's own handling of bounds out of all proportion
        }
    }
}

} // namespace Engine
