/*
 * Turns a level source into a template. A campaign level is loaded by its name through Resources,
 * while a level file is read as text first and then parsed under its file name. Failures come back
 * as null or false with the reason in `error`.
 */
#include "flow/LevelTemplate.h"

#include "engine/core/resources.h"

bool ReadLevelText(const LevelSource& source, std::string& text, std::string& error) {
  const std::string path = source.IsFile() ? source.file : ink::Resources::FilePath(source.Name());
  std::string why;
  if (ink::Resources::ReadFile(path, text, &why)) return true;
  // The path goes in front of the reader's reason, so the message tells which file failed.
  error = path + ": " + why;
  return false;
}

const ink::GameObject* LoadLevelTemplateText(const std::string& text, const std::string& name, std::string& error) {
  const ink::GameObject* level = ink::Resources::LoadFromText(text, name);
  if (!level) error = ink::Resources::LastError();
  return level;
}

const ink::GameObject* LoadLevelTemplate(const LevelSource& source, std::string& error) {
  if (!source.IsFile()) {
    const ink::GameObject* level = ink::Resources::Load(source.Name());
    if (!level) error = ink::Resources::LastError();
    return level;
  }
  std::string text;
  if (!ReadLevelText(source, text, error)) return nullptr;
  return LoadLevelTemplateText(text, source.file, error);
}
