// Whatever bytes lie in a PNG the game reads (a level preview in the data folder): read
// with the side cap checked before decoding.
#include <cstdint>
#include <vector>

#include "engine/render/png_reader.h"
#include "fuzz_target.h"

INK_FUZZ_TARGET(png) {
  const std::string path = fuzz::WriteScratch("preview.png", data, size);
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  std::string error;
  ink::ReadPng(path, width, height, rgba, error);
}
