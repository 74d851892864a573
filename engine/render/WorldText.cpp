/*
 * Keeps the list of enabled world texts current: enabling adds a text, disabling removes it, and
 * drawing code reads it.
 */
#include "engine/render/WorldText.h"

#include "engine/render/ActiveList.h"

namespace Engine
{

const std::vector<WorldText*>& WorldText::ActiveTexts()
{
    return Detail::ActiveList<WorldText>::Items();
}

void WorldText::OnEnable()
{
    Detail::ActiveList<WorldText>::Add(this);
}

void WorldText::OnDisable()
{
    Detail::ActiveList<WorldText>::Remove(this);
}

} // namespace Engine
