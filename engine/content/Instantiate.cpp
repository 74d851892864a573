/*
 * Forwards the free Instantiate functions to the main TemplateLibrary, which does the actual work;
 * the overloads differ in how the template is given and whether a pose comes with it.
 */
#include "engine/content/Instantiate.h"

#include "engine/content/TemplateLibrary.h"

#include <cassert>

namespace Engine
{

namespace
{

// Asks for the library on each call and keeps no copy, so SetMain need only run before the first
// Instantiate.
TemplateLibrary& MainLibrary()
{
    TemplateLibrary* library = TemplateLibrary::Main();
    assert(library != nullptr && "Instantiate needs a main TemplateLibrary (TemplateLibrary::SetMain)");
    return *library;
}

} // namespace

GameObject* Instantiate(const Template& original, Transform* parent)
{
    return MainLibrary().Instantiate(original, parent);
}

GameObject* Instantiate(const Template& original, glm::vec3 position, glm::quat rotation, Transform* parent)
{
    return MainLibrary().Instantiate(original, position, rotation, parent);
}

GameObject* Instantiate(const TemplateRef& original, Transform* parent)
{
    return MainLibrary().Instantiate(original, parent);
}

GameObject* Instantiate(const TemplateRef& original, glm::vec3 position, glm::quat rotation, Transform* parent)
{
    return MainLibrary().Instantiate(original, position, rotation, parent);
}

} // namespace Engine
