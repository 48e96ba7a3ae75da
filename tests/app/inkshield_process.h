// Runs the built `inkshield` executable (beside the test in the build folder) as a
// player's or a tester's shell would, in a scratch folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "support/CommandRun.h"
#include "support/TempFolder.h"

inline std::string InkshieldBinary() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "inkshield").string();
}

// `inkshield ARGS`, stderr dropped.
inline CommandRun RunInkshield(const std::string& args) { return RunCommand(InkshieldBinary() + " " + args + " 2>/dev/null"); }

// The last line of a run's output, as JSON.
inline nlohmann::json LastJsonLine(const std::string& out) {
  const auto end = out.find_last_of('\n', out.size() < 2 ? 0 : out.size() - 2);
  return nlohmann::json::parse(out.substr(end == std::string::npos ? 0 : end + 1));
}

class InkshieldProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(InkshieldBinary())) GTEST_SKIP() << "inkshield is not built";
    scratch.emplace(std::string("ink_process_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    dir = scratch->path();
  }
  void TearDown() override { scratch.reset(); }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream((dir / name).string()) << text;
    return (dir / name).string();
  }
  std::optional<TempFolder> scratch;
  std::filesystem::path dir;
};
