#pragma once

#include "building/BaseBonus.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"

namespace UI
{

// The nuke button: its reward drops a nuke (`_nukeDrop`, a NukeDrop template, with its own rotation) over one
// of the level's landing points, chosen uniformly. A level without landing points logs it and drops nothing.
class NukeBonus final : public BaseBonus
{
public:
    OUTPOST_DERIVED_FIELDS(NukeBonus, BaseBonus, OUTPOST_FIELD(_nukeDrop, Engine::NotNull()));

    void OnRvWatched() override;

private:
    Engine::TemplateRef _nukeDrop;
};

} // namespace UI
