#include "engine/physics/BulletWorld.h"

namespace Engine
{

bool BulletWorld::AnyBodySweeps() const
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

void BulletWorld::createPredictiveContacts(btScalar timeStep)
{
    if (AnyBodySweeps())
    {
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        return;
    }
    // Without sweeps there are no predictive contacts: all that is left of the pass is the hit fraction.
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    {
        m_nonStaticRigidBodies[i]->setHitFraction(1.0f);
    }
}

} // namespace Engine
