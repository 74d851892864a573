#pragma once

#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/core/EnumNames.h"
#include "engine/render/MeshRenderer.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// The shapes the game's authored models are built from.
enum class PrimitiveShape
{
    Box,
    Plane,
    Sphere,
    Cylinder,
    Capsule,
};

OUTPOST_ENUM_NAMES(PrimitiveShape, "Box", "Plane", "Sphere", "Cylinder", "Capsule");

// A part of an authored model (the hero's body, the base, a rock, the ground): a primitive mesh of `size` in a
// lit colour of its own, made when it wakes. `size` is the whole extent: a box's edges; a plane's width (x) and
// depth (z); a sphere's diameter (x); a cylinder's or capsule's diameter (x) and height (y).
//
// On a template that becomes pure entities (bullets, coins, effects) the part is drawn from its entity
// (RenderMesh); where the objects stay beside their entities, the object draws itself.
class PrimitiveModel final : public Engine::MeshRenderer, public Engine::IConvertGameObjectToEntity
{
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f};

    OUTPOST_FIELDS(PrimitiveModel, OUTPOST_FIELD(shape), OUTPOST_FIELD(size), OUTPOST_FIELD(color));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

protected:
    void Awake() override;

private:
    void Build();
};
