/*
 * Encodes an RGBA picture to PNG in memory with libpng, then hands the finished bytes to
 * FileAccess::Replace, so a failed encoding never touches the file.
 */
#include "engine/render/png_writer.h"

#include <png.h>

#include "engine/core/file_access.h"

namespace ink {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
  // Widened before multiplying, so large sides don't overflow int. A 2 x 3 picture needs exactly
  // 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "picture size " + std::to_string(width) + " x " + std::to_string(height) + " does not match its " +
            std::to_string(rgba.size()) + " bytes";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  std::string bytes;
  // Two passes: the first only finds the size, the second writes into the string resized to it.
  // The && skips the second if the first fails.
  const bool encoded = png_image_write_get_memory_size(image, size, 0, rgba.data(), width * 4, nullptr) &&
                       (bytes.resize(size), png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(),
                                                                      width * 4, nullptr));
  if (!encoded) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  // The write stores the number of bytes it used in size; the string is set to that length.
  bytes.resize(size);
  std::string why;
  if (FileAccess::Replace(path, bytes, why)) return true;
  error = path + ": " + why;
  return false;
}

}  // namespace ink
