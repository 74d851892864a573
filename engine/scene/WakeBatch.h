#pragma once

#include "engine/scene/BehaviourRunner.h"

namespace Engine
{

// Holds back Awake and OnEnable of every behaviour added while it lives; when it ends (the outermost one, when
// batches nest) the held behaviours are woken one by one in execution order. Build a set of objects inside
// one when their fields must be filled in before they wake: a scene's builder always runs inside one, and a
// template instantiation should too.
class WakeBatch
{
public:
    WakeBatch() { Detail::BehaviourRunner::Instance().BeginBatch(); }
    ~WakeBatch() { Detail::BehaviourRunner::Instance().EndBatch(); }
    WakeBatch(const WakeBatch&) = delete;
    WakeBatch& operator=(const WakeBatch&) = delete;
};

} // namespace Engine
