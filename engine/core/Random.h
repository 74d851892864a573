#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine
{

// The small seeded generator the game's rules are written against: a 32-bit xorshift state, seeded
// directly or from an index through a Wang hash. Ranges are half-open: [min, max).
// Same seed, same sequence, on every machine.
class Random
{
public:
    // A state of 0 would stay 0 forever; the seed must not be 0.
    explicit Random(uint32_t seed = 0x6E624EB7u) { InitState(seed); }

    // A generator for an index (spread weapons seed one per bullet). Index 0xFFFFFFFF is not allowed.
    static Random CreateFromIndex(uint32_t index)
    {
        assert(index != 0xFFFFFFFFu && "Random::CreateFromIndex: index must not be 0xFFFFFFFF");
        // The hash maps 61 to 0, so the index is offset by 62 to keep every valid index seedable.
        return Random(WangHash(index + 62u));
    }

    void InitState(uint32_t seed)
    {
        assert(seed != 0 && "Random: the seed must not be 0");
        state = seed;
        NextState();
    }

    // A uniform float in [0, 1): 23 random mantissa bits under the exponent of 1.0, minus 1.
    float NextFloat()
    {
        const uint32_t bits = 0x3f800000u | (NextState() >> 9);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value - 1.0f;
    }
    float NextFloat(float min, float max) { return NextFloat() * (max - min) + min; }

    // Three draws in x, y, z order.
    glm::vec3 NextFloat3(glm::vec3 min, glm::vec3 max)
    {
        const float x = NextFloat(min.x, max.x);
        const float y = NextFloat(min.y, max.y);
        const float z = NextFloat(min.z, max.z);
        return {x, y, z};
    }
    glm::vec2 NextFloat2(glm::vec2 min, glm::vec2 max)
    {
        const float x = NextFloat(min.x, max.x);
        const float y = NextFloat(min.y, max.y);
        return {x, y};
    }

    // A uniform integer in [min, max); min must not exceed max (min == max gives min).
    int32_t NextInt(int32_t min, int32_t max)
    {
        assert(min <= max && "Random::NextInt: min must not exceed max");
        const uint32_t range = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
        return static_cast<int32_t>(static_cast<uint32_t>((uint64_t{NextState()} * range) >> 32) +
                                    static_cast<uint32_t>(min));
    }
    uint32_t NextUInt() { return NextState() - 1u; }

    uint32_t state = 1;

private:
    static uint32_t WangHash(uint32_t n)
    {
        n = (n ^ 61u) ^ (n >> 16);
        n *= 9u;
        n = n ^ (n >> 4);
        n *= 0x27d4eb2du;
        n = n ^ (n >> 15);
        return n;
    }

    // Returns the current state and advances it by one xorshift step.
    uint32_t NextState()
    {
        const uint32_t current = state;
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return current;
    }
};

// The engine's global random numbers: one generator for the whole process. The game seeds it from the
// clock at start-up; tests and benchmarks seed it themselves so runs repeat.
class GlobalRandom
{
public:
    static void Seed(uint32_t seed) { Generator().InitState(seed == 0 ? 1u : seed); }
    // A uniform integer in [min, max).
    static int32_t Range(int32_t min, int32_t max) { return min >= max ? min : Generator().NextInt(min, max); }
    // A uniform float in [min, max).
    static float Range(float min, float max) { return Generator().NextFloat(min, max); }
    static float Value() { return Generator().NextFloat(); }

private:
    static Random& Generator()
    {
        static Random generator(0x2545F491u);
        return generator;
    }
};

} // namespace Engine
