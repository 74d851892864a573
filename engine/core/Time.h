#pragma once

namespace Engine
{

// The frame clock. Only the frame loop (or a test driving frames) advances it; nothing else reads the
// wall clock. Game time follows the time scale, unscaled time does not.
class Time
{
public:
    // Starts a frame of `unscaledDeltaSeconds` real seconds: scaled delta = real delta × time scale.
    static void BeginFrame(float unscaledDeltaSeconds);

    static float deltaTime() { return _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float timeScale() { return _timeScale; }
    // A negative scale makes no sense for a clock; it is clamped to 0.
    static void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

    // Game seconds since start-up (scaled) and real seconds since start-up (unscaled).
    static double time() { return _time; }
    static double unscaledTime() { return _unscaledTime; }
    static int frameCount() { return _frameCount; }

    // Seconds of one physics step.
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds) { _fixedDeltaTime = seconds; }

    // Back to the start-up state (the Engine::Runtime when it starts and ends).
    static void Reset();

private:
    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline float _timeScale = 1.0f;
    static inline float _fixedDeltaTime = 1.0f / 50.0f;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline int _frameCount = 0;
};

} // namespace Engine
