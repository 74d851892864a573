#pragma once

#include "engine/scene/Ref.h"

#include <vector>

namespace Engine
{

class Behaviour;
class GameObject;

namespace Detail
{

// Carries out Destroy: at once from plain code, queued while a WalkScope is open, or after a delay of game
// time. The destruction sequence itself (OnDisable for all, OnDestroy for all, Refs emptied, memory freed) is
// written once, in DestroyNow.
class DestroyQueue
{
public:
    static DestroyQueue& Instance();

    void Request(GameObject& object);
    void Request(Behaviour& behaviour);
    void RequestLater(GameObject& object, float delaySeconds);
    void RequestLater(Behaviour& behaviour, float delaySeconds);

    // Turns the delayed requests whose game time has come into ordinary requests (update phase).
    void RequestDue();

    bool HasQueued() const { return !_queued.empty(); }
    // Applies the queued requests in the order they were made, including any made meanwhile.
    void ApplyQueued();

    // Destroys these objects and their hierarchies together; objects already on their way are skipped.
    void DestroyNow(const std::vector<GameObject*>& roots);
    void DestroyNow(Behaviour& behaviour);

    // Forgets every request (tests).
    void Clear();

private:
    struct Target
    {
        Ref<GameObject> object;
        Ref<Behaviour> behaviour;
    };
    struct Delayed
    {
        Target target;
        double due;
    };

    void EnqueueDelayed(Target target, float delaySeconds);
    void Apply(const Target& target);

    std::vector<Target> _queued;
    std::vector<Delayed> _delayed;
};

} // namespace Detail

} // namespace Engine
