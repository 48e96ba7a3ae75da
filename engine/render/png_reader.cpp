/*
 * Decodes a PNG with libpng's simplified API, first the header and then the pixels, and sets the
 * picture outputs only on success.
 */
#include "engine/render/png_reader.h"

#include <png.h>

namespace ink {

bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  // Set between the two calls: libpng then converts to RGBA while reading, and PNG_IMAGE_SIZE
  // below depends on it, giving 24 bytes for 2 x 3.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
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
