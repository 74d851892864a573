#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace Engine
{

// The parts a frame's time is told apart by when it is measured.
enum class FramePart
{
    Physics,          // building the physics world from the entities, stepping it, events and write-back
    Behaviours,       // the scene objects' callbacks, tasks and tweens (animation and pose excepted)
    AnimationAndPose, // clip clocks, animators and the procedural poses of the character models
    Transforms,       // world matrices of the entities, and the scene objects that follow them
    GameSystems,      // every other system of the world
};

inline constexpr size_t kFramePartCount = 5;

// Where the frame's time goes, for the benchmarks: code marks its parts with Scope, and while the profile
// is enabled each part adds up the time spent inside it, nested parts excluded (a pose run from a
// behaviour is charged to the pose, not to the behaviour). Time outside every scope is charged to no part.
// Off by default, when a Scope costs one test of a flag. Main thread only.
class FrameProfile
{
public:
    static void SetEnabled(bool enabled);
    static bool Enabled() { return _enabled; }
    // Sets every part back to zero.
    static void Reset();
    static double Seconds(FramePart part) { return _seconds[static_cast<size_t>(part)]; }
    static std::string_view Name(FramePart part);

    // Charges the time until it ends to `part` (the time of the scopes opened inside it to theirs).
    class Scope
    {
    public:
        explicit Scope(FramePart part);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool _open = false;
    };

private:
    static void Enter(FramePart part);
    static void Leave();

    static inline bool _enabled = false;
    static inline std::array<double, kFramePartCount> _seconds{};
};

inline FrameProfile::Scope::Scope(FramePart part)
{
    if (FrameProfile::_enabled)
    {
        _open = true;
        FrameProfile::Enter(part);
    }
}

inline FrameProfile::Scope::~Scope()
{
    if (_open)
    {
        FrameProfile::Leave();
    }
}

} // namespace Engine
