/*
 * Keeps one shared list of layer names, read on first use from the project settings and kept until
 * the assets root changes or Reload marks it stale. Names and IndexOf both go through Current, so
 * no set-up call is needed before them. The state has no lock, so calls must come from one thread
 * at a time.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace ink::SortingLayers {
namespace {

const std::vector<std::string> kBuiltIn = {"Default", "UI"};

struct State {
  std::string root;  // the assets root the list was read from
  bool loaded = false;
  std::vector<std::string> names;
  std::set<std::string> warned;
};

State& S() {
  static State s;
  return s;
}

std::vector<std::string> ReadNames() {
  const nlohmann::json& j = Resources::ProjectSettings();
  if (!j.contains("sortingLayers") || !j["sortingLayers"].is_array()) {
    Log::Warning("project.json: no \"sortingLayers\" list; sorting layers are \"Default\" and \"UI\"");
    return kBuiltIn;
  }
  // A list of "UI", "Back", "Back" comes out as "Default", "Back", "UI": non-strings and repeats
  // are dropped.
  std::vector<std::string> names;
  for (const auto& e : j["sortingLayers"])
    if (e.is_string() && std::find(names.begin(), names.end(), e.get<std::string>()) == names.end())
      names.push_back(e.get<std::string>());
  // "Default" must exist for unknown names to fall back on, and "UI" always draws last.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  names.erase(std::remove(names.begin(), names.end(), "UI"), names.end());
  names.push_back("UI");
  return names;
}

// Warnings are forgotten along with the old list, so an unknown name is reported once per list
// read.
State& Current() {
  State& s = S();
  std::string root = Resources::AssetsRoot();
  if (!s.loaded || s.root != root) {
    s.root = root;
    s.names = ReadNames();
    s.warned.clear();
    s.loaded = true;
  }
  return s;
}

}  // namespace

const std::vector<std::string>& Names() { return Current().names; }

int IndexOf(const std::string& name) {
  State& s = Current();
  auto it = std::find(s.names.begin(), s.names.end(), name);
  if (it != s.names.end()) return static_cast<int>(it - s.names.begin());
  if (s.warned.insert(name).second) Log::Warning("Unknown sorting layer \"" + name + "\"; drawn as \"Default\"");
  return static_cast<int>(std::find(s.names.begin(), s.names.end(), "Default") - s.names.begin());
}

// Reading waits for the next lookup, which refills the same vector that earlier Names references
// point to.
void Reload() { S().loaded = false; }

}  // namespace ink::SortingLayers
