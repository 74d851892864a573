#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

// The radar of the in-game screen, as far as the screen hub needs it: it hides itself when it wakes unless
// the remote switch (SaveFile::radar) is on, and the hub shows and hides it with the in-game screen only
// while the switch is on. Its face, the hero's marker and the corner markers come with the radar itself.
class Radar final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(Radar);

protected:
    void Awake() override;
};
