#pragma once

#include <string>
#include <string_view>

namespace Engine
{

// The names content gives the classes it may name, worked out from the compiler's spelling of the class
// (Engine::TypeName): content names are class names, so no registration can give a class a name of its own.

// The class's name without its namespaces or enclosing classes: "GameManager" for Managers::GameManager.
std::string PlainClassName(std::string_view qualified);
// The class's fully qualified name, with a leading "::" for a class of the global namespace:
// "Enemies::SpawnSystem::EnemySpawner", "::EnemySpawner".
std::string QualifiedClassName(std::string_view qualified);

} // namespace Engine
