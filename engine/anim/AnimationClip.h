#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"

#include <string>

namespace Engine
{

// An animation clip as settings refer to it ("asset:clips/zombie_jump"): the name the animation player
// plays it by, its length and whether it loops. Gameplay reads the length (a jump lasts as long as its
// clip), so a clip without a positive length is refused at load.
class AnimationClip : public Asset
{
public:
    std::string clipName;
    float length = 0.0f; // seconds
    bool loop = false;

    OUTPOST_FIELDS(AnimationClip, OUTPOST_FIELD(clipName, NonEmpty()), OUTPOST_FIELD(length, Above(0)),
                   OUTPOST_FIELD(loop));
};

} // namespace Engine
