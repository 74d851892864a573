#pragma once

// A fingerprint of the game state of a played level, for checking that a run repeats exactly: where every live
// entity stands and how much health it has, the level's kills, and the save record (in memory and as last
// written to the data folder).
//
// Floats are hashed as their exact bits, not rounded: every build of the game does its float arithmetic the
// same way (SSE, no fused multiply-add), so a run that repeats gives the same bits, and rounding would only hide
// a drift until it crossed a rounding boundary. Entities are taken as a sorted list of their states, so neither
// their indices nor the order of the entity tables count, and nothing read depends on the wall clock or on
// addresses.

#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "flow/GameManager.h"
#include "simulation/Components.h"
#include "simulation/state/SaveFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

class GameStateHash
{
public:
    // 64-bit FNV-1a: small, and the same on every build.
    void Bytes(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
        {
            _value = (_value ^ bytes[i]) * 0x100000001b3ull;
        }
    }

    template <class T>
    void Value(const T& value)
    {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "floats go through Bits, containers item by item");
        const int64_t widened = static_cast<int64_t>(value);
        Bytes(&widened, sizeof(widened));
    }

    uint64_t Digest() const { return _value; }

    // The state of the game now; `dataFolder` holds the save file.
    static uint64_t Of(Engine::EntityManager& entities, const std::filesystem::path& dataFolder)
    {
        GameStateHash hash;
        hash.Entities(entities);
        const Managers::GameManager* game = Managers::GameManager::instance.Get();
        hash.Value(game != nullptr ? game->enemiesKilled() : -1);
        hash.Save(SaveFile::instance(), dataFolder / "settings.data");
        return hash.Digest();
    }

private:
    // Position bits, then whether it has health, its health and its starting health.
    using EntityState = std::array<uint32_t, 6>;

    void Entities(Engine::EntityManager& entities)
    {
        std::vector<EntityState> states;
        entities.CreateQuery<const Engine::Translation>().ForEach(
            [&](Engine::Entity entity, const Engine::Translation& translation)
            {
                const auto* health = entities.TryGet<SharedECS::Components::HealthData>(entity);
                states.push_back({std::bit_cast<uint32_t>(translation.Value.x),
                                  std::bit_cast<uint32_t>(translation.Value.y),
                                  std::bit_cast<uint32_t>(translation.Value.z), health != nullptr ? 1u : 0u,
                                  health != nullptr ? static_cast<uint32_t>(health->health) : 0u,
                                  health != nullptr ? static_cast<uint32_t>(health->startHealth) : 0u});
            });
        std::sort(states.begin(), states.end());
        Value(states.size());
        Bytes(states.data(), states.size() * sizeof(EntityState));
    }

    void Save(const SaveFile& save, const std::filesystem::path& file)
    {
        // In memory: what play changes between two writes of the file.
        for (int field : {save.level, save.analyticLevel, save.levelAttempt, save.bottles, save.dollars,
                          save.gameData.soldierAmount, save.gameData.engineerAmount, save.gameData.wave,
                          save.gameData.subWave, save.gameData.currentSubWave})
        {
            Value(field);
        }
        Value(save.gameData.rightHand);
        Value(save.gameData.leftHand);
        Value(save.gameData.savedFences.size());
        for (int fence : save.gameData.savedFences)
        {
            Value(fence);
        }
        for (const auto& [type, count] : save._upgrades)
        {
            Value(type);
            Value(count);
        }
        // On disk: the whole record as last written (the shops' purchases included).
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Value(bytes.size());
        Bytes(bytes.data(), bytes.size());
    }

    uint64_t _value = 0xcbf29ce484222325ull;
};
