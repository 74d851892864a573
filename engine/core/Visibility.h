#pragma once

namespace Engine
{

class Transform;

// Whether an object's look can be seen this frame, for work that only changes how things look (a character's
// pose, a bar turned to face the camera): where nobody can see the object, such work is left out. The test is
// installed by whoever knows the cameras; the game without a window installs one that sees nothing. Without
// one, everything counts as seen.
class Visibility
{
public:
    using Test = bool (*)(const Transform& object);

    static void SetTest(Test test) { _test = test; }
    static bool Seen(const Transform& object) { return _test == nullptr || _test(object); }

private:
    static inline Test _test = nullptr;
};

} // namespace Engine
