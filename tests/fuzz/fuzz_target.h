// Fuzz targets: each feeds arbitrary bytes through one of the game's readers the way a
// file on disk would reach it. libFuzzer drives them (tools/fuzz TARGET SECONDS); the
// normal suite replays every file under tests/fuzz/regressions/TARGET/ through the same
// entry point, so a crash once found stays found.
//
//   INK_FUZZ_TARGET(trace) { ...use data, size... }   // in tests/fuzz/targets/trace.cpp
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
  std::string name;
  Entry run;
};

// Every target linked into this program, in registration order.
std::vector<Target>& Targets();

struct Registration {
  Registration(const char* name, Entry run) { Targets().push_back({name, run}); }
};

// What every target needs once per process: no display or sound device, the in-memory
// store, a quiet log and a scratch data folder of the process's own.
void PrepareProcess();

// The process's scratch data folder (made by PrepareProcess).
const std::string& ScratchDir();

// Writes the input as the file `name` in the scratch folder; answers its path.
std::string WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size);

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz

#define INK_FUZZ_TARGET(name)                                              \
  static void FuzzTarget_##name(const std::uint8_t* data, std::size_t size); \
  static const ::fuzz::Registration fuzzRegistration_##name(#name, FuzzTarget_##name); \
  static void FuzzTarget_##name([[maybe_unused]] const std::uint8_t* data, [[maybe_unused]] std::size_t size)
