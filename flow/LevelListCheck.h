#pragma once

#include "engine/content/TemplateLibrary.h"
#include "flow/LevelListSO.h"

#include <string>
#include <vector>

namespace Scriptables
{

// What no single file can tell about a level list: each level's layout against its own wave plan, and the
// parts of a layout that only make sense together. A level whose store review waits for a subwave past the
// plan's last one never asks for it, and a level whose car shop has a route of fewer than two points sells a
// car that never comes, so such a list is refused when the content loads. Each error names the list's file and entry,
// the layout and the plan. Run once every asset and template has loaded (an entry whose files did not load is left to
// their errors).
std::vector<std::string> CheckLevelList(const LevelListSO& list, Engine::TemplateLibrary& templates);

} // namespace Scriptables
