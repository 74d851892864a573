#pragma once

// Internal to engine/physics: works on the world's bodies.
#include "engine/physics/CollisionFilter.h"

#include <glm/glm.hpp>

#include <cstdint>

class btDispatcher;
#include <span>
#include <vector>

namespace Engine
{

struct PhysicsBody;

// Keeps the members of a crowd apart without contacts. Hundreds of bodies of one kind pressing on each other
// (the enemies closing in on the hero) would cost most of a step as contacts; as members they form no pairs
// with each other in the physics world and meet only everything else there. Instead, before each step, two
// members whose upright footprints (a circle around the collider's centre, over the collider's height) touch
// or would touch during the step are given velocities that stop them closing in on each other, and two
// that already overlap are pushed apart: the push moves them in the step and is taken back after it, so it
// changes where they are, not how fast they go. Walls, buildings and anything else that does not move by
// itself stop members through their contacts in the step, and they take part in keeping the crowd apart:
// a member touching one (by the contacts of the last step) is not let into it, nor pushed into it, so the
// crowd behind it is held back too. Members are dynamic bodies marked as crowd, not triggers;
// two of them are kept apart only when their filters let them collide. The order of the work follows the
// order of the bodies, so a step repeats exactly.
class CrowdSeparation
{
public:
    // Before the step of `dt` seconds: finds the pairs of members and sets their velocities.
    void Prepare(std::span<PhysicsBody* const> bodies, btDispatcher& dispatcher, float dt);
    // After the step: takes the pushes back out of the members' velocities.
    void Finish();
    // Whether the last step's search for pairs was split over several threads.
    bool SearchedOnSeveralThreads() const { return _severalThreads; }

private:
    struct Member
    {
        PhysicsBody* body = nullptr;
        glm::vec2 centre{0.0f};
        float radius = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
        CollisionFilter filter;
    };

    // What the sweeps work on, by member, apart from the rest so that they walk little memory.
    struct Motion
    {
        glm::vec2 velocity{0.0f};
        glm::vec2 push{0.0f};
        float inverseMass = 0.0f;
    };

    struct Pair
    {
        uint32_t a = 0;
        uint32_t b = 0;
        glm::vec2 normal{1.0f, 0.0f}; // from a to b
        float gap = 0.0f;             // between the footprints; negative when they overlap
        float impulse = 0.0f;         // accumulated, per unit of mass: never pulls the two together
        float pushImpulse = 0.0f;
        // Fixed for the step, worked out once before the sweeps: the fastest they may close in (negative,
        // or 0 once touching), the push that parts them, and their inverse masses together.
        float slowest = 0.0f;
        float wanted = 0.0f;
        float inverseMasses = 0.0f;
    };

    // A member touching something that does not move by itself.
    struct Obstacle
    {
        uint32_t member = 0;
        glm::vec2 normal{1.0f, 0.0f}; // away from the obstacle
        float gap = 0.0f;
        float impulse = 0.0f;
        float pushImpulse = 0.0f;
    };

    void CollectMembers(std::span<PhysicsBody* const> bodies);
    void FindObstacles(btDispatcher& dispatcher);
    void FindPairs(float dt);
    void TryPair(uint32_t a, uint32_t b, float spare, std::vector<Pair>& out) const;
    // Puts the pairs in an order that gives the sweeps the same results sooner.
    void OrderPairs();
    void SolveVelocities(float dt);
    void SolvePushes(float dt);

    std::vector<Member> _members;
    std::vector<Motion> _motions;
    // The grid, rebuilt every step: members by cell, where each cell's run starts, the cell of each member.
    std::vector<uint32_t> _byCell;
    std::vector<uint32_t> _cellStart;
    std::vector<uint32_t> _cellFill;
    std::vector<uint32_t> _memberCell;
    std::vector<Pair> _pairs;
    std::vector<Pair> _ordered;                 // scratch for OrderPairs
    std::vector<uint32_t> _runOf;               // by pair: its run
    std::vector<uint32_t> _runStart;            // by run: where its pairs go
    std::vector<uint32_t> _lastRun;             // by member: the run of its latest pair so far
    std::vector<std::vector<Pair>> _chunkPairs; // each chunk's pairs, joined in chunk order
    std::vector<uint32_t> _overlapping;         // the pairs the pushes work on, in the sweeps' order
    std::vector<Obstacle> _obstacles;
    std::vector<int32_t> _memberOfSlot; // by the bodies' slots, -1 for bodies that are no members
    bool _severalThreads = false;
};

} // namespace Engine
