#pragma once

// Internal to engine/physics: includes Bullet. Never include it from a public header; Bullet's headers
// cost more than half a second per translation unit.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine::BulletMath
{

// 1 / value, with 0 standing for "none" both ways (an inverse mass or inertia of 0 is an infinite one).
inline float ReciprocalOrZero(float value)
{
    return value > 0.0f ? 1.0f / value : 0.0f;
}

inline btVector3 ToBullet(glm::vec3 v)
{
    return btVector3(v.x, v.y, v.z);
}

inline glm::vec3 FromBullet(const btVector3& v)
{
    return glm::vec3(v.x(), v.y(), v.z());
}

inline btQuaternion ToBullet(glm::quat q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}

inline glm::quat FromBullet(const btQuaternion& q)
{
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

inline btTransform ToBullet(glm::vec3 position, glm::quat rotation)
{
    return btTransform(ToBullet(rotation), ToBullet(position));
}

} // namespace Engine::BulletMath
