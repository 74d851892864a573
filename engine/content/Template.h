#pragma once

#include "engine/content/Json.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine
{

// A hierarchy of scene objects as content describes it: a template (templates/<path>.json) or a scene
// (scenes/<N>.json); both have the same form. TemplateLibrary loads and validates it once and owns it;
// every Instantiate builds fresh objects from it.
//
// A document is one root object. An object is a JSON object with these keys, all but "name" optional:
//   "name"       a non-empty string; children are found by name ("#Canvas/Fill", see ObjectReference.h)
//   "active"     true (default) or false
//   "position"   [x, y, z], relative to the parent (default [0, 0, 0])
//   "rotation"   Euler angles in degrees [x, y, z], relative to the parent (default [0, 0, 0]); applied
//                about z first, then x, then y, so [0, 90, 0] turns +Z (forward) to +X
//   "scale"      [x, y, z] (default [1, 1, 1])
//   "components" an array of blocks {"type": "<registered class name>", <the class's field keys>...}
//   "children"   an array of objects
// Any other key, an unregistered type and an unknown field key are errors.
class Template
{
public:
    Template(std::string file, std::string path, Json document)
        : _file(std::move(file)), _path(std::move(path)), _document(std::move(document))
    {
    }

    // How messages name the file: "templates/enemies/zombie.json", "scenes/1.json".
    const std::string& File() const { return _file; }
    // The path a TemplateRef names ("enemies/zombie"); for a scene, its index ("1").
    const std::string& Path() const { return _path; }
    // The root object's JSON.
    const Json& Root() const { return _document; }

    // The paths of the templates its fields refer to ("enemies/zombie"), each once, as its validation found
    // them; empty until the library has validated it.
    const std::vector<std::string>& References() const { return _references; }
    void SetReferences(std::vector<std::string> references) { _references = std::move(references); }

private:
    std::string _file;
    std::string _path;
    Json _document;
    std::vector<std::string> _references;
};

} // namespace Engine
