// A fresh data folder for one test, made the platform's data folder while it lives, and
// small readers of what the local back ends leave there.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/platform/data_path.h"
#include "engine/platform/settings.h"
#include "support/TempFolder.h"

class TempDataDir {
 public:
  TempDataDir() {
    ink::Platform::SetDataPath(path_.string());
    ink::Platform::Settings::Reload();
  }

  std::string str() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::trunc) << text;
    if (name == "settings.json") ink::Platform::Settings::Reload();
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // One JSON value per line of `name`; empty when the file is absent.
  std::vector<ink::Json> Lines(const std::string& name) const {
    std::vector<ink::Json> out;
    std::ifstream in(path_ / name);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(ink::Json::parse(line));
    return out;
  }
  // The "name" of every line of `name`, in order.
  std::vector<std::string> Names(const std::string& name) const {
    std::vector<std::string> out;
    for (auto& j : Lines(name)) out.push_back(j.value("name", std::string()));
    return out;
  }

 private:
  TempFolder folder_{"ink_services"};
  const std::filesystem::path path_ = folder_.path();
};

// Runs frames until `done` holds, at most `maxFrames`. False when it never held. Counted
// in frames, never in wall-clock time: the back ends' workers have posted their results
// by the time their calls return, so a busy machine must not change the answer.
inline bool FramesUntil(ink::Engine& engine, const std::function<bool()>& done, int maxFrames = 600) {
  for (int i = 0; i < maxFrames && !done(); ++i) engine.Frame();
  return done();
}
