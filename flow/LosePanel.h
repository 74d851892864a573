#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace UI
{

// The panel of a lost level. For now it only notes that it was asked to open; its payment and restart
// arrive with the end panels.
class LosePanel final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(LosePanel);

    // Called by UIManager::ShowLose.
    void Show() { _showRequested = true; }
    bool showRequested() const { return _showRequested; }

private:
    bool _showRequested = false;
};

} // namespace UI
