#pragma once

#include "sdk/SocialSdk.h"

namespace Sdk
{

// The social-network SDK on the desktop: it finishes starting on the next frame.
class DesktopSocialSdk final : public SocialSdk
{
public:
    void Start(std::function<void()> onStarted) override;
    bool IsStarted() const override { return _started; }
    void Tick(float unscaledDeltaSeconds) override;

private:
    bool _starting = false;
    bool _started = false;
    std::function<void()> _onStarted;
};

} // namespace Sdk
