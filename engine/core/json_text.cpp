#include "engine/core/json_text.h"

#include "engine/core/core_settings.h"

namespace ink {
namespace {

// The deepest nesting of arrays and objects in `text`, counting no bracket inside a
// string; stops early once past `limit`.
int NestingDepth(const std::string& text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char ch : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (ch == '\\') escaped = true;
      else if (ch == '"') inString = false;
      continue;
    }
    if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > deepest && (deepest = depth) > limit) break;
    } else if ((ch == ']' || ch == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

bool ParseJson(const std::string& text, nlohmann::json& out, std::string& error) {
  if (IsBlank(text)) {
    error = "is empty";
    return false;
  }
  if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
    error = "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  try {
    out = nlohmann::json::parse(text);
    return true;
  } catch (const nlohmann::json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." loses its tag.
    std::string what = e.what();
    const std::string lead = "parse error at ";
    const size_t at = what.find(lead);
    error = "is not valid JSON (" + (at == std::string::npos ? what : what.substr(at + lead.size())) + ")";
    return false;
  }
}

}  // namespace ink
