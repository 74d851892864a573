#include "engine/content/StagingArea.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine
{

namespace
{

// Lives for the whole run: a destroy queued during a walk may reach its objects after the area is gone.
Scene& StagingScene()
{
    static Scene scene(-1, "Staging");
    return scene;
}

} // namespace

StagingArea::StagingArea() : _holder(StagingScene().CreateGameObject("Staging"))
{
    // Inactive before anything is added below it, so nothing built here wakes.
    _holder->SetActive(false);
}

StagingArea::~StagingArea()
{
    Destroy(_holder);
}

Scene& StagingArea::scene() const
{
    return StagingScene();
}

Transform& StagingArea::holder() const
{
    return _holder->transform();
}

} // namespace Engine
