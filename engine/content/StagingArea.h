#pragma once

namespace Engine
{

class GameObject;
class Scene;
class Transform;

// A place to build scene objects that must never wake: an inactive holder object in a scene of its own,
// which no frame phase, object search or scene load sees. Used to validate a template by building it,
// and to convert a template into an entity template. The holder and everything built under it are
// destroyed with the area: at once, or when the walk that is running ends. Nothing under it ever woke,
// so no callback of theirs runs.
class StagingArea
{
public:
    StagingArea();
    ~StagingArea();
    StagingArea(const StagingArea&) = delete;
    StagingArea& operator=(const StagingArea&) = delete;

    Scene& scene() const;
    // Build under this; it stays inactive for the area's whole life.
    Transform& holder() const;

private:
    GameObject* _holder;
};

} // namespace Engine
