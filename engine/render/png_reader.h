// Reads PNG files into RGBA pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ink {

// Fills `rgba` with width * height * 4 bytes, rows top to bottom, whatever the file's
// own pixel format. False, with the reason in `error`, when the file is missing or is
// not a PNG picture.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace ink
