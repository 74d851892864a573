#include "engine/scene/Behaviour.h"

#include "engine/scene/BehaviourRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WalkScope.h"

namespace Engine
{

Transform& Behaviour::transform() const
{
    return _gameObject->transform();
}

void Behaviour::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
    {
        return;
    }
    _enabled = enabled;
    if (_gameObject == nullptr)
    {
        return;
    }
    Detail::WalkScope scope;
    Detail::BehaviourRunner::Instance().Refresh(*this);
}

void Behaviour::FixedUpdate()
{
    _inherited |= Detail::PhaseBit(Detail::Phase::FixedUpdate);
}

void Behaviour::Update()
{
    _inherited |= Detail::PhaseBit(Detail::Phase::Update);
}

void Behaviour::LateUpdate()
{
    _inherited |= Detail::PhaseBit(Detail::Phase::LateUpdate);
}

void Behaviour::SetFixedUpdateWanted(bool wanted)
{
    SetPhaseWanted(Detail::PhaseBit(Detail::Phase::FixedUpdate), wanted);
}

void Behaviour::SetUpdateWanted(bool wanted)
{
    SetPhaseWanted(Detail::PhaseBit(Detail::Phase::Update), wanted);
}

void Behaviour::SetLateUpdateWanted(bool wanted)
{
    SetPhaseWanted(Detail::PhaseBit(Detail::Phase::LateUpdate), wanted);
}

bool Behaviour::lateUpdateWanted() const
{
    return (_unwanted & Detail::PhaseBit(Detail::Phase::LateUpdate)) == 0;
}

void Behaviour::SetPhaseWanted(uint8_t phaseBit, bool wanted)
{
    if (wanted)
    {
        _unwanted &= uint8_t(~phaseBit);
    }
    else
    {
        _unwanted |= phaseBit;
    }
    // Turned off, it is dropped by the phase's next walk; turned on, it joins now (one that is not enabled
    // joins when it is).
    if (wanted && _enabledState && _gameObject != nullptr)
    {
        Detail::BehaviourRunner::Instance().Join(*this);
    }
}

TaskHandle Behaviour::StartTask(std::string name, Task<> task)
{
    // The task's first step runs now and may destroy things; those wait until it has suspended.
    Detail::WalkScope scope;
    return TaskScheduler::Main().Start(std::move(name), std::move(task), DestroyCancellationToken());
}

} // namespace Engine
