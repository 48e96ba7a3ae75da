// Writes RGBA pictures as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ink {

// `rgba` holds width * height * 4 bytes, rows top to bottom. Creates missing parent
// folders. False, with the reason in `error`, when nothing could be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace ink
