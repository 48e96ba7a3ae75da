// Packaged resources by path: "Levels/Level-7" is assets/levels/Level-7.json (folder
// names lower-cased, the file name kept). Templates load into dormant object trees,
// kept for the engine's life; Instantiate copies them.
//
// Template format (one object):
//   {"name": "Hive", "tag": "Untagged", "layer": "Default", "active": true,
//    "position": [x, y] | [x, y, z], "rotation": degrees, "scale": s | [x, y] | [x, y, z],
//    "components": [{"type": "BeeSpawnerController", "enabled": true, "<field>": value}],
//    "children": [ ... ]}
// An entry {"template": "Prefabs/Dog", ...} copies another template and applies the
// keys given: name, tag, layer, active, pose; "components" entries override the fields
// of the copy's root component of that type (or add one); "children" are appended.
// References inside a template are paths from its root ("Tip", "Hive/Spawn", "." for
// the root itself); {"template": "Prefabs/Bee"} refers to another template's root.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/component_type.h"

namespace ink::Resources {

// Root folder of the packaged assets (INKSHIELD_ASSETS, else the build's source tree).
std::string AssetsRoot();
void SetAssetsRoot(const std::string& dir);
// "Levels/Level-7" -> "<root>/levels/Level-7.json"; any other extension may be given.
std::string FilePath(const std::string& resourcePath, const std::string& extension = ".json");

// The dormant root of the template, or null after one error line naming file and field.
GameObject* Load(const std::string& resourcePath);
// Parses template JSON text as if it were the file `name` (tests and tools).
GameObject* LoadFromText(const std::string& text, const std::string& name);
// The message of the last failed Load.
const std::string& LastError();

// assets/project.json (named layers, sorting layers, collision switches), read once
// per assets root; an empty object, after one warning, when it is missing or broken.
const Json& ProjectSettings();

// Reads and parses the JSON file of the asset at `resourcePath` into `out` and its file
// name into `file`; false after one error line naming the file and the asset ("sprite
// \"Art/Dog\"" for `kind` "sprite") when it cannot be read or is not valid JSON.
bool ReadJsonAsset(const std::string& resourcePath, const char* kind, Json& out, std::string& file);

// Reads a whole file; false when it cannot be read or is larger than kMaxFileBytes,
// with `why` (when given) saying which ("cannot be read", "is larger than 16 MiB").
bool ReadFile(const std::string& path, std::string& out, std::string* why = nullptr);

}  // namespace ink::Resources
