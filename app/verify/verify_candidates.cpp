#include "app/verify/verify_candidates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFingerStep = 0.12f;  // world units between two frames' points
constexpr int kSettleFrames = 8;      // the last point held before the finger lifts
// The dog's circle, from its position: 0.36 units wide, 0.08 below it.
constexpr float kDogRadius = 0.36f;
constexpr float kDogDrop = 0.08f;
constexpr float kLevel = 0.15f;  // ground this close to the dog's footing is level with it

std::string Name(const char* shape, float size, const char* around, size_t n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s %.2f %s %zu", shape, size, around, n + 1);
  return buf;
}

// `count` points on the circle round `c` from angle `from` to `to` (radians).
std::vector<ink::Vec2> Arc(ink::Vec2 c, float r, float from, float to, int count) {
  std::vector<ink::Vec2> out;
  for (int i = 0; i < count; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(count - 1);
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

// The straight run from `a` to `b` as control points, so that the curve keeps to it.
std::vector<ink::Vec2> Segment(ink::Vec2 a, ink::Vec2 b) { return {a, (a * 2.0f + b) / 3.0f, (a + b * 2.0f) / 3.0f, b}; }

// Several straight runs through `corners`, each kept straight up to its corner.
std::vector<ink::Vec2> Corners(const std::vector<ink::Vec2>& corners) {
  std::vector<ink::Vec2> out;
  for (size_t i = 0; i + 1 < corners.size(); ++i) {
    std::vector<ink::Vec2> run = Segment(corners[i], corners[i + 1]);
    out.insert(out.end(), run.begin() + (i == 0 ? 0 : 1), run.end());
  }
  return out;
}

ink::Vec2 CatmullRom(ink::Vec2 p0, ink::Vec2 p1, ink::Vec2 p2, ink::Vec2 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

// Collects shapes, kept inside the screen's walls and below the gameplay bar.
class Shapes {
 public:
  explicit Shapes(const LevelLayout& layout)
      : left_(layout.viewMin.x + 0.15f),
        right_(layout.viewMax.x - 0.15f),
        ceiling_(layout.viewMax.y - 1.9f),
        budget_(layout.inkBudget) {}
  // A shape longer than the ink budget shrinks round its middle until it fits, as a
  // player who has seen the bar draws it smaller.
  void Add(std::string name, std::vector<ink::Vec2> controls) {
    for (ink::Vec2& p : controls) p = {std::clamp(p.x, left_, right_), std::min(p.y, ceiling_)};
    Candidate c{std::move(name), std::move(controls), 0.5};
    const float length = Length(Trace(c).points);
    if (budget_ > 0 && length > budget_ * kBudgetShare) {
      const float k = budget_ * kBudgetShare / length;
      ink::Vec2 mid{};
      for (ink::Vec2 p : c.controls) mid = mid + p;
      mid = mid / static_cast<float>(c.controls.size());
      for (ink::Vec2& p : c.controls) p = mid + (p - mid) * k;
    }
    list.push_back(std::move(c));
  }
  std::vector<Candidate> list;
  // The shapes, each traced stroke once: clamping and shrinking can make two the same.
  std::vector<Candidate> Distinct() const {
    std::vector<Candidate> out;
    std::vector<std::vector<ink::Vec2>> traced;
    for (const Candidate& c : list) {
      std::vector<ink::Vec2> points = Trace(c).points;
      if (std::find(traced.begin(), traced.end(), points) != traced.end()) continue;
      traced.push_back(std::move(points));
      out.push_back(c);
    }
    return out;
  }

 private:
  static constexpr float kBudgetShare = 0.95f;
  static float Length(const std::vector<ink::Vec2>& points) {
    float sum = 0;
    for (size_t i = 1; i < points.size(); ++i) sum += ink::Distance(points[i - 1], points[i]);
    return sum;
  }
  float left_, right_, ceiling_, budget_;
};

// The dogs' span: leftmost and rightmost x, the highest top of a dog, the lowest foot.
struct DogSpan {
  float lo, hi, top, foot;
};

// Just above the ground the dog stands on, and the top of its circle.
float FootOf(ink::Vec2 dog) { return dog.y - kDogDrop - kDogRadius + 0.05f; }
float TopOf(ink::Vec2 dog) { return dog.y - kDogDrop + kDogRadius; }

DogSpan SpanOf(const std::vector<ink::Vec2>& dogs) {
  DogSpan s{dogs[0].x, dogs[0].x, TopOf(dogs[0]), FootOf(dogs[0])};
  for (ink::Vec2 dog : dogs)
    s.lo = std::min(s.lo, dog.x), s.hi = std::max(s.hi, dog.x), s.top = std::max(s.top, TopOf(dog)),
    s.foot = std::min(s.foot, FootOf(dog));
  return s;
}

// The ground `dx` beside dog `d`, from the layout's samples; NaN where there is none.
float GroundAt(const LevelLayout& layout, size_t d, float dx) {
  if (d >= layout.groundBeside.size()) return std::nanf("");
  const std::vector<float>& beside = layout.groundBeside[d];
  const long i = std::lround(dx / kGroundStep) + kGroundSamples;
  return i >= 0 && i < static_cast<long>(beside.size()) ? beside[static_cast<size_t>(i)] : std::nanf("");
}

// Which way the bees come from: the side of each hive, both sides for one above.
std::vector<float> HiveSides(const LevelLayout& layout, ink::Vec2 dog) {
  std::vector<float> sides;
  for (ink::Vec2 hive : layout.hives) {
    const float s = std::fabs(hive.x - dog.x) < 0.3f ? 0.0f : (hive.x > dog.x ? 1.0f : -1.0f);
    for (float side : s == 0 ? std::vector<float>{-1, 1} : std::vector<float>{s})
      if (std::find(sides.begin(), sides.end(), side) == sides.end()) sides.push_back(side);
  }
  return sides;
}

// A hasty tangle of about two turns round `c`, its loops wandering in and out: what a
// player scribbles to drop a ball of ink.
std::vector<ink::Vec2> Scribble(ink::Vec2 c, float r) {
  constexpr int kPoints = 14;
  constexpr float kTurnStep = 2.3f;  // radians from one control point to the next
  std::vector<ink::Vec2> out;
  for (int i = 0; i < kPoints; ++i) {
    const float a = kPi / 2 + kTurnStep * static_cast<float>(i);
    const float reach = r * (0.55f + 0.45f * std::fabs(std::sin(1.7f * static_cast<float>(i))));
    out.push_back({c.x + reach * std::cos(a), c.y + reach * std::sin(a)});
  }
  return out;
}

}  // namespace

std::vector<Candidate> SimpleFamily(const LevelLayout& layout, const std::vector<double>& starts) {
  Shapes shapes(layout);
  const float left = layout.viewMin.x, right = layout.viewMax.x;
  for (size_t d = 0; d < layout.dogs.size(); ++d) {
    const ink::Vec2 dog = layout.dogs[d];
    const float foot = FootOf(dog), top = TopOf(dog);
    const ink::Vec2 centre{dog.x, dog.y - kDogDrop};
    // Where a foot `dx` beside the dog rests: on the ground there, else level with the dog.
    auto footAt = [&](float dx) {
      const float g = GroundAt(layout, d, dx);
      return std::isnan(g) ? foot : g + 0.05f;
    };
    for (float r : {0.85f, 1.15f, 1.5f}) shapes.Add(Name("arch", r, "dog", d), Arc({dog.x, foot}, r, kPi, 0, 7));
    // Where the ground beside the dog is level with it, a dome or box standing on it is
    // the arch or box on the dog's own footing; only the others are new shapes.
    auto grounded = [&](float dx) { return std::fabs(footAt(-dx) - foot) > kLevel || std::fabs(footAt(dx) - foot) > kLevel; };
    for (float r : {0.8f, 1.2f, 1.7f}) {
      if (!grounded(r)) continue;
      // Each half of the dome reaches from its own foot up to one crown over the dog.
      const float crown = top + 0.45f, feet[2] = {footAt(-r), footAt(r)};
      std::vector<ink::Vec2> dome;
      for (int i = 0; i <= 6; ++i) {
        const float a = kPi * (1.0f - static_cast<float>(i) / 6.0f), base = feet[i < 3 ? 0 : 1];
        dome.push_back({dog.x + r * std::cos(a), base + (crown - base) * std::sin(a)});
      }
      shapes.Add(Name("dome", r, "dog", d), dome);
    }
    for (float a : {0.75f, 1.1f})
      shapes.Add(Name("box", a, "dog", d), Corners({{dog.x - a, footAt(-a)}, {dog.x - a, top + a * 0.5f},
                                                    {dog.x + a, top + a * 0.5f}, {dog.x + a, footAt(a)}}));
    for (auto [gap, width] : {std::pair{0.35f, 1.4f}, std::pair{0.35f, 2.0f}, std::pair{0.35f, 2.8f}, std::pair{0.8f, 2.0f}})
      shapes.Add(Name("lid", width, "dog", d), Segment({dog.x - width / 2, top + gap}, {dog.x + width / 2, top + gap}));
    // Lines across the screen: one wall to the other, or a long stretch centred on the dog.
    for (float gap : {0.6f, 1.4f, 2.4f})
      shapes.Add(Name("line", gap, "across", d), Segment({left, top + gap}, {right, top + gap}));
    for (float gap : {0.6f, 1.4f})
      shapes.Add(Name("line", 3.6f, "dog", d), Segment({dog.x - 1.8f, top + gap}, {dog.x + 1.8f, top + gap}));
    for (float r : {0.7f, 0.95f})  // from above the dog round and back: never started on it
      shapes.Add(Name("ring", r, "dog", d), Arc(centre, r, kPi / 2, 2.5f * kPi, 13));
    for (float r : {0.35f, 0.55f}) shapes.Add(Name("ball", r, "dog", d), Scribble({dog.x, top + 1.0f + r}, r));
    for (size_t h = 0; h < layout.hives.size(); ++h) {
      const ink::Vec2 towards = layout.hives[h] - centre;
      const float far = towards.Length();
      if (far < 1e-3f) continue;
      const ink::Vec2 u = towards / far, across{-u.y, u.x};
      for (auto [gap, length] : {std::pair{0.75f, 1.8f}, std::pair{1.2f, 2.6f}}) {
        if (gap >= far) continue;
        const ink::Vec2 c = centre + u * gap;
        char around[32];
        std::snprintf(around, sizeof around, "dog %zu hive", d + 1);
        shapes.Add(Name("wall", gap, around, h), Segment(c - across * (length / 2), c + across * (length / 2)));
      }
    }
    for (float s : HiveSides(layout, dog)) {
      const char* way = s > 0 ? "dog right" : "dog left";
      for (float degrees : {25.0f, 45.0f}) {
        const float a = degrees * kPi / 180.0f, half = 1.3f;
        const ink::Vec2 c{dog.x, top + 0.6f}, u{s * std::cos(a) * half, std::sin(a) * half};
        shapes.Add(Name("slope", degrees, way, d), Segment(c - u, c + u));
      }
      shapes.Add(Name("ramp", 1.0f, way, d), Segment({dog.x - s * 1.0f, foot}, {dog.x + s * 0.9f, top + 0.7f}));
    }
  }
  if (layout.dogs.size() > 1) {
    const DogSpan span = SpanOf(layout.dogs);
    shapes.Add(Name("lid", span.hi - span.lo, "dogs", 0), Segment({span.lo - 0.9f, span.top + 0.5f}, {span.hi + 0.9f, span.top + 0.5f}));
  }
  for (size_t h = 0; h < layout.hives.size(); ++h) {
    const ink::Vec2 hive = layout.hives[h];
    for (float r : {0.75f, 1.05f}) shapes.Add(Name("ring", r, "hive", h), Arc(hive, r, -kPi / 2, 1.5f * kPi, 11));
    shapes.Add(Name("cup", 0.9f, "hive", h), Arc({hive.x, hive.y - 0.2f}, 0.9f, 1.1f * kPi, 1.9f * kPi, 6));
  }
  std::vector<Candidate> family;
  for (double start : starts)
    for (const Candidate& shape : shapes.Distinct()) {
      family.push_back(shape);
      family.back().start = start;
      if (starts.size() > 1) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " at %.1fs", start);
        family.back().name += buf;
      }
    }
  return family;
}

std::vector<Candidate> SearchSeeds(const LevelLayout& layout) {
  Shapes shapes(layout);
  if (layout.dogs.empty()) return shapes.list;
  for (size_t d = 0; d < layout.dogs.size(); ++d) {
    const ink::Vec2 dog = layout.dogs[d];
    const ink::Vec2 centre{dog.x, dog.y - kDogDrop};
    // High over whatever sits just above the dog.
    for (float r : {2.0f, 2.6f}) shapes.Add(Name("big arch", r, "dog", d), Arc({dog.x, FootOf(dog)}, r, kPi, 0, 9));
    for (float gap : {1.6f, 2.6f})
      shapes.Add(Name("high lid", gap, "dog", d), Segment({dog.x - 1.5f, TopOf(dog) + gap}, {dog.x + 1.5f, TopOf(dog) + gap}));
    for (ink::Vec2 hive : layout.hives) {
      const float s = hive.x >= centre.x ? 1.0f : -1.0f;
      shapes.Add(Name("tall wall", 0.9f, s > 0 ? "dog right" : "dog left", d),
                 Segment({centre.x + s * 0.9f, centre.y - kDogRadius}, {centre.x + s * 0.9f, centre.y + 2.6f}));
    }
  }
  // Over each prop: a dome to fall through a teleport, a lid to catch what drops.
  for (size_t i = 0; i < layout.props.size(); ++i) {
    const ink::Vec2 at = layout.props[i].at;
    const char* kind = layout.props[i].kind.c_str();
    shapes.Add(Name("dome", 0.9f, kind, i), Arc({at.x, at.y - 0.3f}, 0.9f, kPi, 0, 7));
    shapes.Add(Name("lid", 0.9f, kind, i), Segment({at.x - 0.9f, at.y + 0.9f}, {at.x + 0.9f, at.y + 0.9f}));
  }
  const DogSpan span = SpanOf(layout.dogs);
  const float half = (span.hi - span.lo) / 2 + 1.0f, mid = (span.lo + span.hi) / 2;
  for (float gap : {1.0f, 1.8f})
    shapes.Add(Name("long lid", gap, "dogs", 0), Segment({mid - half, span.top + gap}, {mid + half, span.top + gap}));
  shapes.Add(Name("dome", half, "dogs", 0), Arc({mid, span.foot}, half, kPi, 0, 9));
  return shapes.list;
}

std::vector<Candidate> CarelessDashes(const LevelLayout& layout) {
  constexpr float kHalf = 0.25f;  // a dash half a unit long
  std::vector<Candidate> dashes;
  auto dash = [&](const char* where, size_t n, ink::Vec2 at) {
    dashes.push_back({Name("dash", 2 * kHalf, where, n), Segment({at.x - kHalf, at.y}, {at.x + kHalf, at.y}), 0.5});
  };
  // A grid over the play area, between the banner and the buttons under the top bar.
  constexpr int kColumns = 4, kRows = 5;
  const float x0 = layout.viewMin.x + 0.9f, x1 = layout.viewMax.x - 0.9f;
  const float y0 = layout.viewMin.y + 1.6f, y1 = layout.viewMax.y - 2.4f;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      dash("grid", dashes.size(), {x0 + (x1 - x0) * static_cast<float>(column) / (kColumns - 1),
                                   y0 + (y1 - y0) * static_cast<float>(row) / (kRows - 1)});
  // On either side of everything that carries or pushes a stroke.
  constexpr float kBeside = 0.6f;
  for (size_t i = 0; i < layout.props.size(); ++i) {
    const LevelProp& p = layout.props[i];
    if (p.kind != "teleport" && p.kind != "fan" && p.kind != "mover") continue;
    for (float side : {-1.0f, 1.0f}) dash(p.kind.c_str(), i, p.at + ink::Vec2{side * (kBeside + kHalf), 0});
  }
  return dashes;
}

Stroke Trace(const Candidate& c) {
  Stroke stroke;
  stroke.start = c.start;
  const std::vector<ink::Vec2>& p = c.controls;
  if (p.empty()) return stroke;
  // Dense samples of the curve, then one point every finger step along them.
  std::vector<ink::Vec2> dense{p.front()};
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    const ink::Vec2 p0 = p[i == 0 ? 0 : i - 1], p3 = p[std::min(i + 2, p.size() - 1)];
    for (int k = 1; k <= 16; ++k) dense.push_back(CatmullRom(p0, p[i], p[i + 1], p3, static_cast<float>(k) / 16.0f));
  }
  stroke.points.push_back(dense.front());
  float travelled = 0;
  for (size_t i = 1; i < dense.size(); ++i) {
    travelled += ink::Distance(dense[i - 1], dense[i]);
    if (travelled >= kFingerStep) {
      stroke.points.push_back(dense[i]);
      travelled = 0;
    }
  }
  if (ink::Distance(stroke.points.back(), dense.back()) > 1e-4f) stroke.points.push_back(dense.back());
  for (int i = 0; i < kSettleFrames; ++i) stroke.points.push_back(dense.back());
  return stroke;
}

std::vector<ink::Vec2> ControlsOf(const std::vector<ink::Vec2>& points, size_t count) {
  std::vector<ink::Vec2> path;  // without the held points
  for (ink::Vec2 q : points)
    if (path.empty() || ink::Distance(path.back(), q) > 1e-4f) path.push_back(q);
  if (path.size() <= count) return path;
  std::vector<float> along{0};
  for (size_t i = 1; i < path.size(); ++i) along.push_back(along.back() + ink::Distance(path[i - 1], path[i]));
  std::vector<ink::Vec2> out;
  size_t j = 0;
  for (size_t k = 0; k < count; ++k) {
    const float want = along.back() * static_cast<float>(k) / static_cast<float>(count - 1);
    while (j + 1 < path.size() && along[j + 1] < want) ++j;
    out.push_back(path[std::min(j + 1, path.size() - 1)]);
  }
  out.front() = path.front();
  out.back() = path.back();
  return out;
}

}  // namespace app
