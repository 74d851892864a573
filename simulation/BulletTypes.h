#pragma once

namespace Engine
{
class ComponentTypeRegistry;
}

// Registers the conversion classes of bullet templates with the content loader.
void RegisterBulletTypes(Engine::ComponentTypeRegistry& registry);
