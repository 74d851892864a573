#pragma once

// Internal to engine/physics: includes Bullet. Never include it from a public header.
#include "engine/physics/PhysicsCollider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <memory>
#include <vector>

namespace Engine
{

// The Bullet shape of a collider, without its centre offset (the world places the body at the centre),
// together with the arrays a triangle mesh shape keeps pointing into.
class BulletShape
{
public:
    // The collider must pass FindProblem().
    explicit BulletShape(const PhysicsCollider& collider);
    ~BulletShape();

    BulletShape(const BulletShape&) = delete;
    BulletShape& operator=(const BulletShape&) = delete;

    btCollisionShape* Get() const { return _shape.get(); }

    // Principal inertia of a solid body of `mass` filling the shape. Triangle meshes have no volume of
    // their own: their bounding box stands in.
    btVector3 LocalInertia(float mass) const;

private:
    void BuildMesh(const PhysicsCollider& collider);

    std::vector<btScalar> _vertices;
    std::vector<int> _indices;
    std::unique_ptr<btTriangleIndexVertexArray> _mesh;
    std::unique_ptr<btCollisionShape> _shape;
};

} // namespace Engine
