// Every input once known to crash (found by the fuzzers or reported), replayed through
// the same entry point; and every target fed the small inputs that reach its early
// exits, so each one keeps working.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz_target.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Feed(const fuzz::Target& t, const std::string& bytes) {
  t.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(FuzzRegressions, EveryFoundInputRunsCleanThroughItsTarget) {
  fuzz::PrepareProcess();
  ASSERT_FALSE(fuzz::Targets().empty());
  for (const fuzz::Target& t : fuzz::Targets()) {
    SCOPED_TRACE(t.name);
    for (const char* small : {"", "{}", "[]", "null", "{\"", "\xff\xfe"}) Feed(t, small);
    const fs::path dir = fs::path(INK_FUZZ_REGRESSIONS_DIR) / t.name;
    if (!fs::is_directory(dir)) continue;
    for (const auto& file : fs::directory_iterator(dir)) {
      SCOPED_TRACE(file.path().filename().string());
      Feed(t, ReadAll(file.path()));
    }
  }
}

}  // namespace
