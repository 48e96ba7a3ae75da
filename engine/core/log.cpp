#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace ink {
namespace {
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}
bool g_quiet = false;

void Print(LogLevel level, std::string_view text) {
  const char* prefix = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view text) {
  for (LogCapture* c : Captures()) c->lines_.push_back({level, std::string(text)});
  if (g_quiet || !Captures().empty()) return;  // captured lines stay out of test output
  Print(level, text);
}
void Alert(std::string_view text) {
  const bool quiet = g_quiet;
  g_quiet = false;
  Write(LogLevel::Error, text);
  g_quiet = quiet;
}
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }
void SetQuiet(bool quiet) { g_quiet = quiet; }
}  // namespace Log

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
  auto& c = Captures();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::Has(std::string_view text) const { return Count(text) > 0; }
bool LogCapture::HasPart(std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}
size_t LogCapture::Count(std::string_view text) const {
  return static_cast<size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace ink
