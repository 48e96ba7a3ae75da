/*
 * Builds a sprite from a JSON description and answers hit tests against the result. Each shape is
 * checked and tessellated in its own frame, then posed into a common mesh, which is finally
 * shifted so that the pivot lies at the origin. Reading stops at the first fault: Fail throws,
 * using the location path kept in the shared LoadContext, and FromJson turns the exception into an
 * error text and a null sprite. Hit tests use the same triangles that are drawn.
 */
#include "engine/render/sprite.h"

#include <cmath>
#include <set>

#include "engine/core/reflect.h"
#include "engine/render/json_asset.h"

namespace ink {
namespace {

// Reads one shape into `out`, in the shape's own frame; throws TemplateError on faults.
class ShapeReader {
 public:
  // Holds references only, so the JSON and the context must outlive the reader. `scale` is the
  // factor for the whole art and multiplies lengths and positions, not the shape's own "scale" or
  // "rotation".
  ShapeReader(const Json& shape, LoadContext& ctx, float scale) : j_(shape), ctx_(ctx), scale_(scale) {}

  void Read(Mesh& out) {
    if (!j_.is_object()) ctx_.Fail("expected a shape object");
    static const std::set<std::string> keys = {"type",   "fill",  "outline", "outlineWidth", "offset",  "rotation",
                                               "scale",  "radius", "radii",  "size",         "points", "width",
                                               "color",  "closed"};
    // The permitted keys are those of all shape types together, so a misspelt key is reported, but
    // one that belongs to another type is accepted and ignored.
    for (auto& [k, v] : j_.items())
      if (!keys.count(k)) ctx_.Fail("unknown key \"" + k + "\"");
    std::string type = Text("type");
    Mesh local;
    float outlineWidth = Number("outlineWidth", 0) * scale_;
    // An outline needs both its colour key and a width above zero; a width left out counts as 0
    // and draws none.
    bool hasOutline = j_.contains("outline") && outlineWidth > 0;
    if (type == "polyline") {
      // Dividing the default by the scale cancels the multiplication after it, so an omitted width
      // is 0.05 at any scale. At scale 2 the default gives 0.025 * 2 = 0.05, while an explicit 0.1
      // becomes 0.2.
      Tessellate::Stroke(local, Points(), Number("width", 0.05f / scale_) * scale_, ColorOf("color", Color::Black()),
                         Flag("closed", false), Tessellate::kFeather);
    } else {
      // Runs even when neither fill nor outline is given, so the type and its dimensions are still
      // checked. The stroke is added after the fill and therefore lies on top of it.
      std::vector<Vec2> outline = Outline(type);
      // Under an outline the fill stops at its inner edge, so a see-through tint does not
      // show the two overlapping.
      if (j_.contains("fill")) Fill(type, local, ColorOf("fill", Color::White()), hasOutline ? outlineWidth / 2 : 0);
      if (hasOutline)
        Tessellate::Stroke(local, outline, outlineWidth, ColorOf("outline", Color::Black()), true, Tessellate::kFeather);
    }
    Vec2 s{1, 1};
    if (j_.contains("scale")) {
      // A single number scales both axes alike; otherwise a vector gives each axis its own factor.
      if (j_["scale"].is_number()) s = {Number("scale", 1), Number("scale", 1)};
      else s = VecOf("scale", {1, 1});
    }
    out.Append(local, Affine2::Pose(VecOf("offset", {0, 0}) * scale_, Number("rotation", 0), s));
  }

 private:
  std::vector<Vec2> Outline(const std::string& type) {
    if (type == "circle") {
      float r = Positive("radius");
      return Tessellate::EllipsePoints({0, 0}, {r, r}, Tessellate::CircleSegments(r));
    }
    if (type == "ellipse") {
      Vec2 r = PositiveVec("radii");
      return Tessellate::EllipsePoints({0, 0}, r, Tessellate::CircleSegments(std::max(r.x, r.y)));
    }
    if (type == "rect" || type == "roundedRect") {
      Vec2 size = PositiveVec("size");
      float radius = type == "rect" ? 0 : Number("radius", 0) * scale_;
      // Each corner gets a quarter of a full circle's segments, but at least 2.
      return Tessellate::RoundedRectPoints({0, 0}, size, radius,
                                           std::max(2, Tessellate::CircleSegments(radius) / 4));
    }
    if (type == "polygon") return Points();
    // The key is added to the path first so that the error points at "type" itself.
    Where("type");
    ctx_.Fail("unknown shape type \"" + type + "\" (circle, ellipse, rect, roundedRect, polygon, polyline)");
  }

  // `inset` is taken off every side, so a radius loses it once and a size twice: with an inset of
  // 0.1, radius 1 becomes 0.9 and a 2 by 1 rectangle becomes 1.8 by 0.8.
  void Fill(const std::string& type, Mesh& out, Color c, float inset) {
    float f = Tessellate::kFeather;
    Vec2 in{inset, inset};
    if (type == "circle") {
      float r = Positive("radius") - inset;
      Tessellate::Ellipse(out, {0, 0}, {r, r}, c, f);
    } else if (type == "ellipse") {
      Tessellate::Ellipse(out, {0, 0}, PositiveVec("radii") - in, c, f);
    } else if (type == "rect") {
      Tessellate::Rect(out, {0, 0}, PositiveVec("size") - in * 2, c);
    } else if (type == "roundedRect") {
      Tessellate::RoundedRect(out, {0, 0}, PositiveVec("size") - in * 2, Number("radius", 0) * scale_ - inset, c, f);
    } else {
      Tessellate::Polygon(out, Points(), c, f);
    }
  }

  // Where and Done bracket the loading of one value. When loading throws, Done is skipped, so the
  // path still names the key at fault.
  void Where(const char* key) { ctx_.where.push_back(std::string(".") + key); }
  void Done() { ctx_.where.pop_back(); }

  std::string Text(const char* key) {
    if (!j_.contains(key)) ctx_.Fail(std::string("missing \"") + key + "\"");
    Where(key);
    std::string v;
    FieldTraits<std::string>::Load(v, j_[key], ctx_);
    Done();
    return v;
  }
  float Number(const char* key, float def) {
    if (!j_.contains(key)) return def;
    Where(key);
    float v = 0;
    FieldTraits<float>::Load(v, j_[key], ctx_);
    // The limit applies to the number as written, before callers multiply it by the scale.
    if (!std::isfinite(v) || std::fabs(v) > 1e4f) ctx_.Fail("number out of range");
    Done();
    return v;
  }
  float Positive(const char* key) {
    if (!j_.contains(key)) ctx_.Fail(std::string("missing \"") + key + "\"");
    float v = Number(key, 0) * scale_;
    // The default of 0 is never used, because a missing key has already failed. The test is made
    // on the scaled value.
    if (v <= 0) ctx_.Fail(std::string("\"") + key + "\" must be above zero");
    return v;
  }
  Vec2 VecOf(const char* key, Vec2 def) {
    if (!j_.contains(key)) return def;
    Where(key);
    Vec2 v;
    FieldTraits<Vec2>::Load(v, j_[key], ctx_);
    if (!math::IsFinite(v) || std::fabs(v.x) > 1e4f || std::fabs(v.y) > 1e4f) ctx_.Fail("number out of range");
    Done();
    return v;
  }
  Vec2 PositiveVec(const char* key) {
    if (!j_.contains(key)) ctx_.Fail(std::string("missing \"") + key + "\"");
    Vec2 v = VecOf(key, {}) * scale_;
    if (v.x <= 0 || v.y <= 0) ctx_.Fail(std::string("\"") + key + "\" must be above zero");
    return v;
  }
  Color ColorOf(const char* key, Color def) {
    if (!j_.contains(key)) return def;
    Where(key);
    Color c;
    FieldTraits<Color>::Load(c, j_[key], ctx_);
    Done();
    return c;
  }
  bool Flag(const char* key, bool def) {
    if (!j_.contains(key)) return def;
    Where(key);
    bool b = false;
    FieldTraits<bool>::Load(b, j_[key], ctx_);
    Done();
    return b;
  }
  std::vector<Vec2> Points() {
    if (!j_.contains("points")) ctx_.Fail("missing \"points\"");
    Where("points");
    std::vector<Vec2> pts;
    FieldTraits<std::vector<Vec2>>::Load(pts, j_["points"], ctx_);
    Done();
    if (pts.size() < 2) ctx_.Fail("\"points\" needs at least two points");
    // Each point is checked as written and only then scaled, so the limit of 10000 does not depend
    // on the art's scale.
    for (Vec2& p : pts) {
      if (!math::IsFinite(p) || std::fabs(p.x) > 1e4f || std::fabs(p.y) > 1e4f) ctx_.Fail("point out of range");
      p = p * scale_;
    }
    return pts;
  }

  const Json& j_;
  LoadContext& ctx_;
  float scale_;
};

// The point is inside when it does not lie strictly on different sides of the edges, which works
// for either winding; points on an edge count as inside. For (0, 0), (1, 0), (0, 1) and the point
// (0.25, 0.25) the products are 0.25, 0.5 and 0.25, all positive, so it is inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
  bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

}  // namespace

bool Sprite::ContainsPoint(Vec2 p) const {
  // A cheap rejection before the triangles are walked. The bounds leave out transparent rims, so a
  // point out in the smoothing fringe fails here.
  if (!bounds.Contains(p)) return false;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    if (a.color.a <= 0 && b.color.a <= 0 && c.color.a <= 0) continue;  // edge smoothing only
    if (InTriangle(p, a.position, b.position, c.position)) return true;
  }
  return false;
}

std::shared_ptr<Sprite> Sprite::FromJson(const Json& art, const std::string& name, std::string& error) {
  LoadContext ctx;
  ctx.file = name;
  try {
    if (!art.is_object()) ctx.Fail("expected an object with \"shapes\"");
    for (auto& [k, v] : art.items())
      if (k != "shapes" && k != "pivot" && k != "scale") ctx.Fail("unknown key \"" + k + "\"");
    float scale = 1;
    if (art.contains("scale")) {
      // Assigning the whole path, rather than adding to it, discards what the previous section
      // left there.
      ctx.where = {".scale"};
      FieldTraits<float>::Load(scale, art["scale"], ctx);
      if (!std::isfinite(scale) || scale <= 0 || scale > 1e4f) ctx.Fail("must be above zero");
    }
    auto sprite = std::make_shared<Sprite>();
    if (art.contains("pivot")) {
      ctx.where = {".pivot"};
      FieldTraits<Vec2>::Load(sprite->pivot, art["pivot"], ctx);
      if (!math::IsFinite(sprite->pivot)) ctx.Fail("expected numbers");
    }
    ctx.where = {".shapes"};
    if (!art.contains("shapes") || !art["shapes"].is_array()) ctx.Fail("expected a list of shapes");
    Mesh mesh;
    for (size_t i = 0; i < art["shapes"].size(); ++i) {
      ctx.where = {".shapes", "[" + std::to_string(i) + "]"};
      ShapeReader(art["shapes"][i], ctx, scale).Read(mesh);
    }
    // The extent counts painted vertices only, not the transparent smoothing rims.
    Bounds2 painted;
    for (const Vertex& v : mesh.vertices)
      if (v.color.a > 0) painted.Encapsulate(v.position);
    // Art with nothing painted falls back to the box of all its vertices, so the pivot still has
    // an extent to refer to.
    if (painted.empty) painted = mesh.bounds();
    // The pivot is a fraction of the painted box, measured from its minimum. For a box from (1, 0)
    // to (3, 4) and pivot (0.5, 0.5) the origin is (2, 2), and the stored bounds run from (-1, -2)
    // to (1, 2).
    Vec2 origin = painted.min + Vec2{painted.size().x * sprite->pivot.x, painted.size().y * sprite->pivot.y};
    // Mesh and bounds must move by the same offset, since ContainsPoint tests a point against
    // both.
    sprite->mesh.Append(mesh, Affine2::Translation(-origin));
    if (!painted.empty) {
      sprite->bounds.Encapsulate(painted.min - origin);
      sprite->bounds.Encapsulate(painted.max - origin);
    }
    sprite->assetPath = name;
    return sprite;
  } catch (const TemplateError& e) {
    error = e.what();
    return nullptr;
  }
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path) {
  return LoadJsonAsset<Sprite>(path, "sprite");
}

}  // namespace ink
