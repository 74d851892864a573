#pragma once

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Ref.h"

// The navigation agent of a walking character (engineer, soldier, ally) and when it last re-planned. The
// character's scene object owns the agent; the entity only names it, so a destroyed object leaves an empty
// handle behind.
struct AgentData
{
    Engine::Ref<Engine::NavMeshAgent> agent;
    double lastUpdate = 0.0; // world time in seconds of the last re-plan
};
