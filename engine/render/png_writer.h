// Writes RGBA pictures as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ink {

// `rgba` holds width * height * 4 bytes, rows top to bottom. Creates missing parent
// folders; the file is replaced through a temporary one (FileAccess::Replace), never
// written through a link. False, with the reason in `error`, when nothing could be
// written (a name holding a NUL is refused).
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace ink
