#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace UI
{

// The panel of a won level. For now it only notes that it was asked to open; its delay, texts, payment and
// hero offer arrive with the end panels.
class WinPanel final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(WinPanel);

    // Called by UIManager::ShowWin.
    void Show() { _showRequested = true; }
    bool showRequested() const { return _showRequested; }

private:
    bool _showRequested = false;
};

} // namespace UI
