/*
 * Draws contact sheets from the reports of a verify run. For each group of reports WriteSheets has
 * LevelPicture load the level and capture a frame, Shrink reduces it to a tile, and Blit copies it
 * into a grid above a coloured bar with the level's number. Picture is the RGBA buffer that passes
 * between these steps. The tiles of a sheet are made before the sheet itself, because its size
 * follows from theirs.
 */
#include "app/verify/verify_sheet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>

#include "flow/LevelController.h"
#include "drawing/DrawingManager.h"
#include "engine/render/line_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_service.h"
#include "engine/store/prefs.h"

namespace app {

namespace {

constexpr int kShrink = 5;    // a tile is the screen divided by this
constexpr int kColumns = 6;
constexpr int kLabel = 16;    // the strip under a tile: level number and proof bar
constexpr int kGap = 4;
// A digit is 6 x 10 pixels at this scale, so it fits the 16-pixel label with 3 pixels above and
// below.
constexpr int kDigitScale = 2;

// Digits 0-9 in a 3 x 5 grid, one row of three bits a line, top first.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits{{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

// rgba must hold width * height * 4 bytes, row after row without padding; Offset and the loops
// below count on it.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  // Where pixel (x, y) starts in `rgba`.
  size_t Offset(int x, int y) const {
    return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  }

  // Clips the rectangle to the picture, so callers may pass one that hangs over an edge. The
  // result is opaque.
  void Fill(int x0, int y0, int w, int h, std::array<std::uint8_t, 3> c) {
    for (int y = std::max(y0, 0); y < std::min(y0 + h, height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x0 + w, width); ++x) {
        std::uint8_t* p = &rgba[Offset(x, y)];
        p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
      }
  }
  // n must not be negative: a minus sign has no entry in kDigits. x is the left edge of the first
  // digit.
  void Number(int x, int y, int n, std::array<std::uint8_t, 3> c) {
    const std::string digits = std::to_string(n);
    for (char d : digits) {
      const auto& rows = kDigits[static_cast<size_t>(d - '0')];
      // The mask 4 >> b tests the bits from left to right: a row of 6 is binary 110 and lights the
      // left and middle cells.
      for (int r = 0; r < 5; ++r)
        for (int b = 0; b < 3; ++b)
          if (rows[static_cast<size_t>(r)] & (4 >> b))
            Fill(x + b * kDigitScale, y + r * kDigitScale, kDigitScale, kDigitScale, c);
      // Three cells of digit and one of space, 8 pixels in all.
      x += 4 * kDigitScale;
    }
  }
};

// The level's first frame with `stroke` drawn over it, or nothing when it cannot load.
std::optional<Picture> LevelPicture(const LevelReport& r) {
  // Declared before the level, so it is destroyed after it.
  GameAside aside;
  // Report numbers start at 1 and the campaign index at 0. A report that names a file is loaded
  // from that file instead.
  HeadlessLevel level(r.file.empty() ? LevelSource::Campaign(r.number - 1) : LevelSource::File(r.file));
  if (!level.error().empty()) return std::nullopt;
  if (r.winnable) {
    auto* line = level.engine().CreateObject("ProvenStroke")->AddComponent<ink::LineRenderer>();
    std::vector<ink::Vec3> points;
    for (ink::Vec2 p : r.win.points) points.push_back(ink::Vec3(p));
    line->SetPositions(points);
    line->startWidth = line->endWidth = 0.2f;
    // May be null, in which case the stroke is drawn black.
    const DrawingManager* draw = level.controller().draw.get();
    line->startColor = line->endColor = draw ? draw->lineColor : ink::Color::Black();
    line->sortingLayerName = "FX";
  }
  // Has to run before the capture, or the picture would miss what the objects set up when they
  // start.
  level.engine().Frame();  // the level's objects start: the dogs put their skins on
  Picture full;
  if (!level.engine().Service<ink::RenderService>().Capture(full.rgba, full.width, full.height)) return std::nullopt;
  return full;
}

// `full` made kShrink times smaller, each pixel the average of its block.
Picture Shrink(const Picture& full) {
  Picture tile;
  // Rounds down, so the blocks never read past the edge: a width of 1083 gives 216 columns and
  // drops the last 3 pixels.
  tile.width = full.width / kShrink, tile.height = full.height / kShrink;
  // Alpha is set to 255 here because the loop writes only the three colours.
  tile.rgba.assign(static_cast<size_t>(tile.width) * static_cast<size_t>(tile.height) * 4, 255);
  for (int y = 0; y < tile.height; ++y)
    for (int x = 0; x < tile.width; ++x) {
      int sum[3] = {0, 0, 0};
      for (int dy = 0; dy < kShrink; ++dy)
        for (int dx = 0; dx < kShrink; ++dx) {
          const std::uint8_t* p = &full.rgba[full.Offset(x * kShrink + dx, y * kShrink + dy)];
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
        }
      std::uint8_t* q = &tile.rgba[tile.Offset(x, y)];
      for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(sum[c] / (kShrink * kShrink));
    }
  return tile;
}

void Blit(const Picture& tile, Picture& sheet, int x0, int y0) {
  for (int y = 0; y < tile.height; ++y)
    for (int x = 0; x < tile.width; ++x) {
      const std::uint8_t* p = &tile.rgba[tile.Offset(x, y)];
      sheet.Fill(x0 + x, y0 + y, 1, 1, {p[0], p[1], p[2]});
    }
}

}  // namespace

// The number goes before the extension and counts from 1: "out/a.png" with n = 1 becomes
// "out/a-2.png".
std::string SheetFile(const std::string& path, size_t n) {
  if (n == 0) return path;
  const std::filesystem::path p(path);
  return (p.parent_path() / (p.stem().string() + "-" + std::to_string(n + 1) + p.extension().string())).string();
}

// Stops at the first sheet that fails and leaves those already written in place. With no reports
// it writes nothing and returns no error.
std::optional<std::string> WriteSheets(const std::string& path, const std::vector<LevelReport>& reports) {
  // 65 reports make three sheets, of 30, 30 and 5 levels.
  for (size_t first = 0, n = 0; first < reports.size(); first += kLevelsPerSheet, ++n) {
    const size_t count = std::min(kLevelsPerSheet, reports.size() - first);
    std::vector<std::optional<Picture>> tiles;
    int tileW = 0, tileH = 0;
    for (size_t i = 0; i < count; ++i) {
      std::optional<Picture> full = LevelPicture(reports[first + i]);
      // Shrunk at once, so only one full-size frame is held at a time. A failed level keeps an
      // empty entry, so that tiles[i] still matches its report.
      tiles.push_back(full ? std::optional<Picture>(Shrink(*full)) : std::nullopt);
      // The first tile drawn sets the cell size for the whole sheet.
      if (tiles.back() && tileW == 0) tileW = tiles.back()->width, tileH = tiles.back()->height;
    }
    if (tileW == 0) return "no level of " + SheetFile(path, n) + " could be drawn";
    Picture sheet;
    // Rounds up, so a part-filled row still gets its space: 13 levels need (13 + 5) / 6 = 3 rows.
    const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
    // One gap before each column and one after the last; the height works the same way with rows.
    sheet.width = kColumns * (tileW + kGap) + kGap;
    sheet.height = rows * (tileH + kLabel + kGap) + kGap;
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4, 0);
    sheet.Fill(0, 0, sheet.width, sheet.height, {40, 40, 48});
    for (size_t i = 0; i < count; ++i) {
      const LevelReport& r = reports[first + i];
      // Fills row by row: i = 8 goes to column 2 of row 1, both counted from 0.
      const int x = kGap + static_cast<int>(i % kColumns) * (tileW + kGap);
      const int y = kGap + static_cast<int>(i / kColumns) * (tileH + kLabel + kGap);
      if (tiles[i]) Blit(*tiles[i], sheet, x, y);  // a level that cannot be drawn stays dark
      // Drawn for a level without a picture too, so its number and result still show.
      sheet.Fill(x, y + tileH, tileW, kLabel, r.Proven() ? std::array<std::uint8_t, 3>{40, 150, 70}
                                                         : std::array<std::uint8_t, 3>{190, 50, 50});
      sheet.Number(x + 4, y + tileH + 3, r.number, {255, 255, 255});
    }
    std::string error;
    if (!ink::WritePng(SheetFile(path, n), sheet.width, sheet.height, sheet.rgba, error))
      return "cannot write the sheet \"" + SheetFile(path, n) + "\": " + error;
  }
  return std::nullopt;
}

}  // namespace app
