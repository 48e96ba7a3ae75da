/*
 * Shows the level editor and turns keys and mouse into edits of the session's document. Open makes
 * the camera and canvas, and Build the lasting parts; from then on Update reads each frame's input
 * through Keys and Mouse, which call the document and pass its answer to Report for the message
 * and a redraw. Redraw derives the picture, markers, handles and panel from the session again.
 * Positions are handled in level units and scaled by kLevelScale when shown. A proof is only
 * requested by a key; RunAskedProof carries it out and lets frames run meanwhile, in which Update
 * listens for Escape alone.
 */
#include "app/edit/editor_window.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/edit/edit_palette.h"
#include "app/edit/edit_steps.h"
#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/platform/data_path.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_service.h"
#include "flow/LevelTemplate.h"
#include "screens/LevelPreviews.h"
#include "vocabulary/MyLevels.h"

namespace app {

INK_REGISTER(EditorWindow)
void EditorWindow::Reflect(ink::TypeBuilder<EditorWindow>&) {}

namespace {

using Json = nlohmann::ordered_json;
using ink::KeyCode;

constexpr float kLevelScale = 0.8f;   // level units to world units, as the game plays it
constexpr float kGrid = 0.25f;        // level units
constexpr float kNudge = 0.05f;       // level units, arrows without snapping
constexpr float kPickRadius = 0.6f;   // level units round an object without a size
constexpr float kHandleRadius = 0.25f;  // level units round a shape's point
constexpr int kPaletteColumns = 9;
// The rows start at -4.67 and lie 0.22 apart, so the eighth is at -6.21. A ninth would be centred
// at -6.43, below the panel's lower edge at -6.4.
constexpr size_t kRows = 8;
constexpr double kProofFrameSeconds = 1.0 / 30;  // a proof's frames: enough for the bar, few enough not to slow it
// The same 9 to 16 shape as the 7.2 by 12.8 view, at 75 pixels a unit, so the picture is not
// stretched. Change one with the other.
constexpr int kPictureWidth = 540, kPictureHeight = 960;

// `at` is relative to the parent: a palette label at {0, -0.3} sits under the middle of its cell.
// The engine owns the object, and the pointer is only borrowed.
ink::GameObject* MakeUI(ink::GameObject* parent, const std::string& name, ink::Vec2 at, ink::Vec2 size) {
  ink::GameObject* g = ink::Engine::Current().CreateObject(name);
  g->transform.SetParent(&parent->transform);
  auto* rt = g->AddComponent<ink::RectTransform>();
  rt->SetAnchoredPosition(at);
  rt->SetSize(size);
  return g;
}

// Higher orders are drawn over lower ones. The window uses 5 to 8 for the selection box, markers,
// handles and stroke, 9 for backings, 10 to 13 for controls and their text, and 20 and 21 for the
// prompt.
ink::Image* MakeImage(ink::GameObject* parent, const std::string& name, ink::Vec2 at, ink::Vec2 size, ink::Color color,
                      int order) {
  auto* image = MakeUI(parent, name, at, size)->AddComponent<ink::Image>();
  image->color = color;
  image->sortingOrder = order;
  return image;
}

// Text lets the pointer through, so ObjectUnderPointer finds the button or cell behind a label,
// which is what Mouse compares with.
ink::Text* MakeText(ink::GameObject* parent, const std::string& name, ink::Vec2 at, ink::Vec2 size, float fontSize,
                    ink::TextAnchor alignment, int order) {
  auto* text = MakeUI(parent, name, at, size)->AddComponent<ink::Text>();
  text->fontSize = fontSize;
  text->alignment = alignment;
  text->color = ink::Color{0.23f, 0.16f, 0.29f, 1};
  text->sortingOrder = order;
  text->raycastTarget = false;
  return text;
}

// The first template `j` refers to ("Prefabs/DogSkin0"), or empty.
std::string FirstTemplate(const nlohmann::json& j) {
  // An object's own reference comes before those nested in it. Plain json keeps its keys sorted,
  // so "first" goes by key name and not by the order in the file.
  if (j.is_object() && j.contains("template") && j["template"].is_string()) return j["template"];
  if (j.is_object() || j.is_array())
    for (const auto& v : j)
      if (std::string t = FirstTemplate(v); !t.empty()) return t;
  return "";
}

// The picture the object shows in play: its template's first sprite, or the first
// sprite of a template it puts on (a dog wears its skin).
std::shared_ptr<ink::Sprite> ArtOf(const std::string& resource) {
  const ink::GameObject* original = ink::Resources::Load(resource);
  if (!original) return nullptr;
  for (const ink::SpriteRenderer* r : original->GetComponentsInChildren<ink::SpriteRenderer>(true))
    if (r->sprite) return r->sprite;
  // The template has no sprite of its own, so its components are searched for another template,
  // and that one is asked in the same way. The result is null when the trail ends without a
  // sprite.
  nlohmann::json j;
  std::string file;
  if (!ink::Resources::ReadJsonAsset(resource, "template", j, file) || !j.contains("components")) return nullptr;
  const std::string worn = FirstTemplate(j["components"]);
  return worn.empty() ? nullptr : ArtOf(worn);
}

bool Held(KeyCode a, KeyCode b) { return ink::Input::GetKey(a) || ink::Input::GetKey(b); }

// A step that suits the width of the range: 1 to 40 spans 39 and moves by 0.1, 0 to 100 by 0.5, 0
// to 1 by 0.01.
double Step(const Property& p) {
  const double span = p.max - p.min;
  return span >= 50 ? 0.5 : span >= 20 ? 0.1 : span >= 5 ? 0.05 : 0.01;
}

}  // namespace

// What a panel row edits: a property, and which number of a pair.
struct EditorWindow::RowTarget {
  Property property;
  // 0 is x and 1 is y.
  int part = -1;  // -1: the whole value
};

// Defined here because RowTarget is complete only in this file, and destroying the rows kept in
// shown_ needs its full type.
EditorWindow::EditorWindow() = default;
EditorWindow::~EditorWindow() = default;

// The window keeps a pointer to `session`, which has to outlive it and must already have a
// document, since Build ends in a redraw that reads it. For the same reason the pointer is set
// before Build runs.
EditorWindow* EditorWindow::Open(ink::Engine& engine, EditSession& session, const std::string& saveTo) {
  ink::GameObject* cameraObj = engine.CreateObject("Main Camera");
  cameraObj->tag = "MainCamera";
  cameraObj->transform.SetPosition({0, 0, -10});
  cameraObj->AddComponent<ink::Camera>()->backgroundColor = ink::Color{0.749f, 0.914f, 1.0f, 1};
  ink::GameObject* root = engine.CreateObject("Editor");
  root->AddComponent<ink::RectTransform>();
  root->AddComponent<ink::Canvas>();
  auto* window = root->AddComponent<EditorWindow>();
  window->session = &session;
  window->saveTo = saveTo;
  window->Build();
  return window;
}

void EditorWindow::Build() {
  ink::GameObject* root = gameObject();
  view_ = MakeUI(root, "Level", {0, 0}, {7.2f, 12.8f})->AddComponent<ink::RawImage>();
  view_->raycastTarget = false;

  // The palette: two rows along the top, where the game shows its bar.
  const auto& palette = Palette();
  for (size_t i = 0; i < palette.size(); ++i) {
    // Nine to a row: item 0 is at {-3.2, 5.95}, item 8 at {3.2, 5.95}, and item 9 opens the second
    // row at {-3.2, 5.1}. A nineteenth item would land at height 4.25, on the status strip.
    const float x = -3.2f + static_cast<float>(i % kPaletteColumns) * 0.8f;
    const float y = 5.95f - static_cast<float>(i / kPaletteColumns) * 0.85f;
    ink::Image* cell = MakeImage(root, "Palette/" + palette[i].prefab, {x, y}, {0.74f, 0.8f},
                                 ink::Color{1, 1, 1, 0.85f}, 10);
    cell->cornerRadius = 0.12f;
    ink::Image* icon = MakeImage(cell->gameObject(), "Icon", {0, 0.08f}, {0.5f, 0.5f}, ink::Color::White(), 11);
    icon->sprite = ArtOf("Prefabs/" + palette[i].prefab);
    if (!icon->sprite) icon->color = ink::Color{0.69f, 0.48f, 0.29f, 1};  // a shape of the ground's own colour
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    MakeText(cell->gameObject(), "Label", {0, -0.3f}, {0.74f, 0.2f}, 0.11f, ink::TextAnchor::MiddleCenter, 12)->text =
        palette[i].label;
    // Mouse looks the prefab up by the cell under the pointer, which is why icon and label take no
    // clicks.
    paletteItems_[cell->gameObject()] = palette[i].prefab;
  }
  MakeImage(root, "InfoBack", {0, 4.25f}, {7.2f, 0.85f}, ink::Color{1, 1, 1, 0.7f}, 9)->raycastTarget = false;
  status_ = MakeText(root, "Status", {0, 4.5f}, {7.0f, 0.3f}, 0.18f, ink::TextAnchor::MiddleLeft, 12);
  bar_ = MakeImage(root, "ProofBar", {0, 4.28f}, {7.0f, 0.1f}, ink::Color{0.31f, 0.55f, 1, 1}, 12);
  bar_->type = ink::ImageType::Filled;
  bar_->SetFillAmount(0);
  bar_->raycastTarget = false;
  figures_ = MakeText(root, "Figures", {0, 4.0f}, {7.0f, 0.45f}, 0.16f, ink::TextAnchor::MiddleLeft, 12);

  // The properties, along the bottom, a page of them at a time under a heading.
  ink::Image* panel = MakeImage(root, "Panel", {0, -5.35f}, {7.2f, 2.1f}, ink::Color{1, 1, 1, 0.8f}, 9);
  panel->raycastTarget = false;
  heading_ = MakeText(root, "Heading", {-0.5f, -4.45f}, {6.0f, 0.22f}, 0.16f, ink::TextAnchor::MiddleLeft, 12);
  ink::Image* more = MakeImage(root, "More", {3.07f, -4.45f}, {0.83f, 0.2f}, ink::Color{0.31f, 0.55f, 1, 1}, 12);
  more->cornerRadius = 0.06f;
  MakeText(more->gameObject(), "Label", {0, 0}, {0.83f, 0.2f}, 0.14f, ink::TextAnchor::MiddleCenter, 13)->text = "more";
  more_ = more->gameObject();
  for (size_t i = 0; i < kRows; ++i) {
    const float y = -4.67f - static_cast<float>(i) * 0.22f;
    Row row;
    row.label = MakeText(root, "Property" + std::to_string(i), {-0.5f, y}, {6.0f, 0.22f}, 0.15f,
                         ink::TextAnchor::MiddleLeft, 12);
    // First minus, then plus. The names repeat from row to row, so Mouse tells the buttons apart
    // by their pointers.
    for (int side = 0; side < 2; ++side) {
      ink::Image* b = MakeImage(root, side ? "Plus" : "Minus", {side ? 3.3f : 2.85f, y}, {0.38f, 0.2f},
                                ink::Color{1, 0.48f, 0.24f, 1}, 12);
      b->cornerRadius = 0.06f;
      MakeText(b->gameObject(), "Sign", {0, 0}, {0.38f, 0.2f}, 0.16f, ink::TextAnchor::MiddleCenter, 13)->text =
          side ? "+" : "-";
      (side ? row.plus : row.minus) = b->gameObject();
    }
    rows_.push_back(row);
  }

  box_ = MakeImage(root, "BoxSelection", {0, 0}, {0, 0}, ink::Color{0.31f, 0.55f, 1, 0.25f}, 5);
  box_->raycastTarget = false;
  box_->gameObject()->SetActive(false);

  ink::GameObject* stroke = ink::Engine::Current().CreateObject("BestStroke");
  stroke->transform.SetParent(&root->transform);
  bestStroke_ = stroke->AddComponent<ink::LineRenderer>();
  bestStroke_->useWorldSpace = true;
  bestStroke_->startWidth = bestStroke_->endWidth = 0.12f;
  bestStroke_->startColor = bestStroke_->endColor = ink::Color{0.15f, 0.75f, 0.35f, 0.9f};
  bestStroke_->sortingLayerName = "UI";
  bestStroke_->sortingOrder = 8;

  ink::Image* prompt = MakeImage(root, "Prompt", {0, 0}, {6.4f, 1.6f}, ink::Color{1, 1, 1, 0.95f}, 20);
  prompt->cornerRadius = 0.2f;
  MakeText(prompt->gameObject(), "Text", {0, 0}, {6.0f, 1.4f}, 0.2f, ink::TextAnchor::MiddleCenter, 21)->text =
      "Unsaved changes.\nCtrl+S saves them; close again to leave\nwithout saving, Escape to stay.";
  prompt_ = prompt->gameObject();
  prompt_->SetActive(false);
  // These two write into the parts made above, so they come last.
  ShowProof();
  Redraw();
}

// Replaces the selection. Names the level does not have need no check here, as Redraw drops them.
void EditorWindow::Select(std::vector<std::string> objects) {
  session->selection = std::move(objects);
  Redraw();
}

// In world units; callers that want level units divide by kLevelScale again.
ink::Vec2 EditorWindow::WorldOf(const std::string& object) const {
  return session->doc->PositionOf(object) * kLevelScale;
}

// Brings the window in line with the session after a change. The picture takes a full load and
// render, so it is made again only when the level's text differs from the one last drawn; the rest
// is refreshed on each call.
void EditorWindow::Redraw() {
  EditDocument& doc = *session->doc;
  const std::string text = doc.Text();
  if (text != drawnText_) {
    // Remembered even if the text turns out not to load, so a broken level is not tried again on
    // each redraw. The last good picture then stays, and the error appears in the status line.
    drawnText_ = text;
    std::string error;
    // The picture is drawn from the template itself: what the game would show.
    ink::Engine scratch;
    if (const ink::GameObject* level = LoadLevelTemplateText(text, "edited level", error))
      view_->texture = LevelPreviews::Picture(*level, kPictureWidth, kPictureHeight, kLevelScale);
    else
      news_ = error;
  }
  // After an undo the selection can name objects that are gone. They have to go before the markers
  // ask for positions.
  std::erase_if(session->selection, [&](const std::string& o) { return !doc.Entry(o); });
  // The markers are a pool that grows to the largest selection so far; spare ones are put to
  // sleep, not destroyed. Going from three selected objects to one leaves markers 1 and 2 asleep.
  while (markers_.size() < session->selection.size())
    markers_.push_back(MakeImage(gameObject(), "Marker", {0, 0}, {0.5f, 0.5f}, ink::Color{1, 0.82f, 0.4f, 0.55f}, 6));
  for (size_t i = 0; i < markers_.size(); ++i) {
    const bool on = i < session->selection.size();
    markers_[i]->gameObject()->SetActive(on);
    // Otherwise a press on a selected object would stop at its marker and never reach HitAt.
    markers_[i]->raycastTarget = false;
    if (on) markers_[i]->rectTransform()->SetAnchoredPosition(WorldOf(session->selection[i]));
  }
  Json points;
  ink::Vec2 origin{};
  const bool shape = SelectedShape(points, origin);
  // Zero without a shape, which puts the handles to sleep.
  const size_t count = shape ? points.size() : 0;
  while (handles_.size() < count)
    handles_.push_back(MakeImage(gameObject(), "Handle", {0, 0}, {0.18f, 0.18f}, ink::Color{0.2f, 0.4f, 1, 0.9f}, 7));
  for (size_t i = 0; i < handles_.size(); ++i) {
    handles_[i]->gameObject()->SetActive(i < count);
    handles_[i]->raycastTarget = false;
    // Points are kept relative to their object, so the position is added before scaling: an object
    // at {2, 1} with a point {0.5, 0} has its handle at {2, 0.8}.
    if (i < count)
      handles_[i]->rectTransform()->SetAnchoredPosition(
          (origin + ink::Vec2{points[i][0].get<float>(), points[i][1].get<float>()}) * kLevelScale);
  }
  ShowPanel();
  ShowStatus();
}

// Succeeds only for a single selected object with a "points" property, and leaves both outputs
// alone otherwise. `points` is a copy: callers change it and hand it back through Set. `origin` is
// in level units.
bool EditorWindow::SelectedShape(Json& points, ink::Vec2& origin) const {
  if (session->selection.size() != 1) return false;
  const std::string& object = session->selection[0];
  const auto props = session->doc->Properties(object);
  const Property* p = FindProperty(props, "points");
  if (!p) return false;
  points = session->doc->Value(object, *p);
  origin = WorldOf(object) / kLevelScale;
  return true;
}

// 'N' adds a point at the pointer, another key removes the point nearest to it. Whether the result
// is still a valid shape is left to Set, whose refusal Report shows.
void EditorWindow::EditShape(int key) {
  Json points;
  ink::Vec2 origin{};
  if (!SelectedShape(points, origin)) return;
  // Snapped before it is made relative, so the grid is the level's and not the object's: a pointer
  // at x 1.1 over an object at 0.6 snaps to 1.0 and gives 0.4.
  const ink::Vec2 at = Snapped(PointerLevel()) - origin;
  auto point = [&](size_t i) { return ink::Vec2{points[i][0].get<float>(), points[i][1].get<float>()}; };
  if (key == 'N') {
    // Into the edge nearest the pointer.
    size_t best = 0;
    float bestDistance = 1e9f;
    for (size_t i = 0; i < points.size(); ++i) {
      // The remainder joins the last point to the first, so the closing edge is tried too.
      const ink::Vec2 a = point(i), b = point((i + 1) % points.size());
      // How much longer the way from a to b becomes by way of the pointer. For an edge from {0, 0}
      // to {4, 0}, a pointer at {2, 0} gives 0 and one at {2, 1.5} gives 2.5 + 2.5 - 4 = 1.
      const float d = ink::Distance(a, at) + ink::Distance(b, at) - ink::Distance(a, b);
      if (d < bestDistance) bestDistance = d, best = i;
    }
    // Goes right after the edge's first point, which keeps the order round the outline; for the
    // closing edge that is the end of the list. Rounding to thousandths keeps float noise out of
    // the stored numbers.
    points.insert(points.begin() + static_cast<long>(best + 1), Json::array({std::round(at.x * 1000) / 1000, std::round(at.y * 1000) / 1000}));
  } else {
    size_t nearest = 0;
    for (size_t i = 1; i < points.size(); ++i)
      if (ink::Distance(point(i), at) < ink::Distance(point(nearest), at)) nearest = i;
    points.erase(points.begin() + static_cast<long>(nearest));
  }
  Report(session->doc->Set(session->selection[0], "points", points), key == 'N' ? "point added" : "point removed");
}

// Shows the properties of the one selected object, or the level's own settings when none or
// several are selected; the empty name stands for the level.
void EditorWindow::ShowPanel() {
  EditDocument& doc = *session->doc;
  const std::string object = session->selection.size() == 1 ? session->selection[0] : "";
  // Remembers which property each row stands for. StepProperty finds its target here by page and
  // row, so the list must match what is on screen.
  shown_.clear();
  for (const Property& p : doc.Properties(object)) {
    // Each number of a pair gets a row with buttons of its own.
    if (p.kind == Property::Kind::Pair) {
      shown_.push_back({p, 0});
      shown_.push_back({p, 1});
    } else {
      shown_.push_back({p, -1});
    }
  }
  // Rounded up, with one page even for an empty list: 9 entries give (9 + 7) / 8 = 2 pages.
  const size_t pages = std::max<size_t>(1, (shown_.size() + kRows - 1) / kRows);
  if (page_ >= pages || object != panelObject_) page_ = 0;  // another selection starts at its first page
  panelObject_ = object;
  const size_t first = page_ * kRows;
  heading_->text = (object.empty() ? std::string("The level") : object) + ": " + std::to_string(first + 1) + " to " +
                   std::to_string(std::min(shown_.size(), first + kRows)) + " of " + std::to_string(shown_.size()) +
                   (pages > 1 ? " (Tab or more: the next)" : "") + "   Shift steps by ten";
  more_->SetActive(pages > 1);
  for (size_t i = 0; i < rows_.size(); ++i) {
    const bool on = first + i < shown_.size();
    rows_[i].label->gameObject()->SetActive(on);
    // Points are dragged in the view, so their row has no buttons.
    const bool steps = on && shown_[first + i].property.kind != Property::Kind::Points;
    rows_[i].minus->SetActive(steps);
    rows_[i].plus->SetActive(steps);
    if (!on) continue;
    const RowTarget& t = shown_[first + i];
    const Json value = doc.Value(object, t.property);
    const std::string part = t.part < 0 ? "" : t.part == 0 ? " (x)" : " (y)";
    const Json shownValue = t.part < 0 ? value : value[static_cast<size_t>(t.part)];
    rows_[i].label->text =
        t.property.label + part + "   " + ShowValue(t.property, shownValue) + "   [" + t.property.key + "]";
  }
}

// Counts on without a limit; past the last page ShowPanel sets it back to the first.
void EditorWindow::NextPage() {
  ++page_;
  ShowPanel();
}

// Without news the last message stays, so the redraw after an edit does not wipe what the edit
// reported.
void EditorWindow::ShowStatus(const std::string& news) {
  if (!news.empty()) news_ = news;
  const EditDocument& doc = *session->doc;
  const std::string name = doc.file().empty() ? "new level" : std::filesystem::path(doc.file()).filename().string();
  status_->text = name + (doc.Modified() ? " *" : "") + "  |  snap " + (snap_ ? "on" : "off") + "  |  " +
                  std::to_string(doc.Objects().size()) + " objects" + (news_.empty() ? "" : "  |  " + news_);
}

void EditorWindow::ShowProof() {
  if (!session->proof) {
    figures_->text = "P proves the level";
    // Takes the stroke of an earlier proof off the screen.
    bestStroke_->SetPositionCount(0);
    return;
  }
  const LevelReport& r = *session->proof;
  auto yes = [](bool b) { return b ? "yes" : "no"; };
  // The stored strokes' figures, when the level has them.
  const std::string shifts = r.shifts ? std::to_string(r.shiftWins) + "/" + std::to_string(r.shifts) : "-";
  // A dash means the report has no such figure, which is different from a stroke that was tried
  // and fails.
  const std::string sloppy = !r.hasSloppy                        ? "-"
                             : r.sloppyStage == GameStage::win ? std::to_string(r.sloppyStars) + " stars"
                                                                : "fails";
  char line[400];
  // snprintf cuts the text at the buffer's size, so a long `winBy` can cost the last figures but
  // not overrun the line. Robustness and the easy share are fractions shown as percentages: 0.85
  // becomes 85%.
  std::snprintf(line, sizeof line,
                "winnable %s (%d stars, ink %.2f, %s)  losable %s  robust %.0f%%\n"
                "easy %.0f%%  simple wins %s, 3 stars %s  careless wins %s  shifts %s  sloppy %s  tries %d",
                r.winnable ? "yes" : "NO", r.stars, r.ink, r.winBy.c_str(), r.losable ? "yes" : "NO",
                r.robustness * 100, r.EasyShare() * 100, yes(r.SimpleWins()), yes(r.simple3Star),
                r.CarelessWins() ? "YES" : "no", shifts.c_str(), sloppy.c_str(), r.tries);
  figures_->text = line;
  bestStroke_->SetPositionCount(static_cast<int>(r.win.points.size()));
  // The stroke's points are used as they come, without kLevelScale, unlike the positions of
  // objects.
  for (size_t i = 0; i < r.win.points.size(); ++i) bestStroke_->SetPosition(static_cast<int>(i), ink::Vec3(r.win.points[i]));
}

// Ends a proof. A stopped or failed one is not stored, and as RunAskedProof has dropped the one
// before, the window then shows no proof.
void EditorWindow::Proven(LevelReport report) {
  bar_->SetFillAmount(1);
  if (stopProof_) {
    ShowStatus("proof stopped");
  } else if (!report.error.empty()) {
    ShowStatus(report.error);
  } else {
    // The messages are put together before the move below empties `report`.
    const std::string warning = report.warnings.empty() ? "" : "; " + report.warnings.front();
    ShowStatus(std::string(report.winnable ? "proven (A: hint and ink limit)" : "proven") + warning);
    session->proof = std::move(report);
  }
  ShowProof();
}

// Does nothing unless a proof was asked for, and otherwise returns once it has ended or was
// stopped. `frame` is called during the proof to keep the window alive; false from it stops the
// proof.
void EditorWindow::RunAskedProof(const std::function<bool()>& frame) {
  if (!proofAsked_) return;
  proofAsked_ = false;
  // While this is set Update takes no edits, so the document does not change under the proof that
  // is reading it.
  proving_ = true;
  stopProof_ = false;
  session->proof.reset();
  ShowProof();
  auto shown = std::chrono::steady_clock::now();
  const VerifyControl control{[&](const VerifyProgress& p) {
                                // Held at 0.99 so the bar is full only when Proven says so, even
                                // if the tries exceed the plan. 30 tries of 120 planned show as
                                // 0.25.
                                bar_->SetFillAmount(std::min(0.99f, static_cast<float>(p.tries) / static_cast<float>(p.planned)));
                                const auto now = std::chrono::steady_clock::now();
                                // The bar's value is already set, but no frame is due yet. Escape
                                // is therefore noticed at the next frame, not at the next try.
                                if (std::chrono::duration<double>(now - shown).count() < kProofFrameSeconds) return;
                                shown = now;
                                ShowStatus(std::string("proving: ") + p.phase + ", try " + std::to_string(p.tries) +
                                           " (Escape stops)");
                                // Update can raise the same flag during the frame. `control` holds
                                // the flag's address, so the proof sees a stop from either side.
                                if (!frame()) stopProof_ = true;
                              },
                              &stopProof_};
  LevelReport report = ProveLevel(*session->doc, control);
  proving_ = false;
  Proven(std::move(report));
}

// Proves at once and blocks until it is done. The callback runs no frame, so the bar does not move
// and Escape is not heard.
void EditorWindow::ProveNow() {
  proofAsked_ = true;
  RunAskedProof([] { return true; });
}

// With unsaved changes the first call puts the prompt up and refuses; a second call while it is up
// agrees. Escape or Save takes the prompt down, and the next attempt to close asks again.
bool EditorWindow::MayClose() {
  if (!session->doc->Modified() || promptShown_) return true;
  promptShown_ = true;
  prompt_->SetActive(true);
  return false;
}

// The common end of an edit. The message goes first because Redraw may find that the level no
// longer loads, and that error then replaces it.
void EditorWindow::Report(const std::optional<std::string>& error, const std::string& done) {
  ShowStatus(error ? *error : done);
  Redraw();
}

void EditorWindow::Save() {
  EditDocument& doc = *session->doc;
  // The document's own file comes first; `saveTo` serves only a level that has none.
  std::string file = doc.file().empty() ? saveTo : doc.file();
  // The empty name lets the first turn of the loop run, and the number then rises until a name is
  // free: with Level1.json and Level2.json there, the level becomes Level3.json.
  if (file.empty()) {
    // A new level goes among the player's own, under a name nothing holds yet.
    for (int n = 1; file.empty() || std::filesystem::exists(file); ++n)
      file = MyLevels::Folder() + "/Level" + std::to_string(n) + ".json";
  }
  const LevelReport* p = session->proof ? &*session->proof : nullptr;
  Report(doc.Save(file, p && p->winnable ? &p->win : nullptr, p && p->losable ? &p->lose : nullptr),
         "saved " + file);
  promptShown_ = false;
  prompt_->SetActive(false);
}

// In level units, so a pointer at world x 0.8 is at 1. Without a main camera it gives {0, 0}.
ink::Vec2 EditorWindow::PointerLevel() const {
  ink::Camera* cam = ink::Camera::main();
  if (!cam) return {};
  return cam->ScreenToWorldPoint(ink::Input::mousePosition()).xy() / kLevelScale;
}

// To the nearest grid point: 1.1 becomes 1.0 and 1.2 becomes 1.25.
ink::Vec2 EditorWindow::Snapped(ink::Vec2 p) const {
  if (!snap_) return p;
  return {std::round(p.x / kGrid) * kGrid, std::round(p.y / kGrid) * kGrid};
}

std::string EditorWindow::HitAt(ink::Vec2 level) const {
  // The smallest object under the point: a dog on the ground, not the ground.
  std::string best;
  float bestArea = 1e9f;
  for (const std::string& o : session->doc->Objects()) {
    const Json& e = *session->doc->Entry(o);
    const ink::Vec2 at = WorldOf(o) / kLevelScale;
    // Half the width and height that count as a hit. A scale is taken as the size, without its
    // sign, but never less than 0.3 to each side, so thin shapes can still be caught: a scale of
    // [4, 0.1] gives {2, 0.3}. Rotation is not considered.
    ink::Vec2 half{kPickRadius, kPickRadius};
    if (e.contains("scale") && e["scale"].is_array())
      half = {std::max(kPickRadius / 2, std::fabs(e["scale"][0].get<float>()) / 2),
              std::max(kPickRadius / 2, std::fabs(e["scale"][1].get<float>()) / 2)};
    if (std::fabs(level.x - at.x) > half.x || std::fabs(level.y - at.y) > half.y) continue;
    const float area = half.x * half.y;
    // Strictly smaller, so of two equal objects the first in the list wins.
    if (area < bestArea) bestArea = area, best = o;
  }
  return best;
}

// `direction` is a signed number of steps, 10 or -10 with Shift. A flag ignores it and a choice
// looks only at its sign.
void EditorWindow::StepProperty(size_t row, int direction) {
  // From the row on screen to its place in the whole list: row 2 of page 1 is entry 10.
  row += page_ * kRows;
  if (row >= shown_.size()) return;
  EditDocument& doc = *session->doc;
  const std::string object = session->selection.size() == 1 ? session->selection[0] : "";
  const RowTarget t = shown_[row];
  Json value = doc.Value(object, t.property);
  switch (t.property.kind) {
    case Property::Kind::Number:
      // Rounding to thousandths keeps repeated steps from gathering float error, and the clamp
      // stops at the range: in 1 to 40, a step of 0.1 up from 39.95 gives 40.
      value = std::clamp(std::round((value.get<double>() + direction * Step(t.property)) * 1000) / 1000, t.property.min,
                         t.property.max);
      break;
    case Property::Kind::Pair: {
      const size_t k = static_cast<size_t>(t.part);
      value[k] = std::clamp(std::round((value[k].get<double>() + direction * Step(t.property)) * 1000) / 1000,
                            t.property.min, t.property.max);
      break;
    }
    case Property::Kind::Flag:
      value = !value.get<bool>();
      break;
    case Property::Kind::Points:
      return;  // dragged, not stepped
    case Property::Kind::Choice: {
      const auto& c = t.property.choices;
      auto at = std::find(c.begin(), c.end(), value.get<std::string>());
      // Adding the size first keeps the index from going below zero: back from the first of three
      // choices is 0 - 1 + 3 = 2, the last. A value that is not among the choices counts as the
      // first.
      const long i = (at == c.end() ? 0 : at - c.begin()) + (direction > 0 ? 1 : -1) + static_cast<long>(c.size());
      value = c[static_cast<size_t>(i) % c.size()];
      break;
    }
  }
  Report(doc.Set(object, t.property.key, value), t.property.label + " set");
}

// One chain of branches, so a frame carries out at most one command besides the arrows. The letter
// commands ask for Ctrl to be up, which leaves Ctrl with a letter free for commands of its own.
void EditorWindow::Keys() {
  using ink::Input::GetKeyDown;
  EditDocument& doc = *session->doc;
  const bool ctrl = Held(KeyCode::LeftControl, KeyCode::RightControl);
  const bool shift = Held(KeyCode::LeftShift, KeyCode::RightShift);
  auto& sel = session->selection;
  if (ctrl && GetKeyDown(KeyCode::Z)) {
    const bool done = shift ? doc.Redo() : doc.Undo();
    Report(std::nullopt, done ? (shift ? "redone" : "undone") : "nothing to " + std::string(shift ? "redo" : "undo"));
  } else if (ctrl && GetKeyDown(KeyCode::Y)) {
    Report(std::nullopt, doc.Redo() ? "redone" : "nothing to redo");
  } else if (ctrl && GetKeyDown(KeyCode::S)) {
    Save();
  } else if (ctrl && GetKeyDown(KeyCode::D)) {
    std::vector<std::string> copies;
    Report(doc.Duplicate(sel, &copies), "copied");
    // The copies become the selection, so a move that follows takes them and not the originals.
    if (!copies.empty()) Select(copies);
  } else if (GetKeyDown(KeyCode::Delete) || GetKeyDown(KeyCode::Backspace)) {
    const auto error = doc.Delete(sel);
    // A refused delete keeps the selection.
    if (!error) sel.clear();
    Report(error, "deleted");
  } else if (!ctrl && GetKeyDown(KeyCode::R)) {
    Report(doc.Rotate(sel, shift ? -15.0f : 15.0f), "turned");
  } else if (!ctrl && (GetKeyDown(KeyCode::E) || GetKeyDown(KeyCode::Q))) {
    // The two factors cancel out, so E and then Q give the old size back but for rounding.
    Report(doc.Scale(sel, GetKeyDown(KeyCode::E) ? 1.1f : 1 / 1.1f), "resized");
  } else if (!ctrl && GetKeyDown(KeyCode::G)) {
    snap_ = !snap_;
    ShowStatus(snap_ ? "snapping to a grid of 0.25" : "no snapping");
  } else if (!ctrl && (GetKeyDown(KeyCode::N) || GetKeyDown(KeyCode::X))) {
    EditShape(GetKeyDown(KeyCode::N) ? 'N' : 'X');
  } else if (!ctrl && GetKeyDown(KeyCode::Tab)) {
    NextPage();
  } else if (!ctrl && GetKeyDown(KeyCode::L)) {
    Select({});
  } else if (!ctrl && GetKeyDown(KeyCode::P)) {
    // Only a request: the proof runs frames itself and so cannot start from inside one.
    // RunAskedProof picks it up.
    proofAsked_ = true;
    ShowStatus("proving...");
  } else if (!ctrl && GetKeyDown(KeyCode::A) && session->proof) {
    Report(doc.ApplyProof(session->proof->win, session->proof->ink), "hint and ink limit set from the proof");
  } else if (!ctrl && GetKeyDown(KeyCode::T)) {
    if (auto why = doc.Check())
      ShowStatus("cannot play: " + *why);
    else
      playRequested_ = true;
  } else if (GetKeyDown(KeyCode::Escape)) {
    // Escape answers an open prompt first, and clears the selection only when there is none.
    if (promptShown_) {
      promptShown_ = false;
      prompt_->SetActive(false);
    } else {
      Select({});
    }
  }
  // Apart from the chain above, so two arrows pressed in the same frame both move the selection,
  // which gives a diagonal.
  const float step = snap_ ? kGrid : kNudge;
  for (auto [key, by] : {std::pair{KeyCode::LeftArrow, ink::Vec2{-step, 0}}, std::pair{KeyCode::RightArrow, ink::Vec2{step, 0}},
                         std::pair{KeyCode::UpArrow, ink::Vec2{0, step}}, std::pair{KeyCode::DownArrow, ink::Vec2{0, -step}}})
    if (GetKeyDown(key) && !sel.empty()) Report(doc.Move(sel, by), "moved");
}

// A press settles what kind of drag begins, holding the button only draws the selection box, and
// the release makes the edit. A whole drag is thus one change to the document, however many frames
// it lasts.
void EditorWindow::Mouse() {
  EditDocument& doc = *session->doc;
  const ink::Vec2 at = PointerLevel();
  if (ink::Input::GetMouseButtonDown(0)) {
    const ink::GameObject* ui = ink::UI::ObjectUnderPointer();
    for (size_t i = 0; ui && i < rows_.size(); ++i)
      if (ui == rows_[i].minus || ui == rows_[i].plus) {
        const int by = Held(KeyCode::LeftShift, KeyCode::RightShift) ? 10 : 1;
        return StepProperty(i, ui == rows_[i].plus ? by : -by);
      }
    if (ui && ui == more_) return NextPage();
    if (auto it = paletteItems_.find(ui); it != paletteItems_.end()) {
      drag_ = Drag::Place;
      placing_ = it->second;
      ShowStatus("placing " + placing_ + ": let go over the level");
      return;
    }
    // Another part of the window is under the pointer, so the level behind it is left alone.
    if (ui) return;
    dragFrom_ = at;
    Json points;
    ink::Vec2 origin{};
    // Handles are tried before objects; otherwise a press on a point could pick up the whole
    // shape.
    if (SelectedShape(points, origin))
      for (size_t i = 0; i < points.size(); ++i)
        if (ink::Distance(origin + ink::Vec2{points[i][0].get<float>(), points[i][1].get<float>()}, at) < kHandleRadius) {
          drag_ = Drag::Point;
          draggedPoint_ = i;
          return;
        }
    const std::string hit = HitAt(at);
    const bool shift = Held(KeyCode::LeftShift, KeyCode::RightShift);
    auto& sel = session->selection;
    if (hit.empty()) {
      drag_ = Drag::Box;
      // With Shift the box adds to what is selected already.
      if (!shift) sel.clear();
    } else {
      drag_ = Drag::Move;
      // Shift adds the object or takes it out. A plain press on an object that is selected keeps
      // the whole selection, so that several can be dragged together.
      const bool selected = std::find(sel.begin(), sel.end(), hit) != sel.end();
      if (shift && selected)
        std::erase(sel, hit);
      else if (shift)
        sel.push_back(hit);
      else if (!selected)
        sel = {hit};
    }
    Redraw();
    return;
  }
  if (drag_ == Drag::Box && ink::Input::GetMouseButton(0)) {
    box_->gameObject()->SetActive(true);
    // The box is placed by its middle: dragged from {1, 1} to {3, 2} in level units, it is centred
    // at {1.6, 1.2} with a size of {1.6, 0.8}.
    box_->rectTransform()->SetAnchoredPosition((dragFrom_ + at) * (kLevelScale / 2));
    box_->rectTransform()->SetSize({std::fabs(at.x - dragFrom_.x) * kLevelScale, std::fabs(at.y - dragFrom_.y) * kLevelScale});
  }
  if (!ink::Input::GetMouseButtonUp(0)) return;
  // Cleared before the edits, so the next press starts afresh. A release after a press on a button
  // finds None here and does nothing.
  const Drag ended = drag_;
  drag_ = Drag::None;
  box_->gameObject()->SetActive(false);
  // Letting go over a part of the window places nothing.
  if (ended == Drag::Place && !ink::UI::ObjectUnderPointer()) {
    std::string placed;
    const auto error = doc.Place(placing_, Snapped(at), &placed);
    if (!error) session->selection = {placed};
    Report(error, "placed " + placed);
  } else if (ended == Drag::Point) {
    Json points;
    ink::Vec2 origin{};
    // Read afresh, because a key pressed during the drag may have changed the selection or the
    // number of points since the index was taken.
    if (SelectedShape(points, origin) && draggedPoint_ < points.size()) {
      const ink::Vec2 p = Snapped(at) - origin;
      points[draggedPoint_] = Json::array({std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000});
      Report(doc.Set(session->selection[0], "points", points), "point moved");
    }
  } else if (ended == Drag::Move) {
    // Both ends are snapped, so the shift is a whole number of grid steps and an object off the
    // grid keeps its offset: from 0.1 to 0.6 the shift is 0.5 - 0 = 0.5.
    const ink::Vec2 by = snap_ ? Snapped(at) - Snapped(dragFrom_) : at - dragFrom_;
    // A click without movement ends here and makes no edit.
    if (by.x != 0 || by.y != 0) Report(doc.Move(session->selection, by), "moved");
  } else if (ended == Drag::Box) {
    const ink::Vec2 lo{std::min(at.x, dragFrom_.x), std::min(at.y, dragFrom_.y)};
    const ink::Vec2 hi{std::max(at.x, dragFrom_.x), std::max(at.y, dragFrom_.y)};
    for (const std::string& o : doc.Objects()) {
      const ink::Vec2 p = WorldOf(o) / kLevelScale;
      if (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y &&
          std::find(session->selection.begin(), session->selection.end(), o) == session->selection.end())
        session->selection.push_back(o);
    }
    Redraw();
  }
}

void EditorWindow::Update() {
  // Keys and Mouse use the document without asking, so this check has to come before them.
  if (!session || !session->doc) return;
  if (proving_) {
    if (ink::Input::GetKeyDown(KeyCode::Escape)) stopProof_ = true;
    return;
  }
  Keys();
  Mouse();
}

}  // namespace app
