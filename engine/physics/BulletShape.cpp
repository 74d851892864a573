/*
 * Turns a PhysicsCollider into the Bullet shape a rigid body uses and works out that shape's
 * inertia. The constructor picks one Bullet class per collider shape; a triangle mesh goes through
 * BuildMesh, which fills the member arrays before wrapping them. A non-null _mesh later tells
 * LocalInertia that the shape is a mesh. The centre, trigger flag and filter are not read here.
 */
#include "engine/physics/BulletShape.h"

#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace Engine
{

using BulletMath::ToBullet;

BulletShape::BulletShape(const PhysicsCollider& collider)
{
    switch (collider.shape)
    {
    case ColliderShape::Sphere:
        _shape = std::make_unique<btSphereShape>(collider.radius);
        break;
    case ColliderShape::Box:
    {
        // Bullet keeps a box's collision margin inside it; a thin box (a wall, a plank) needs a thinner
        // margin or its inner box turns inside out.
        auto box = std::make_unique<btBoxShape>(ToBullet(collider.halfExtents));
        const float thinnest = std::min({collider.halfExtents.x, collider.halfExtents.y, collider.halfExtents.z});
        // With half extents (1, 1, 0.05) the margin is at most 0.025.
        box->setMargin(std::min(box->getMargin(), 0.5f * thinnest));
        _shape = std::move(box);
        break;
    }
    // Height 2 and radius 0.5 leave a straight part of 1; a height below twice the radius clamps
    // to 0, which leaves a sphere.
    case ColliderShape::Capsule:
        // Bullet measures the straight part only; the game measures the whole capsule, caps included.
        _shape =
            std::make_unique<btCapsuleShape>(collider.radius, std::max(0.0f, collider.height - 2.0f * collider.radius));
        break;
    case ColliderShape::ConvexHull:
    {
        // Taking points[0] needs a non-empty list, which FindProblem() ensures by asking for 4
        // points. Bullet copies the points, so the collider need not outlive the shape.
        auto hull = std::make_unique<btConvexHullShape>(&collider.points[0].x, static_cast<int>(collider.points.size()),
                                                        static_cast<int>(sizeof(glm::vec3)));
        hull->optimizeConvexHull();
        _shape = std::move(hull);
        break;
    }
    case ColliderShape::TriangleMesh:
        BuildMesh(collider);
        break;
    }
}

// Members die in reverse order of declaration: the shape, then the mesh interface, then the arrays
// it points into. Keep that order in the header.
BulletShape::~BulletShape() = default;

void BulletShape::BuildMesh(const PhysicsCollider& collider)
{
    _vertices.reserve(collider.points.size() * 3);
    for (const glm::vec3& p : collider.points)
    {
        _vertices.insert(_vertices.end(), {p.x, p.y, p.z});
    }
    _indices.assign(collider.indices.begin(), collider.indices.end());
    // Stores the arrays' data pointers, not copies, so neither vector may change size after this.
    _mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(_indices.size() / 3), _indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(collider.points.size()), _vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    _shape = std::make_unique<btBvhTriangleMeshShape>(_mesh.get(), true);
}

btVector3 BulletShape::LocalInertia(float mass) const
{
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (_mesh)
    {
        // Only the size of the bounding box counts, not where it lies: corners (-1, 0, -2) and (1,
        // 4, 2) give half extents (1, 2, 2).
        btVector3 low;
        btVector3 high;
        _shape->getAabb(btTransform::getIdentity(), low, high);
        btBoxShape((high - low) * 0.5f).calculateLocalInertia(mass, inertia);
        return inertia;
    }
    _shape->calculateLocalInertia(mass, inertia);
    return inertia;
}

} // namespace Engine
