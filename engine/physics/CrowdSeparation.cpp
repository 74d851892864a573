#include "engine/physics/CrowdSeparation.h"

#include "engine/core/ParallelFor.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

// Sweeps over the pairs: a few are enough for a crowd pressing in one direction.
constexpr int kVelocityIterations = 4;
constexpr int kPushIterations = 4;
// Overlap left alone, so that members resting against each other do not jitter.
constexpr float kAllowedOverlap = 0.01f;
// Share of the remaining overlap undone by the push in one step.
constexpr float kPushFraction = 0.5f;
// Members nearer than their speeds can close in one step count, with this much to spare.
constexpr float kReachSpare = 0.05f;

// The radius of the footprint and the half height of the collider, or nothing for shapes that have no
// upright footprint (hulls and meshes are never members).
bool Footprint(const PhysicsCollider& collider, float& radius, float& halfHeight)
{
    switch (collider.shape)
    {
    case ColliderShape::Sphere:
        radius = collider.radius;
        halfHeight = collider.radius;
        return true;
    case ColliderShape::Capsule:
        radius = collider.radius;
        halfHeight = collider.height * 0.5f;
        return true;
    case ColliderShape::Box:
        radius = std::max(collider.halfExtents.x, collider.halfExtents.z);
        halfHeight = collider.halfExtents.y;
        return true;
    default:
        return false;
    }
}

// A contact normal flatter than this is a floor or a ceiling, which holds nobody back sideways.
constexpr float kUprightNormal = 0.3f;
// Members a thread takes at least when the pairs are searched on several, and the members it takes at a time.
constexpr size_t kMembersPerRange = 256;
constexpr size_t kMembersPerChunk = 64;
// The grid over the crowd is at most this many cells along a side.
constexpr int32_t kMaxCellsAcross = 256;

} // namespace

void CrowdSeparation::Prepare(std::span<PhysicsBody* const> bodies, btDispatcher& dispatcher, float dt)
{
    // 1. The members and where they stand at the start of the step.
    CollectMembers(bodies);
    _pairs.clear();
    if (_members.size() < 2)
    {
        _members.clear();
        _motions.clear();
        _severalThreads = false;
        return;
    }
    // 2. Pairs near enough to meet in this step, and what holds members back.
    FindPairs(dt);
    FindObstacles(dispatcher);
    OrderPairs();
    // 3. No pair closes in past touching; overlapping pairs are pushed apart.
    SolveVelocities(dt);
    SolvePushes(dt);
    // 4. The step moves them with their velocity and push.
    for (size_t i = 0; i < _members.size(); ++i)
    {
        const Motion& motion = _motions[i];
        btRigidBody& rigidBody = *_members[i].body->rigidBody;
        const btVector3 velocity = rigidBody.getLinearVelocity();
        rigidBody.setLinearVelocity(
            btVector3(motion.velocity.x + motion.push.x, velocity.y(), motion.velocity.y + motion.push.y));
    }
}

void CrowdSeparation::Finish()
{
    for (size_t i = 0; i < _members.size(); ++i)
    {
        const glm::vec2 push = _motions[i].push;
        if (push == glm::vec2(0.0f))
        {
            continue;
        }
        btRigidBody& rigidBody = *_members[i].body->rigidBody;
        rigidBody.setLinearVelocity(rigidBody.getLinearVelocity() - btVector3(push.x, 0.0f, push.y));
    }
    _members.clear();
    _motions.clear();
}

void CrowdSeparation::CollectMembers(std::span<PhysicsBody* const> bodies)
{
    _members.clear();
    _motions.clear();
    _obstacles.clear();
    _memberOfSlot.assign(bodies.size(), -1);
    for (PhysicsBody* body : bodies)
    {
        float radius = 0.0f;
        float halfHeight = 0.0f;
        if (!body->InCrowd() || !Footprint(body->collider, radius, halfHeight))
        {
            continue;
        }
        const btRigidBody& rigidBody = *body->rigidBody;
        const btVector3& centre = rigidBody.getCenterOfMassPosition();
        const btVector3& velocity = rigidBody.getLinearVelocity();
        Member member;
        member.body = body;
        member.centre = glm::vec2(centre.x(), centre.z());
        member.radius = radius;
        member.bottom = centre.y() - halfHeight;
        member.top = centre.y() + halfHeight;
        member.filter = body->collider.filter;
        _memberOfSlot[body->slot] = int32_t(_members.size());
        _members.push_back(member);
        Motion motion;
        motion.inverseMass = rigidBody.getInvMass();
        motion.velocity = glm::vec2(velocity.x(), velocity.z());
        _motions.push_back(motion);
    }
}

void CrowdSeparation::FindPairs(float dt)
{
    // A grid of cells as wide as the farthest reach of two members, over the ground the crowd covers: each
    // pair sits in the same or in neighbouring cells.
    float widest = 0.0f;
    float fastest = 0.0f;
    glm::vec2 low = _members.front().centre;
    glm::vec2 high = low;
    for (size_t i = 0; i < _members.size(); ++i)
    {
        const Member& member = _members[i];
        widest = std::max(widest, member.radius);
        fastest = std::max(fastest, glm::length(_motions[i].velocity));
        low = glm::min(low, member.centre);
        high = glm::max(high, member.centre);
    }
    const float spare = 2.0f * fastest * dt + kReachSpare;
    // A crowd spread far and wide gets wider cells rather than a grid too large to walk.
    const glm::vec2 extent = high - low;
    const float cellSize = std::max(2.0f * widest + spare, std::max(extent.x, extent.y) / float(kMaxCellsAcross - 1));
    const int32_t columns = int32_t(extent.x / cellSize) + 1;
    const int32_t rows = int32_t(extent.y / cellSize) + 1;
    const auto cellOf = [&](glm::vec2 centre)
    {
        const int32_t x = std::min(columns - 1, int32_t((centre.x - low.x) / cellSize));
        const int32_t z = std::min(rows - 1, int32_t((centre.y - low.y) / cellSize));
        return glm::ivec2(x, z);
    };

    // Members sorted by cell with a counting sort, in member order within each cell.
    _cellStart.assign(size_t(columns) * size_t(rows) + 1, 0);
    _memberCell.resize(_members.size());
    for (size_t i = 0; i < _members.size(); ++i)
    {
        const glm::ivec2 cell = cellOf(_members[i].centre);
        _memberCell[i] = uint32_t(cell.y * columns + cell.x);
        ++_cellStart[_memberCell[i] + 1];
    }
    for (size_t c = 1; c < _cellStart.size(); ++c)
    {
        _cellStart[c] += _cellStart[c - 1];
    }
    _byCell.resize(_members.size());
    _cellFill.assign(_cellStart.begin(), _cellStart.end() - 1);
    for (uint32_t i = 0; i < _members.size(); ++i)
    {
        _byCell[_cellFill[_memberCell[i]]++] = i;
    }

    // Each member's pairs with the members after it, on several threads. The members are cut into chunks, which
    // the threads take one after the other as they come free (a dense part of the crowd costs more than a
    // sparse one); each chunk lists its pairs on its own, and the lists are joined in member order, so the
    // pairs come in the order one thread finds them.
    const size_t chunks = (_members.size() + kMembersPerChunk - 1) / kMembersPerChunk;
    _chunkPairs.resize(chunks);
    _severalThreads = ParallelRangeCount(_members.size(), kMembersPerRange) > 1;
    ParallelForChunks(_members.size(), kMembersPerRange, kMembersPerChunk,
                      [&](size_t, size_t chunk, size_t begin, size_t end)
                      {
                          std::vector<Pair>& out = _chunkPairs[chunk];
                          out.clear();
                          for (auto a = uint32_t(begin); a < uint32_t(end); ++a)
                          {
                              const glm::ivec2 cell = cellOf(_members[a].centre);
                              for (int32_t z = std::max(0, cell.y - 1); z <= std::min(rows - 1, cell.y + 1); ++z)
                              {
                                  for (int32_t x = std::max(0, cell.x - 1); x <= std::min(columns - 1, cell.x + 1); ++x)
                                  {
                                      const uint32_t index = uint32_t(z * columns + x);
                                      for (uint32_t k = _cellStart[index]; k < _cellStart[index + 1]; ++k)
                                      {
                                          if (_byCell[k] > a)
                                          {
                                              TryPair(a, _byCell[k], spare, out);
                                          }
                                      }
                                  }
                              }
                          }
                      });
    for (size_t chunk = 0; chunk < chunks; ++chunk)
    {
        _pairs.insert(_pairs.end(), _chunkPairs[chunk].begin(), _chunkPairs[chunk].end());
    }
}

void CrowdSeparation::TryPair(uint32_t a, uint32_t b, float spare, std::vector<Pair>& out) const
{
    const Member& first = _members[a];
    const Member& second = _members[b];
    if (first.bottom >= second.top || second.bottom >= first.top ||
        !CollisionFilter::CanCollide(first.filter, second.filter))
    {
        return;
    }
    const glm::vec2 between = second.centre - first.centre;
    const float reach = first.radius + second.radius + spare;
    const float squared = glm::dot(between, between);
    if (squared > reach * reach)
    {
        return;
    }
    const float distance = std::sqrt(squared);
    Pair pair;
    pair.a = a;
    pair.b = b;
    // Two members on the same spot part along x, the same way every time.
    pair.normal = distance > 1e-6f ? between / distance : glm::vec2(1.0f, 0.0f);
    pair.gap = distance - first.radius - second.radius;
    out.push_back(pair);
}

void CrowdSeparation::FindObstacles(btDispatcher& dispatcher)
{
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
    {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const PhysicsBody& a = *PhysicsBody::Of(manifold.getBody0());
        const PhysicsBody& b = *PhysicsBody::Of(manifold.getBody1());
        const int32_t memberA = _memberOfSlot[a.slot];
        const int32_t memberB = _memberOfSlot[b.slot];
        // Only one of them a member, the other solid and not moved by the step's forces.
        const bool aHeld = memberA >= 0 && memberB < 0 && b.motion != MotionType::Dynamic && !b.collider.isTrigger;
        const bool bHeld = memberB >= 0 && memberA < 0 && a.motion != MotionType::Dynamic && !a.collider.isTrigger;
        if (!aHeld && !bHeld)
        {
            continue;
        }
        for (int i = 0; i < manifold.getNumContacts(); ++i)
        {
            const btManifoldPoint& point = manifold.getContactPoint(i);
            // The normal on B points from B towards A.
            const btVector3 away = aHeld ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            const glm::vec2 flat(away.x(), away.z());
            const float length = glm::length(flat);
            if (length < kUprightNormal || point.getDistance() > kReachSpare)
            {
                continue; // a floor or a ceiling, or too far to matter
            }
            Obstacle obstacle;
            obstacle.member = uint32_t(aHeld ? memberA : memberB);
            obstacle.normal = flat / length;
            obstacle.gap = point.getDistance();
            _obstacles.push_back(obstacle);
        }
    }
}

void CrowdSeparation::OrderPairs()
{
    // A sweep takes the pairs one after the other, each starting from the velocities the pairs before it
    // left. What a pair does depends only on the pairs before it that share a member with it, so the pairs
    // may be taken in any order that keeps, for every member, the order of its own pairs: the result is the
    // same to the bit. In the order they are found one member's pairs come in a row, each waiting on the one
    // before; here they are cut into runs (a pair's run comes right after the latest run of either of its
    // members), so that the pairs of a run share no member and the processor works on several at once.
    _lastRun.assign(_members.size(), 0);
    _runOf.resize(_pairs.size());
    uint32_t runs = 0;
    for (size_t i = 0; i < _pairs.size(); ++i)
    {
        const Pair& pair = _pairs[i];
        const uint32_t run = std::max(_lastRun[pair.a], _lastRun[pair.b]) + 1;
        _lastRun[pair.a] = run;
        _lastRun[pair.b] = run;
        _runOf[i] = run;
        runs = std::max(runs, run);
    }
    // The pairs by run, in the order found within a run (a counting sort).
    _runStart.assign(size_t(runs) + 2, 0);
    for (const uint32_t run : _runOf)
    {
        ++_runStart[run + 1];
    }
    for (size_t r = 1; r < _runStart.size(); ++r)
    {
        _runStart[r] += _runStart[r - 1];
    }
    _ordered.resize(_pairs.size());
    for (size_t i = 0; i < _pairs.size(); ++i)
    {
        _ordered[_runStart[_runOf[i]]++] = _pairs[i];
    }
    std::swap(_pairs, _ordered);
}

void CrowdSeparation::SolveVelocities(float dt)
{
    for (Pair& pair : _pairs)
    {
        // Apart, they may close the gap in this step and no more; touching, they may not close in.
        pair.slowest = pair.gap > 0.0f ? -pair.gap / dt : 0.0f;
        pair.inverseMasses = _motions[pair.a].inverseMass + _motions[pair.b].inverseMass;
    }
    for (int iteration = 0; iteration < kVelocityIterations; ++iteration)
    {
        for (Obstacle& obstacle : _obstacles)
        {
            Motion& member = _motions[obstacle.member];
            if (member.inverseMass <= 0.0f)
            {
                continue;
            }
            const float slowest = obstacle.gap > 0.0f ? -obstacle.gap / dt : 0.0f;
            const float closing = glm::dot(member.velocity, obstacle.normal);
            const float total = std::max(0.0f, obstacle.impulse + (slowest - closing) / member.inverseMass);
            member.velocity += obstacle.normal * ((total - obstacle.impulse) * member.inverseMass);
            obstacle.impulse = total;
        }
        for (Pair& pair : _pairs)
        {
            if (pair.inverseMasses <= 0.0f)
            {
                continue;
            }
            Motion& a = _motions[pair.a];
            Motion& b = _motions[pair.b];
            const float closing = glm::dot(b.velocity - a.velocity, pair.normal);
            const float total = std::max(0.0f, pair.impulse + (pair.slowest - closing) / pair.inverseMasses);
            const float change = total - pair.impulse;
            pair.impulse = total;
            a.velocity -= pair.normal * (change * a.inverseMass);
            b.velocity += pair.normal * (change * b.inverseMass);
        }
    }
}

void CrowdSeparation::SolvePushes(float dt)
{
    // Only overlapping pairs are pushed, and the pushes do not change the gaps: those pairs are listed once.
    _overlapping.clear();
    for (uint32_t i = 0; i < _pairs.size(); ++i)
    {
        Pair& pair = _pairs[i];
        const float overlap = -pair.gap - kAllowedOverlap;
        if (overlap > 0.0f)
        {
            pair.wanted = kPushFraction * overlap / dt;
            _overlapping.push_back(i);
        }
    }
    for (int iteration = 0; iteration < kPushIterations; ++iteration)
    {
        for (Obstacle& obstacle : _obstacles)
        {
            Motion& member = _motions[obstacle.member];
            if (member.inverseMass <= 0.0f)
            {
                continue;
            }
            const float into = glm::dot(member.push, obstacle.normal);
            const float total = std::max(0.0f, obstacle.pushImpulse - into / member.inverseMass);
            member.push += obstacle.normal * ((total - obstacle.pushImpulse) * member.inverseMass);
            obstacle.pushImpulse = total;
        }
        for (const uint32_t index : _overlapping)
        {
            Pair& pair = _pairs[index];
            if (pair.inverseMasses <= 0.0f)
            {
                continue;
            }
            Motion& a = _motions[pair.a];
            Motion& b = _motions[pair.b];
            const float parting = glm::dot(b.push - a.push, pair.normal);
            const float total = std::max(0.0f, pair.pushImpulse + (pair.wanted - parting) / pair.inverseMasses);
            const float change = total - pair.pushImpulse;
            pair.pushImpulse = total;
            a.push -= pair.normal * (change * a.inverseMass);
            b.push += pair.normal * (change * b.inverseMass);
        }
    }
}

} // namespace Engine
