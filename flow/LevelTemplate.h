// The dormant template of a level, campaign or file. A file is read afresh each time, so
// a level saved a moment ago plays as saved; a file that is not a valid template gives
// the template loader's message, which names the file and the field.
#pragma once

#include <string>

#include "vocabulary/LevelSource.h"

namespace ink {
class GameObject;
}

// The template, or null with `error` set.
const ink::GameObject* LoadLevelTemplate(const LevelSource& source, std::string& error);
// The same from the template's text, as if it were read from `source`'s file (a level
// being edited plays without being saved).
const ink::GameObject* LoadLevelTemplateText(const std::string& text, const std::string& name, std::string& error);
// The template's text: its file's, or the campaign level's packaged file; false with `error`.
bool ReadLevelText(const LevelSource& source, std::string& text, std::string& error);
