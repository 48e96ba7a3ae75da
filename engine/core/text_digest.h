// A short fingerprint of a text: 16 hexadecimal digits of its 64-bit FNV-1a hash, the
// same on every run and every machine, for naming cached files after what they hold.
// Not a cryptographic hash: two texts may share a digest, so never trust one for safety.
#pragma once

#include <string>

namespace ink {

std::string TextDigest(const std::string& text);

}  // namespace ink
