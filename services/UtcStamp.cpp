/*
 * Converts between UTC times and fixed-form text, checking the shape first and the calendar and
 * clock ranges afterwards.
 */
#include "services/UtcStamp.h"

#include <cctype>
#include <chrono>

std::string FormatUtcStamp(ink::services::UtcTime t) {
  // Fractions of a second are cut towards the earlier second: 05:15:12.9 is written as 05:15:12.
  return ink::services::UtcText(std::chrono::floor<std::chrono::seconds>(t));
}

std::optional<ink::services::UtcTime> ParseUtcStamp(const std::string& text) {
  // Positions of the digits in "yyyy-MM-dd HH:mm:ss"; the rest must be the separators.
  static constexpr char kPattern[] = "0000-00-00 00:00:00";
  // sizeof counts the terminating zero, so the required length is 20 - 1 = 19.
  if (text.size() != sizeof kPattern - 1) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (kPattern[i] == '0' ? !digit : text[i] != kPattern[i]) return std::nullopt;
  }
  auto number = [&](size_t at, size_t len) {
    int v = 0;
    for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  using namespace std::chrono;
  const year_month_day date{year(number(0, 4)), month(static_cast<unsigned>(number(5, 2))),
                            day(static_cast<unsigned>(number(8, 2)))};
  const int h = number(11, 2), m = number(14, 2), s = number(17, 2);
  // Rejects well-shaped but impossible values such as 2025-02-29 or 24:00:00.
  if (!date.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  return sys_days(date) + hours(h) + minutes(m) + seconds(s);
}
