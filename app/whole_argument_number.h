// Numbers given on the command line: the whole argument must be the number, so "12x"
// or "" is refused rather than read as 12 or 0.
#pragma once

#include <charconv>
#include <string>

namespace app {

template <typename Number>
bool ParseWholeArgument(const std::string& text, Number& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace app
