/*
 * Builds the chosen engine collider when the object wakes: AddShape adds the component and sets
 * the sizes its shape uses, then Awake copies the settings that all shapes share.
 */
#include "flow/vfx/EffectsCollider.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

#include <cstdint>

namespace VFX
{

namespace
{

Engine::Collider* AddShape(Engine::GameObject& object, const EffectsCollider& settings)
{
    switch (settings.shape)
    {
    case EffectsColliderShape::Sphere:
    {
        auto* sphere = object.AddComponent<Engine::SphereCollider>();
        if (sphere != nullptr)
        {
            sphere->radius = settings.radius;
        }
        return sphere;
    }
    case EffectsColliderShape::Box:
    {
        auto* box = object.AddComponent<Engine::BoxCollider>();
        if (box != nullptr)
        {
            box->size = settings.size;
        }
        return box;
    }
    case EffectsColliderShape::Capsule:
    {
        auto* capsule = object.AddComponent<Engine::CapsuleCollider>();
        if (capsule != nullptr)
        {
            capsule->radius = settings.radius;
            capsule->height = settings.height;
        }
        return capsule;
    }
    }
    // Reached only by a shape value outside the enum; Awake then returns without adding a
    // collider.
    return nullptr;
}

} // namespace

void EffectsCollider::Awake()
{
    Engine::Collider* collider = AddShape(gameObject(), *this);
    if (collider == nullptr)
    {
        return;
    }
    collider->isTrigger = isTrigger;
    collider->center = center;
    // The signed masks keep their bits in the cast: -1 becomes 0xFFFFFFFF, with every layer bit
    // set.
    collider->filter.belongsTo = static_cast<uint32_t>(belongsTo);
    collider->filter.collidesWith = static_cast<uint32_t>(collidesWith);
}

} // namespace VFX
