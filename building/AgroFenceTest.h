#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

// A debug switch for trying the agro fences without buying them: Up buys them, Up2 lengthens their zone. Its
// operations may be bound to debug buttons; nothing in the game calls them.
class AgroFenceTest final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(AgroFenceTest);

    void Up();
    void Up2();
};
