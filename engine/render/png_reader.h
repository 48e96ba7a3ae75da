// Reads PNG files into RGBA pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ink {

// The widest and tallest picture read, checked from the header before any pixel is
// decoded: the game's own pictures are at most 1280 pixels a side, and a header that
// claims 30000 x 30000 would ask for gigabytes.
constexpr int kMaxPngSide = 4096;

// Fills `rgba` with width * height * 4 bytes, rows top to bottom, whatever the file's
// own pixel format. False, with the reason in `error`, when the file is missing, is not
// a regular file (never read through a link), is larger than kMaxPngSide a side or is
// not a PNG picture.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace ink
