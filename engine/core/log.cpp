/*
 * Passes each line to as many as three places. Write copies it into every live LogCapture, then
 * hands it to the rotating file if one is open, and last prints it to stderr when no capture is
 * live and the quiet and verbose flags allow it. Info, Warning, Error and Alert all go through
 * Write. The capture list, the file logger and both flags are shared by the whole process.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include "engine/core/file_access.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace ink {
namespace {
// Built on first use, so a capture made during static initialisation finds it ready. The pointers
// are not owned: LogCapture adds itself when constructed and removes itself when destroyed.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}
bool g_quiet = false;
bool g_verbose = false;

constexpr std::size_t kFileBytes = 1024 * 1024;
// Given to the sink and also used by OpenFile to clear the older names, so both cover the same
// files.
constexpr std::size_t kOldFiles = 2;

// The name the sink gives its `n`th older file: "inkshield.1.log" for "inkshield.log".
std::string RotatedName(const std::string& path, std::size_t n) {
  // Borrows the sink's own split so that the names match what rotation uses. A name without an
  // extension gets the number at its end: "run" becomes "run.1".
  auto [base, extension] = spdlog::details::file_helper::split_by_extension(path);
  return base + "." + std::to_string(n) + extension;
}

std::shared_ptr<spdlog::logger>& File() {
  static std::shared_ptr<spdlog::logger> file;
  return file;
}

void ToFile(LogLevel level, std::string_view text) {
  auto& file = File();
  if (!file) return;
  const auto spdLevel = level == LogLevel::Warning ? spdlog::level::warn
                        : level == LogLevel::Error ? spdlog::level::err
                                                   : spdlog::level::info;
  // The text goes in as an argument, not as the format, so braces inside it are written as they
  // stand.
  file->log(spdLevel, "{}", text);
}

void Print(LogLevel level, std::string_view text) {
  const char* prefix = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
  // A string_view need not end in a NUL, so the precision limits how much is printed.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view text) {
  for (LogCapture* c : Captures()) c->lines_.push_back({level, std::string(text)});
  ToFile(level, text);
  if (!Captures().empty()) return;  // captured lines stay out of test output
  // Verbose shows everything; otherwise quiet shows nothing, and plain lines stay in the
  // file when there is one.
  if (g_verbose || (!g_quiet && (level != LogLevel::Info || !File()))) Print(level, text);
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
bool Quiet() { return g_quiet; }
void SetVerbose(bool verbose) { g_verbose = verbose; }

bool OpenFile(const std::string& path) {
  // The old logger goes first, so lines logged by ClearForFile are not written into a file that is
  // being replaced. After a failure no file is open.
  CloseFile();
  // The sink appends through the name and renames its older files: none may be a link
  // or a FIFO (which would hold the game at its first line).
  FileAccess::ClearForFile(path);
  for (std::size_t n = 1; n <= kOldFiles; ++n) FileAccess::ClearForFile(RotatedName(path, n));
  try {
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, kFileBytes, kOldFiles);
    auto file = std::make_shared<spdlog::logger>("inkshield", std::move(sink));
    file->set_pattern("%Y-%m-%dT%H:%M:%S.%e %l: %v");
    file->set_level(spdlog::level::info);
    file->flush_on(spdlog::level::info);
    // Set last: if anything above throws, File() is still null and the warning below does not try
    // to use a half-made logger.
    File() = std::move(file);
    return true;
  } catch (const spdlog::spdlog_ex& e) {
    Warning("the log file \"" + path + "\" cannot be written (" + e.what() + "); diagnostics stay on the terminal");
    return false;
  }
}

void CloseFile() { File().reset(); }
}  // namespace Log

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
  auto& c = Captures();
  // Removes by value rather than from the end, so captures may end in any order.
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
