#pragma once

namespace Engine::Detail
{

// Marks a stretch of engine code that runs user code (a frame phase, a wake, a destroy's callbacks). While
// any scope is open, destroys and scene loads are queued; when the outermost scope closes they are applied,
// destroys first. Every engine entry point that calls user code opens one before touching the objects and
// touches nothing after it closes, because the flush may free them.
class WalkScope
{
public:
    WalkScope() { ++_depth; }
    ~WalkScope();
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

    static bool IsOpen() { return _depth > 0; }

private:
    static inline int _depth = 0;
};

// Applies the queued destroys and scene loads until none are left (SceneManager.cpp). Calls made while a
// flush is already running return at once; the running flush picks up what they would have applied.
void FlushDeferred();

} // namespace Engine::Detail
