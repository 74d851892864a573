#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace Engine
{

// A handle to an entity: a slot index and the version the slot had when the entity was created.
// Destroying an entity bumps its slot's version, so every handle still held elsewhere goes stale and
// `EntityManager::Exists` answers false for it; a stale handle is never dereferenced.
struct Entity
{
    int32_t index = 0;
    int32_t version = 0;

    // No entity ever carries version 0, so this handle never exists.
    static const Entity Null;

    bool operator==(const Entity&) const = default;
    // Deterministic ordering (index, then version) for sorted containers and stable outputs.
    auto operator<=>(const Entity&) const = default;
};

inline constexpr Entity Entity::Null{0, 0};

// "index:version", the form every log line uses for an entity.
std::string ToString(Entity entity);
std::ostream& operator<<(std::ostream& out, Entity entity);

} // namespace Engine

template <>
struct std::hash<Engine::Entity>
{
    size_t operator()(Engine::Entity entity) const noexcept
    {
        const uint64_t bits = (uint64_t(uint32_t(entity.version)) << 32) | uint32_t(entity.index);
        return std::hash<uint64_t>{}(bits);
    }
};
