/*
 * Checks the buffer against the stated size, makes the parent folder, then has libpng's simplified
 * API write the file.
 */
#include "engine/render/png_writer.h"

#include <png.h>

#include <filesystem>
#include <system_error>

namespace ink {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
  // The sign tests come first, so the casts to size_t never see a negative number. A 2 x 3 picture
  // must bring exactly 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "picture size " + std::to_string(width) + " x " + std::to_string(height) + " does not match its " +
            std::to_string(rgba.size()) + " bytes";
    return false;
  }
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent, and creating an empty path would be reported as an error.
  if (!parent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) {
      error = parent.string() + ": " + ec.message();
      return false;
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), width * 4, nullptr)) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace ink
