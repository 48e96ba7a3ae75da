/*
 * Checks how JSON text becomes a dormant template, and how copies of it get their fields,
 * references and bindings. One component with a field of nearly every kind is registered under
 * JSON names; tests load text that sets those fields, instantiate the result and look at the live
 * copy. Paths in the text must end up pointing at objects of the same copy. Bad text must give
 * null, a precise error line and no leftover objects. Loading needs a living engine, so each test
 * creates one first, and some create a new one per load to show what is kept between engines.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "support/TempFolder.h"

namespace {

enum class Mode { Walk, Fly };

// Carries the fields the templates set and the methods the bindings call. Each method only stores
// what it received, so a test can tell whether it ran and with which value.
class Link : public ink::Component {
  INK_COMPONENT(Link)
 public:
  float speed = 1;
  int count = 0;
  bool flag = false;
  std::string label;
  ink::Vec2 offset;
  ink::Color tint;
  // Written in JSON by name, "Walk" or "Fly", and not by number.
  Mode mode = Mode::Walk;
  ink::Ref<ink::GameObject> target;
  ink::Ref<Link> peer;
  std::vector<ink::Ref<ink::GameObject>> points;
  // Registered as a copied field, unlike target: it names something to be instantiated, so the
  // loader refuses a reference to its own holder or a parent.
  ink::Ref<ink::GameObject> prefab;
  ink::Binding action;
  int clicks = 0;
  // Starts at -1, which no test passes, so a call that never happened can be told from one with a
  // value.
  int chosen = -1;
  std::string said;
  ink::Ref<ink::GameObject> picked;
  void Click() { ++clicks; }
  void Choose(int index) { chosen = index; }
  void Say(const std::string& text) { said = text; }
  void Pick(ink::GameObject* obj) { picked = obj; }
};
}  // namespace
// Stands at global scope, so the unnamed namespace is closed before it and opened again after it.
// The names follow the order of the enumerators.
INK_ENUM_NAMES(Mode, "Walk", "Fly")
namespace {
INK_REGISTER(Link)
void Link::Reflect(ink::TypeBuilder<Link>& t) {
  // These strings are the keys in template text and the method names in bindings. Changing one
  // breaks the text that uses it, because unknown fields are refused.
  t.Field("speed", &Link::speed)
      .Field("count", &Link::count)
      .Field("flag", &Link::flag)
      .Field("label", &Link::label)
      .Field("offset", &Link::offset)
      .Field("tint", &Link::tint)
      .Field("mode", &Link::mode)
      .Field("target", &Link::target)
      .Field("peer", &Link::peer)
      .Field("points", &Link::points)
      .CopiedField("prefab", &Link::prefab)
      .Field("action", &Link::action)
      .Method("Click", &Link::Click)
      .Method("Choose", &Link::Choose)
      .Method("Say", &Link::Say)
      .Method("Pick", &Link::Pick);
}

// A level may hold one of it, as it may hold one drawing controller.
class Controller : public ink::Component {
  INK_COMPONENT(Controller)
};
INK_REGISTER(Controller)
void Controller::Reflect(ink::TypeBuilder<Controller>& t) { t.OncePerTemplate(); }

// A list field of `n` entries, each naming the template's root.
std::string LongList(size_t n) {
  std::string points;
  // The separator goes before each entry but the first: two entries give ".", "." in quotes, with
  // no trailing comma that would make the JSON invalid.
  for (size_t i = 0; i < n; ++i) points += std::string(i ? ", " : "") + "\".\"";
  return R"({"name": "L", "components": [{"type": "Link", "points": [)" + points + "]}]}";
}

// The paths are relative to the template's root, so "Dog/A" leaves out "Level". Dog is scaled by
// 0.5, which makes the world positions of A and B differ from their local ones.
const char* kLevel = R"({
  "name": "Level", "position": [1, 2],
  "components": [{"type": "Link", "speed": 2.5, "count": 3, "flag": true, "label": "hi",
                  "offset": [0.5, -1], "tint": "#ff8000", "mode": "Fly",
                  "target": "Dog", "peer": "Dog", "points": ["Dog/A", "Dog/B"]}],
  "children": [
    {"name": "Dog", "scale": 0.5, "components": [{"type": "Link"}],
     "children": [{"name": "A", "position": [1, 0]}, {"name": "B", "position": [0, 1]}]}
  ]})";

TEST(Template, LoadsFieldsAndCopiesRemapReferencesIntoTheCopy) {
  ink::Engine engine;
  ink::GameObject* t = ink::Resources::LoadFromText(kLevel, "Levels/Test");
  ASSERT_NE(t, nullptr);
  ink::GameObject* a = ink::Instantiate(t);
  // A second copy is needed to show that references do not lead into the first copy or the
  // template.
  ink::GameObject* b = ink::Instantiate(t);
  Link* la = a->GetComponent<Link>();
  EXPECT_FLOAT_EQ(la->speed, 2.5f);
  EXPECT_EQ(la->count, 3);
  EXPECT_TRUE(la->flag);
  EXPECT_EQ(la->label, "hi");
  EXPECT_EQ(la->offset, (ink::Vec2{0.5f, -1}));
  // The green part of #ff8000 is hexadecimal 80, which is 128 of 255.
  EXPECT_NEAR(la->tint.g, 128 / 255.0f, 1e-6);
  EXPECT_EQ(la->mode, Mode::Fly);
  // The registry also describes a live component, for debugging.
  ink::Json described = Link::StaticType().Save(la);
  EXPECT_EQ(described["mode"], "Fly");
  // Saving writes the path with the root's name in front, while the loaded text said only "Dog".
  EXPECT_EQ(described["target"], "Level/Dog");
  ink::GameObject* dogA = a->transform.Find("Dog")->gameObject();
  EXPECT_EQ(la->target.get(), dogA) << "reference points into its own copy";
  // The same path "Dog" gives an object for target, but the Link on that object for peer: the
  // field's type decides.
  EXPECT_EQ(la->peer.get(), dogA->GetComponent<Link>());
  ASSERT_EQ(la->points.size(), 2u);
  EXPECT_EQ(la->points[1].get(), a->transform.Find("Dog/B")->gameObject());
  EXPECT_EQ(b->GetComponent<Link>()->target.get(), b->transform.Find("Dog")->gameObject());
  // The root is at (1, 2), and A's local (1, 0) is halved by Dog's scale: x is 1 + 0.5 = 1.5 and y
  // stays 2.
  EXPECT_EQ(a->transform.Find("Dog/A")->position(), (ink::Vec3{1.5f, 2, 0}));

  // Copying a live object remaps the same way; references outside it stay.
  la->prefab = t;
  // Copies a live object, not a template. Its target lies inside the copied tree and is remapped;
  // the template in prefab lies outside and is kept.
  ink::GameObject* c = ink::Instantiate(a);
  EXPECT_EQ(c->GetComponent<Link>()->target.get(), c->transform.Find("Dog")->gameObject());
  EXPECT_EQ(c->GetComponent<Link>()->prefab.get(), t);
}

TEST(Template, NestedTemplatesWithOverridesAndTemplateReferences) {
  ink::Engine engine;
  // Loaded first, because the next template refers to it by the name given here.
  ASSERT_NE(ink::Resources::LoadFromText(
                R"({"name": "Bee", "tag": "bee", "components": [{"type": "Link", "speed": 5, "target": "."}]})",
                "Prefabs/Bee"),
            nullptr);
  // The child entry starts from the bee template and changes name, position and speed. Its Link
  // entry adjusts the Link that is already there and adds no second one; tag and target are not
  // mentioned and keep the bee's values.
  ink::GameObject* t = ink::Resources::LoadFromText(
      R"({"name": "Hive", "components": [{"type": "Link", "prefab": {"template": "Prefabs/Bee"}}],
          "children": [{"template": "Prefabs/Bee", "name": "Scout", "position": [3, 0],
                        "components": [{"type": "Link", "speed": 9}]}]})",
      "Prefabs/Hive");
  ASSERT_NE(t, nullptr);
  ink::GameObject* hive = ink::Instantiate(t);
  ink::GameObject* scout = hive->transform.Find("Scout")->gameObject();
  EXPECT_EQ(scout->tag, "bee");
  EXPECT_FLOAT_EQ(scout->GetComponent<Link>()->speed, 9);
  EXPECT_EQ(scout->GetComponent<Link>()->target.get(), scout) << "the nested template's self reference";
  ink::GameObject* beeTemplate = hive->GetComponent<Link>()->prefab.get();
  ASSERT_NE(beeTemplate, nullptr);
  // The live hive still refers to the sleeping template itself, not to a copy of it; instantiating
  // it gives an awake object.
  EXPECT_TRUE(beeTemplate->dormant());
  ink::GameObject* bee = ink::Instantiate(beeTemplate, {1, 1, 0}, 0);
  EXPECT_FALSE(bee->dormant());
  EXPECT_EQ(bee->transform.position(), (ink::Vec3{1, 1, 0}));
}

// `depth` entries, each the only child of the one before.
std::string NestedChildren(int depth) {
  std::string text;
  // Opens depth levels around one empty object, and the last loop closes them. A depth of 1 gives
  // one object "N" whose children list holds {}.
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

TEST(Template, MalformedTemplatesNameTheFileAndTheFieldAndLeaveNothingBehind) {
  // Each text breaks one rule. The expected part names the place as well as the problem: the
  // cut-off text is 29 characters long, so its error is at column 30, and the long list holds 1001
  // entries, one more than allowed.
  struct Case {
    std::string json;
    const char* expected;  // part of the error line
  } cases[] = {
      {"", "levels/Broken.json: is empty"},
      {std::string(100000, '[') + std::string(100000, ']'), "nests deeper than"},
      {NestedChildren(60), "children nest deeper than"},
      // A copied reference to its holder or a parent: each copy would hold a copier again.
      {R"({"name": "L", "components": [{"type": "Link", "prefab": ""}]})",
       "L/components (Link).prefab: refers to \"L\", which holds this component"},
      {R"({"name": "L", "children": [{"name": "K", "components": [{"type": "Link", "prefab": "."}]}]})",
       "L/K/components (Link).prefab: refers to \"L\""},
      {R"({"name": "L", "components": [)", "is not valid JSON (line 1, column 30"},
      {R"({"name": "L", "components": [{"type": "Nope"}]})", "unknown component \"Nope\""},
      {R"({"name": "L", "components": [{"type": "Link", "sped": 1}]})", "L/components[0] (Link).sped: unknown field"},
      {R"({"name": "L", "components": [{"type": "Link", "speed": "fast"}]})", "(Link).speed: expected a number"},
      {R"({"name": "L", "components": [{"type": "Link", "count": 1.5}]})", "expected a whole number"},
      {R"({"name": "L", "components": [{"type": "Link", "mode": "Swim"}]})", "unknown value \"Swim\""},
      {R"({"name": "L", "children": [{"name": "K", "components": [{"type": "Link", "target": "Gone"}]}]})",
       "L/children[0]/K/components[0] (Link).target: no object at path \"Gone\""},
      {R"({"name": "L", "layer": "Nowhere"})", "unknown layer"},
      {R"({"name": "L", "colour": 1})", "unknown key \"colour\""},
      {R"({"template": "Prefabs/Missing"})", "cannot be loaded"},
      // Copies of a once-per-level controller stall the physics; long lists likewise.
      {R"({"name": "L", "children": [{"name": "K1", "components": [{"type": "Controller"}]},
                                     {"name": "K2", "components": [{"type": "Controller"}]}]})",
       "L/K2/components (Controller): a second Controller (the first is on \"L/K1\"); a template holds one at most"},
      {LongList(1001), "(Link).points: a list of 1001 entries, more than 1000"},
  };
  for (auto& c : cases) {
    // A new engine per case keeps the check for leftover roots from seeing objects of an earlier
    // case.
    ink::Engine engine;
    ink::LogCapture log;
    // Shortened for the failure messages, since one of the texts is 200000 characters long.
    const std::string shown = c.json.substr(0, 120);
    EXPECT_EQ(ink::Resources::LoadFromText(c.json, "levels/Broken.json"), nullptr) << shown;
    EXPECT_TRUE(log.HasPart("levels/Broken.json")) << shown;
    EXPECT_TRUE(log.HasPart(c.expected)) << shown << " gave " << ink::Resources::LastError();
    // Objects built before the error was found must be gone too, not just the return value null.
    EXPECT_TRUE(engine.roots().empty());
  }
}

TEST(Template, EachEngineBuildsFromTheTextItIsGivenNow) {
  // Parses are shared between engines; an edited template must not come back as it was.
  auto speedOf = [](const std::string& text) {
    ink::Engine engine;
    ink::GameObject* t = ink::Resources::LoadFromText(text, "Levels/Edited");
    // The speed is copied out before the local engine is destroyed; -1 stands for a failed load,
    // as no text here sets that speed.
    return t ? t->GetComponent<Link>()->speed : -1.0f;
  };
  const std::string slow = R"({"name": "L", "components": [{"type": "Link", "speed": 1}]})";
  const std::string fast = R"({"name": "L", "components": [{"type": "Link", "speed": 2}]})";
  EXPECT_EQ(speedOf(slow), 1.0f);
  EXPECT_EQ(speedOf(fast), 2.0f);
  // The broken text uses the same name as the good ones. It must fail and not bring back the last
  // good version, and it must not spoil the loads after it.
  EXPECT_EQ(speedOf(R"({"name": "L", "components": [)"), -1.0f);
  EXPECT_EQ(speedOf(fast), 2.0f);
  // Going back to the first text checks that what is kept is matched by its content and not just
  // by its name.
  EXPECT_EQ(speedOf(slow), 1.0f);
}

TEST(Template, AFileRewrittenInPlaceIsReadAgainWhateverItsTimestamps) {
  // Unchanged files are not read again; a rewrite of the same size that even keeps the
  // modification time must still be seen.
  namespace fs = std::filesystem;
  const TempFolder folder("ink_template_stamp");
  const fs::path root = folder.path();
  fs::create_directories(root / "levels");
  const fs::path file = root / "levels" / "Stamped.json";
  // One fixed time for all writes, so the modification time cannot reveal the rewrite.
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  auto write = [&](int speed) {
    // Speeds 1 and 2 are both one digit, which keeps the file size equal. The stream is closed at
    // the end of this statement, before the time is set back; a later close could change it again.
    std::ofstream(file) << R"({"name": "L", "components": [{"type": "Link", "speed": )" << speed << "}]}";
    fs::last_write_time(file, longAgo);
  };
  auto speedOfFile = [] {
    ink::Engine engine;
    ink::GameObject* t = ink::Resources::Load("Levels/Stamped");
    return t ? t->GetComponent<Link>()->speed : -1.0f;
  };
  // The assets root outlives the engines and is shared by all tests in the process, so it is saved
  // here and put back at the end.
  const std::string savedRoot = ink::Resources::AssetsRoot();
  ink::Resources::SetAssetsRoot(root.string());
  write(1);
  EXPECT_EQ(speedOfFile(), 1.0f);
  // The same file loaded again without a change must give the same result, whether or not it is
  // read again.
  EXPECT_EQ(speedOfFile(), 1.0f);
  write(2);
  EXPECT_EQ(speedOfFile(), 2.0f);
  fs::remove(file);
  // Once the file is gone the load must fail, even though its text was loaded a moment ago.
  EXPECT_EQ(speedOfFile(), -1.0f);
  ink::Resources::SetAssetsRoot(savedRoot);
}

TEST(Template, AListAtItsCapAndOneControllerPerTemplateLoad) {
  ink::Engine engine;
  // Exactly 1000 entries still load; the malformed cases show that 1001 do not.
  EXPECT_NE(ink::Resources::LoadFromText(LongList(1000), "levels/Long.json"), nullptr) << ink::Resources::LastError();
  EXPECT_NE(ink::Resources::LoadFromText(R"({"name": "L", "components": [{"type": "Controller"}],
      "children": [{"name": "K", "components": [{"type": "Link"}]}]})", "levels/One.json"), nullptr)
      << ink::Resources::LastError();
}

TEST(Template, AListSetByTwoEntriesOfOneTypeKeepsTheLastOne) {
  ink::Engine engine;
  ASSERT_NE(ink::Resources::LoadFromText(
                R"({"name": "P", "components": [{"type": "Link"}], "children": [{"name": "A"}, {"name": "B"}]})",
                "Prefabs/Points"),
            nullptr);
  // Both entries override the copy's one Link; the second list is longer, so it moves.
  ink::GameObject* t = ink::Resources::LoadFromText(
      R"({"template": "Prefabs/Points", "components": [{"type": "Link", "points": ["A"]},
                                                      {"type": "Link", "points": ["B", "A", "B", "A", "B"]}]})",
      "Levels/Twice");
  ASSERT_NE(t, nullptr) << ink::Resources::LastError();
  const auto& points = t->GetComponent<Link>()->points;
  // Five entries and not six: the second list replaces the first and is not added to it.
  ASSERT_EQ(points.size(), 5u);
  // The references were resolved after the list had reached its final place; one written to the
  // old storage would read empty here.
  EXPECT_EQ(points[0].get(), t->transform.Find("B")->gameObject());
  EXPECT_EQ(points[1].get(), t->transform.Find("A")->gameObject());
}

TEST(Template, ACopiedReferenceMayPointAnywhereButAtItsHolder) {
  ink::Engine engine;
  // K's reference "J" is looked up from the root L, not from K. J is K's sibling, so neither
  // reference leads to its own holder or a parent, and no copy would contain its copier again.
  ink::GameObject* t = ink::Resources::LoadFromText(
      R"({"name": "L", "components": [{"type": "Link", "prefab": "K"}],
          "children": [{"name": "K", "components": [{"type": "Link", "prefab": "J"}]}, {"name": "J"}]})",
      "Levels/Fine");
  ASSERT_NE(t, nullptr) << ink::Resources::LastError();
  EXPECT_EQ(t->GetComponent<Link>()->prefab.get(), t->transform.Find("K")->gameObject());
}

TEST(Template, ResourcePathsMapToAssetFilesAndCannotClimbOut) {
  ink::Engine engine;
  ink::Resources::SetAssetsRoot("/data/assets");
  // The folder part is lowercased and the file name keeps its case. The folder need not exist,
  // since only the path is built.
  EXPECT_EQ(ink::Resources::FilePath("Levels/Level-7"), "/data/assets/levels/Level-7.json");
  ink::Resources::SetAssetsRoot("");
  ink::LogCapture log;
  EXPECT_EQ(ink::Resources::Load("../secrets"), nullptr);
  EXPECT_EQ(ink::Resources::Load("Levels/NoSuchLevel"), nullptr);
  EXPECT_TRUE(log.HasPart("cannot be read"));
}

TEST(Template, BindingsHandTheirValueToMethodsThatTakeOne) {
  ink::Engine engine;
  ink::GameObject* t = ink::Resources::LoadFromText(
      R"({"name": "Cell", "components": [{"type": "Link",
          "action": {"target": ".", "method": "Choose", "arg": 7}}]})",
      "test");
  ASSERT_NE(t, nullptr);
  ink::GameObject* g = ink::Instantiate(t);
  Link* l = g->GetComponent<Link>();
  // The method name and the value 7 both came from the JSON and were carried into the copy; the
  // target "." is the copy's root.
  EXPECT_TRUE(l->action.Invoke());
  EXPECT_EQ(l->chosen, 7) << "the value loaded with the binding";
  // A binding can also be built in code, with a live object as its target and the value given
  // directly.
  EXPECT_TRUE((ink::Binding{g, "Choose", 4}.Invoke()));
  EXPECT_EQ(l->chosen, 4);
  EXPECT_TRUE((ink::Binding{g, "Say", "hi"}.Invoke()));
  EXPECT_EQ(l->said, "hi");
  ink::LogCapture log;
  EXPECT_FALSE((ink::Binding{g, "Choose", "four"}.Invoke())) << "a value that does not fit is refused";
  EXPECT_FALSE((ink::Binding{g, "Choose"}.Invoke())) << "so is a missing one";
  // Both refused calls left the earlier 4 in place, so the method was not run with a made-up
  // value.
  EXPECT_EQ(l->chosen, 4);
  EXPECT_TRUE(log.HasPart("cannot take the value"));
}

TEST(Template, BindingsHandAnObjectOfTheCopyToMethodsThatTakeOne) {
  ink::Engine engine;
  ink::GameObject* t = ink::Resources::LoadFromText(
      R"({"name": "Row", "components": [{"type": "Link",
          "action": {"target": ".", "method": "Pick", "arg": {"object": "Item"}}}],
          "children": [{"name": "Item"}]})",
      "test");
  ASSERT_NE(t, nullptr);
  ink::GameObject* g = ink::Instantiate(t);
  Link* l = g->GetComponent<Link>();
  EXPECT_TRUE(l->action.Invoke());
  // Shows that an object given as a binding's value is remapped on copying, just as reference
  // fields are.
  EXPECT_EQ(l->picked.get(), g->transform.GetChild(0)->gameObject()) << "the copy's child, not the template's";
  EXPECT_EQ(ink::FieldTraits<ink::Binding>::Save(l->action)["arg"]["object"], "Row/Item") << "saved as its path in the live tree";
  ink::LogCapture log;
  EXPECT_FALSE((ink::Binding{g, "Pick", 3}.Invoke())) << "a plain value is no object";
  // The key is "obj" where "object" is required. This is found while loading, not at the first
  // call, and the error line shows the right form.
  EXPECT_EQ(ink::Resources::LoadFromText(
                R"({"name": "R", "components": [{"type": "Link",
                    "action": {"method": "Pick", "arg": {"obj": "R"}}}]})",
                "test"),
            nullptr);
  EXPECT_TRUE(log.HasPart("{\"object\": path}"));
}

TEST(Template, BindingsCallMethodsByName) {
  ink::Engine engine;
  ink::GameObject* g = ink::GameObject::Create("g");
  Link* l = g->AddComponent<Link>();
  ink::Binding b{g, "Click"};
  EXPECT_TRUE(b.Invoke());
  EXPECT_EQ(l->clicks, 1);
  ink::LogCapture log;
  // An unknown method name makes Invoke return false and does not stop the program.
  EXPECT_FALSE((ink::Binding{g, "Nope"}.Invoke()));
  // Calls by name after a delay of 0.1 s. Running 0.2 s passes it once, which takes the count from
  // 1 to 2.
  l->Invoke("Click", 0.1f);
  engine.RunSeconds(0.2);
  EXPECT_EQ(l->clicks, 2);
}

}  // namespace
