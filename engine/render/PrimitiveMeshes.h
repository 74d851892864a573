#pragma once

#include "engine/core/EnumNames.h"
#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>

#include <memory>

namespace Engine
{

// The primitive shapes authored models are built from; None leaves the mesh to code (run-time meshes).
enum class PrimitiveShape
{
    None,
    Box,
    Plane,
    Sphere,
    Cylinder,
    Cone,
    Capsule,
};

} // namespace Engine

OUTPOST_ENUM_NAMES(Engine::PrimitiveShape, "None", "Box", "Plane", "Sphere", "Cylinder", "Cone", "Capsule");

// The low-poly shapes the game's models are built from. Every mesh is centred on the origin, has normals
// (flat on the box, plane, caps; smooth on curved sides) and texture coordinates, and is wound to be seen
// from outside. Round shapes stand along the Y axis. Segment counts below 3 (rings below 2) are raised to
// those minimums.
namespace Engine::PrimitiveMeshes
{

std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
// A flat rectangle in the XZ plane, facing +Y.
std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Base at the bottom (y = -height / 2), tip at the top.
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
// A cylinder with hemispherical ends; `height` is the whole length, ends included (at least 2 × radius).
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);

// The shape of `size`, its whole extent: a box's edges; a plane's width (x) and depth (z); the diameter (x) of
// a sphere; the diameter (x) and height (y) of a cylinder, cone or capsule (a capsule is never shorter than
// its own width). None gives nullptr.
std::shared_ptr<Mesh> OfShape(PrimitiveShape shape, glm::vec3 size);

} // namespace Engine::PrimitiveMeshes
