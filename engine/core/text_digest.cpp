/*
 * Folds a text byte by byte into 64 bits and prints them as hexadecimal, zero-padded to 16 digits.
 */
#include "engine/core/text_digest.h"

#include <cstdint>
#include <cstdio>

namespace ink {

std::string TextDigest(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

}  // namespace ink
