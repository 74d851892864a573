// The physics world's Bullet world leaves out a pass of Bullet's own; stepped side by side with Bullet's world,
// it must give every body the same velocities and poses to the bit.
#include "engine/physics/BulletWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

// One world and what it owns, built the same way for both kinds.
template <class World>
struct Scene
{
    // The order of the members matters: the world is handed pointers to the four parts above it,
    // so they must be built before it and destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    Scene()
    {
        world.setGravity(btVector3(0, -9.81f, 0));
        // The ground, then: a row of boxes resting on it, stacks of two, lone spheres falling with and without
        // gyroscopic forces, bodies pushed and turned by forces every step, and characters that cannot turn,
        // some on the ground.
        Add(new btBoxShape(btVector3(60, 1, 60)), 0.0f, btVector3(0, -1, 0));
        for (int i = 0; i < 150; ++i)
        {
            // The ground's top is at y = 0 and a box reaches 0.2 down from 0.19, so it starts 1 cm
            // deep and has contacts from the first step.
            Add(new btBoxShape(btVector3(0.2f, 0.2f, 0.2f)), 1.0f, btVector3(-45.0f + 0.6f * float(i), 0.19f, 0));
        }
        for (int i = 0; i < 10; ++i)
        {
            Add(new btBoxShape(btVector3(0.3f, 0.3f, 0.3f)), 2.0f, btVector3(float(i), 0.29f, 10));
            Add(new btBoxShape(btVector3(0.3f, 0.3f, 0.3f)), 2.0f, btVector3(float(i), 0.9f, 10));
        }
        for (int i = 0; i < 20; ++i)
        {
            btRigidBody& sphere = Add(new btSphereShape(0.25f), 1.0f, btVector3(float(i), 8.0f + float(i), -10));
            sphere.setAngularVelocity(btVector3(0.5f, float(i) * 0.1f, -0.3f));
            // The negative zero is deliberate input for SameBits, which tells it from 0.0 where ==
            // would not.
            sphere.setLinearVelocity(btVector3(-0.0f, 0.0f, float(i) * 0.01f));
            if (i % 2 == 0)
            {
                // Clears the gyroscopic flag that Bullet gives a new body.
                sphere.setFlags(0);
            }
        }
        for (int i = 0; i < 20; ++i)
        {
            // The capsule is 1.6 tall, so a centre at 0.8 stands exactly on the ground; the odd
            // ones start high and fall.
            btRigidBody& character = Add(new btCapsuleShape(0.3f, 1.0f), 3.0f,
                                         btVector3(float(i) * 0.5f, i % 2 == 0 ? 0.8f : 20.0f, 20), false);
            character.setFlags(0);
            character.setLinearVelocity(btVector3(1.5f, 0, -0.75f));
        }
    }

    // Takes ownership of the shape. With `turns` false the inertia stays zero, which Bullet treats
    // as infinite, so no torque can turn the body. The returned reference outlasts growth of the
    // vector, as the bodies are on the heap.
    btRigidBody& Add(btCollisionShape* shape, float mass, const btVector3& at, bool turns = true)
    {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f && turns)
        {
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& body = *bodies.back();
        // Moving bodies never fall asleep, so all of them are still being worked out at the last
        // step.
        body.forceActivationState(mass > 0.0f ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        world.addRigidBody(&body);
        return body;
    }

    void Step(int step)
    {
        // Every seventh body, with the ground at index 0 skipped for having no inverse mass.
        // Bullet clears forces after a step, so they are applied anew each time.
        for (size_t i = 0; i < bodies.size(); i += 7)
        {
            if (bodies[i]->getInvMass() > 0.0f)
            {
                bodies[i]->applyCentralForce(btVector3(float(step % 5) - 2.0f, 3.0f, 0.5f));
                bodies[i]->applyTorque(btVector3(0.1f, -0.2f * float(step % 3), 0.05f));
            }
        }
        // With 0 substeps allowed Bullet takes exactly one step of the given length and does not
        // interpolate.
        world.stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
    }

    // `bodies` is destroyed before `world`, which keeps plain pointers to them, so they are taken
    // out first.
    ~Scene()
    {
        for (auto& body : bodies)
        {
            world.removeRigidBody(body.get());
        }
    }
};

bool SameBits(const btVector3& a, const btVector3& b)
{
    // Only x, y and z are compared; the fourth scalar is padding that may differ.
    return std::memcmp(&a.x(), &b.x(), sizeof(btScalar) * 3) == 0;
}

bool SameBits(const btTransform& a, const btTransform& b)
{
    return SameBits(a.getOrigin(), b.getOrigin()) && SameBits(a.getBasis()[0], b.getBasis()[0]) &&
           SameBits(a.getBasis()[1], b.getBasis()[1]) && SameBits(a.getBasis()[2], b.getBasis()[2]);
}

TEST(BulletWorld, StepsEveryBodyAsBulletsOwnWorldDoes)
{
    auto ours = std::make_unique<Scene<Engine::BulletWorld>>();
    auto bullets = std::make_unique<Scene<btDiscreteDynamicsWorld>>();
    ASSERT_EQ(ours->bodies.size(), bullets->bodies.size());
    for (int step = 0; step < 120; ++step)
    {
        ours->Step(step);
        bullets->Step(step);
        for (size_t i = 0; i < ours->bodies.size(); ++i)
        {
            const btRigidBody& a = *ours->bodies[i];
            const btRigidBody& b = *bullets->bodies[i];
            // Stops at the first difference, since later ones would merely follow from it.
            ASSERT_TRUE(SameBits(a.getLinearVelocity(), b.getLinearVelocity()) &&
                        SameBits(a.getAngularVelocity(), b.getAngularVelocity()) &&
                        SameBits(a.getWorldTransform(), b.getWorldTransform()))
                << "body " << i << " at step " << step;
        }
    }
}

} // namespace
