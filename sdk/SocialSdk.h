#pragma once

#include <functional>

namespace Sdk
{

// The social-network SDK: started once; the completion callback runs when it has finished starting.
class SocialSdk
{
public:
    virtual ~SocialSdk() = default;

    virtual void Start(std::function<void()> onStarted) = 0;
    virtual bool IsStarted() const = 0;

    // Advances the SDK by one frame of real time.
    virtual void Tick(float unscaledDeltaSeconds) = 0;
};

} // namespace Sdk
