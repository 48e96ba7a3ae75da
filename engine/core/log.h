// Diagnostic lines: plain, warning and error. Every line goes to the log file once one
// is open (the data folder's inkshield.log, kept to a bounded size); warnings and errors
// also go to stderr, plain lines only when verbose. Tests capture them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ink {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
// An error that quiet mode still prints: saved data moved aside or not kept is news the
// player must get from every command.
void Alert(std::string_view text);
// Silences stderr output (headless commands whose stdout is JSON still log to stderr).
void SetQuiet(bool quiet);
bool Quiet();
// Every line reaches stderr, quiet or not (`--verbose`).
void SetVerbose(bool verbose);
// Every line from now on also goes to `path`, which rotates into `path`.1 and .2 past
// about 1 MB, so the files never hold more than about 3 MB. False (after a warning)
// when it cannot be opened; the lines then go where they went before.
bool OpenFile(const std::string& path);
// Stops writing to the file (a run's data folder is about to be removed).
void CloseFile();
}  // namespace Log

// Captures every line written while it lives (nested captures each see every line).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogLine>& lines() const { return lines_; }
  // True when some line's text equals `text` exactly.
  bool Has(std::string_view text) const;
  // True when some line's text contains `part`.
  bool HasPart(std::string_view part) const;
  size_t Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
};

}  // namespace ink
