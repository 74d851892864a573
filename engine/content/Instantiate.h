#pragma once

// Instantiate for game code: creates live scene objects from a template through the main TemplateLibrary
// (TemplateLibrary::SetMain; the Engine::Runtime sets it). Calling these with no main library is a
// programmer error (asserts). See TemplateLibrary::Instantiate for the rules.

#include "engine/content/AssetRef.h"
#include "engine/content/Template.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{

class GameObject;
class Transform;

GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& original, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& original, glm::vec3 position, glm::quat rotation,
                        Transform* parent = nullptr);

} // namespace Engine
