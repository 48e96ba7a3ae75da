#include "app/verify/verify_report.h"

#include <fstream>

namespace app {

namespace {

const char* YesNo(bool b) { return b ? "yes" : "NO"; }

}  // namespace

std::string Shortfall(const LevelReport& r) {
  if (!r.error.empty()) return r.error;
  if (!r.winnable && !r.losable) return "neither winnable nor losable";
  if (!r.winnable) return "not winnable";
  if (!r.losable) return "not losable";
  return "";
}

void PrintTable(std::FILE* out, const std::vector<LevelReport>& reports) {
  std::fprintf(out, "%-9s %-4s %5s %6s %-4s %5s %6s %5s %7s  %s\n", "level", "win", "stars", "ink", "lose", "easy",
               "robust", "tries", "seconds", "best stroke");
  std::vector<const LevelReport*> unproven;
  for (const LevelReport& r : reports) {
    const std::string name = "Level-" + std::to_string(r.number);
    if (!r.error.empty()) {
      std::fprintf(out, "%-9s %s\n", name.c_str(), r.error.c_str());
    } else if (r.winnable) {
      std::fprintf(out, "%-9s %-4s %5d %6.2f %-4s %4.0f%% %5.0f%% %5d %7.2f  %s\n", name.c_str(), "yes", r.stars, r.ink,
                   YesNo(r.losable), r.EasyShare() * 100, r.robustness * 100, r.tries, r.seconds, r.winBy.c_str());
    } else {
      std::fprintf(out, "%-9s %-4s %5s %6s %-4s %4.0f%% %6s %5d %7.2f\n", name.c_str(), "NO", "-", "-",
                   YesNo(r.losable), r.EasyShare() * 100, "-", r.tries, r.seconds);
    }
    if (!r.Proven()) unproven.push_back(&r);
  }
  for (const LevelReport& r : reports)
    for (const std::string& w : r.warnings) std::fprintf(out, "warning: Level-%d: %s\n", r.number, w.c_str());
  std::fprintf(out, "proven %zu of %zu levels\n", reports.size() - unproven.size(), reports.size());
  for (const LevelReport* r : unproven)
    std::fprintf(out, "not proven: Level-%d (%s)\n", r->number, Shortfall(*r).c_str());
}

std::optional<std::string> WriteJsonReport(const std::string& path, const std::vector<LevelReport>& reports) {
  nlohmann::json levels = nlohmann::json::array(), notProven = nlohmann::json::array();
  for (const LevelReport& r : reports) {
    levels.push_back(ReportToJson(r));
    if (!r.Proven()) notProven.push_back(r.number);
  }
  const nlohmann::json doc{{"levels", levels},
                           {"proven", reports.size() - notProven.size()},
                           {"notProven", notProven}};
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << doc.dump(1) << "\n";
  file.close();
  if (!file) return "cannot write \"" + path + "\"";
  return std::nullopt;
}

ProgressBar::ProgressBar(std::FILE* out, size_t total) : out_(out), total_(total) {}

void ProgressBar::Show(size_t done, int lastLevel) {
  if (!out_ || total_ == 0) return;
  constexpr size_t kWidth = 30;
  const size_t filled = done * kWidth / total_;
  std::fprintf(out_, "\r[%s%s] %zu/%zu  Level-%d ", std::string(filled, '#').c_str(),
               std::string(kWidth - filled, '.').c_str(), done, total_, lastLevel);
  std::fflush(out_);
}

void ProgressBar::Clear() {
  if (!out_ || total_ == 0) return;
  std::fprintf(out_, "\r%60s\r", "");
  std::fflush(out_);
}

}  // namespace app
