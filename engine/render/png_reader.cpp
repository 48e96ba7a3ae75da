/*
 * Reads a whole file into memory and decodes it with libpng's simplified API, in two stages:
 * header first, then pixels. The caller's width, height and rgba are set only after everything has
 * succeeded.
 */
#include "engine/render/png_reader.h"

#include <png.h>

#include "engine/core/file_access.h"

namespace ink {

bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string& error) {
  std::string bytes, why;
  const FileAccess::ReadResult read = FileAccess::Read(path, bytes, why, FileAccess::Links::Refuse);
  if (read != FileAccess::ReadResult::Ok) {
    error = path + ": " + (read == FileAccess::ReadResult::Absent ? "no such file" : why);
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  // Must come before the buffer is allocated; it caps that buffer at 4096 x 4096 x 4 bytes, 64
  // MiB.
  if (image.width > kMaxPngSide || image.height > kMaxPngSide) {
    error = path + ": " + std::to_string(image.width) + " x " + std::to_string(image.height) +
            " pixels, more than " + std::to_string(kMaxPngSide) + " a side";
    png_image_free(&image);
    return false;
  }
  // Asks libpng to convert to four 8-bit channels. PNG_IMAGE_SIZE depends on this, so it is set
  // first.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without gaps, top row first.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  rgba = std::move(pixels);
  return true;
}

}  // namespace ink
