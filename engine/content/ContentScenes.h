#pragma once

namespace Engine
{

class TemplateLibrary;

// Registers every scene file content/scenes/<N>.json with the SceneManager under build index N, so that
// LoadScene(N) (or LoadSceneAsync) builds it: the old scene goes, the document is loaded through `library`
// (validated on first use) and its objects are created in the new scene, where they wake together. The
// scene's name is its root object's name. An index that is already registered (a scene built in code)
// keeps its first registration; the SceneManager logs the clash. A scene document with errors is logged
// and leaves the new scene empty. Files not named after a number are skipped with an error. Returns the
// number of scenes registered. The library must outlive the registrations (SceneManager::Reset drops them).
int RegisterContentScenes(TemplateLibrary& library);

} // namespace Engine
