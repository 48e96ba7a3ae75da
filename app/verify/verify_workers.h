// Spreads the levels of a verify run over worker processes forked from this one (the
// engine keeps one current world per process), handing each worker its next level as it
// finishes one. Every level's proof is independent and seeded, so how the levels are
// spread never changes a report.
#pragma once

#include <functional>
#include <vector>

#include "app/verify/verify_level.h"

namespace app {

using VerifyFn = std::function<LevelReport(int number)>;
// Called in this process as each report arrives: the report and how many have arrived.
using ReportFn = std::function<void(const LevelReport&, size_t arrived)>;

// The reports of `levels`, ordered by level. With one job the levels are verified in
// this process; a worker that dies leaves an error report for its level.
std::vector<LevelReport> VerifyLevels(const std::vector<int>& levels, int jobs, const VerifyFn& verify,
                                      const ReportFn& arrived);

}  // namespace app
