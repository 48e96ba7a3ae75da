/*
 * Pins down the order in which the engine calls components, and the moment at which destroyed
 * objects really go. Small components record or count their calls; a test builds objects by hand
 * or from JSON text, steps the engine with Frame, and compares the record. Creation calls run at
 * once, Start and the per-frame calls wait for a frame, and destruction waits for the end of one.
 * The call record is a global shared by the tests, so it has to be emptied before each of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"

namespace {

// Holds calls from all Probe objects in one list, which is what makes the order between objects
// visible.
std::vector<std::string> g_calls;

// Records every lifecycle call as "<object>.<call>".
class Probe : public ink::Component {
  INK_COMPONENT(Probe)
 public:
  // Update is counted here and not recorded, so the lists compared in the tests hold only one-time
  // and state-change calls.
  int frames = 0;
  void Awake() override { g_calls.push_back(name() + ".Awake"); }
  void OnEnable() override { g_calls.push_back(name() + ".OnEnable"); }
  void Start() override { g_calls.push_back(name() + ".Start"); }
  void Update() override { ++frames; }
  void OnDisable() override { g_calls.push_back(name() + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(name() + ".OnDestroy"); }
};
INK_REGISTER(Probe)
void Probe::Reflect(ink::TypeBuilder<Probe>&) {}

// Per-frame callbacks overridden privately, and one inherited from a base that overrides
// it: the frame passes skip only the callbacks a type leaves at the default.
class Ticker : public ink::Component {
  INK_COMPONENT(Ticker)
 public:
  int fixed = 0, late = 0;

 private:
  // Private on purpose: a check for overrides that needs access to the member from outside would
  // miss these two.
  void FixedUpdate() override { ++fixed; }
  void LateUpdate() override { ++late; }
};
INK_REGISTER(Ticker)
void Ticker::Reflect(ink::TypeBuilder<Ticker>&) {}

// Overrides nothing itself. Its callbacks come from Ticker, so they must still count as overridden
// and be called.
class TickerChild : public Ticker {
  INK_COMPONENT(TickerChild)
};
INK_REGISTER(TickerChild)
void TickerChild::Reflect(ink::TypeBuilder<TickerChild>&) {}

// GoogleTest builds a new fixture for each test, so each one starts with its own engine. SetUp
// runs after the engine is constructed and before the test body.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  ink::Engine engine;
};

TEST_F(LifecycleTest, CreationRunsInsideTheCopyAndStartBeforeTheFirstFrame) {
  ink::GameObject* t = ink::Resources::LoadFromText(
      R"({"name": "A", "components": [{"type": "Probe"}],
          "children": [{"name": "B", "components": [{"type": "Probe"}]},
                       {"name": "C", "active": false, "components": [{"type": "Probe"}]}]})",
      "test");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(g_calls.empty()) << "a loaded template is dormant";
  ink::GameObject* copy = ink::Instantiate(t);
  // The parent comes before its child, and each object gets OnEnable right after its own Awake,
  // before the next object wakes. C is inactive and gets neither call.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
  g_calls.clear();
  engine.Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Start", "B.Start"}));
  // Start and the first Update fall in the same frame, so one Frame call already gives a count of
  // 1.
  EXPECT_EQ(copy->GetComponent<Probe>()->frames, 1);

  // The inactive child wakes when it is activated.
  g_calls.clear();
  copy->transform.Find("C")->gameObject()->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
}

TEST_F(LifecycleTest, FramePassesCallEveryOverriddenCallbackAndSkipOnlyTheDefaults) {
  constexpr auto kNoContacts = ink::Component::kNoContacts;
  // The mask names the callbacks left at their defaults. Probe overrides Update, so kNoUpdate must
  // be missing from it; a wrongly set bit would make the frame pass skip a real override.
  EXPECT_EQ(Probe::StaticType().unusedCallbacks,
            ink::Component::kNoFixedUpdate | ink::Component::kNoLateUpdate | kNoContacts);
  EXPECT_EQ(Ticker::StaticType().unusedCallbacks, ink::Component::kNoUpdate | kNoContacts);
  EXPECT_EQ(TickerChild::StaticType().unusedCallbacks, ink::Component::kNoUpdate | kNoContacts);
  ink::GameObject* g = ink::GameObject::Create("T");
  auto* ticker = g->AddComponent<Ticker>();
  auto* child = g->AddComponent<TickerChild>();
  auto* probe = g->AddComponent<Probe>();
  // 0.02 s physics steps in 1/60 s frames: 5 steps in 6 frames.
  for (int i = 0; i < 6; ++i) engine.Frame();
  // Both are viewed as Ticker because the counters live in that base; the child has its own copy
  // of them.
  for (const Ticker* t : {static_cast<Ticker*>(ticker), static_cast<Ticker*>(child)}) {
    EXPECT_EQ(t->late, 6);
    EXPECT_EQ(t->fixed, 5);
  }
  EXPECT_EQ(probe->frames, 6);
}

TEST_F(LifecycleTest, SceneLoadRunsEveryCreationCallBeforeAnyStart) {
  ink::Resources::LoadFromText(
      R"({"children": [{"name": "X", "components": [{"type": "Probe"}]},
                       {"name": "Y", "components": [{"type": "Probe"}]}]})",
      "Scenes/Probe");
  // The build list refers to the scene by the name its text was loaded under, so the two strings
  // must match. LoadScene then takes an index into this list.
  engine.SetBuildScenes({"Scenes/Probe"});
  ASSERT_TRUE(engine.LoadScene(0));
  engine.Frame();
  // Both objects are awake and enabled before either one starts, so a Start may rely on every
  // other object of the scene having had its Awake.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"X.Awake", "X.OnEnable", "Y.Awake", "Y.OnEnable", "X.Start",
                                                "Y.Start"}));
}

// Destroys its victim during its per-frame call and looks at it again at once.
class Destroyer : public ink::Component {
  INK_COMPONENT(Destroyer)
 public:
  // A Ref and not a raw pointer, so that later Updates read null once the victim is gone and skip
  // the block.
  ink::Ref<ink::GameObject> victim;
  bool stillThereAfterDestroy = false;
  void Update() override {
    if (auto* v = victim.get()) {
      ink::Destroy(v);
      // Read right after Destroy, within the same call, where the object must still be found.
      stillThereAfterDestroy = victim.get() != nullptr;
    }
  }
};
INK_REGISTER(Destroyer)
void Destroyer::Reflect(ink::TypeBuilder<Destroyer>& t) { t.Field("victim", &Destroyer::victim); }

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
  ink::GameObject* a = ink::GameObject::Create("A");
  ink::GameObject* b = ink::GameObject::Create("B");
  b->transform.SetParent(&a->transform);
  a->AddComponent<Probe>();
  b->AddComponent<Probe>();
  ink::Ref<ink::GameObject> ra(a), rb(b);
  auto* d = ink::GameObject::Create("D")->AddComponent<Destroyer>();
  // Only A is handed over for destruction; B goes because it is A's child.
  d->victim = a;
  engine.Frame();
  EXPECT_TRUE(d->stillThereAfterDestroy);
  EXPECT_FALSE(ra.get());
  EXPECT_FALSE(rb.get());
  // The list also holds earlier calls, so only the last four are compared. Taking end() - 4 needs
  // at least four recorded calls.
  std::vector<std::string> tail(g_calls.end() - 4, g_calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(LifecycleTest, DeactivationCallsOnDisableAndReactivationOnEnable) {
  ink::GameObject* a = ink::GameObject::Create("A");
  a->AddComponent<Probe>();
  engine.Frame();
  g_calls.clear();
  a->SetActive(false);
  engine.Frame();
  // One frame ran before the deactivation and one after it; only the first was counted.
  EXPECT_EQ(a->GetComponent<Probe>()->frames, 1) << "no per-frame call while inactive";
  a->SetActive(true);
  // Awake and Start are missing from this list: they do not run again on reactivation.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(LifecycleTest, RefsReadEmptyAfterDestroy) {
  ink::GameObject* a = ink::GameObject::Create("A");
  Probe* p = a->AddComponent<Probe>();
  ink::Ref<Probe> ref(p);
  EXPECT_EQ(ref.get(), p);
  ink::Destroy(a);
  // Destroy only marks the end; the pointer stays valid for the rest of the frame.
  EXPECT_EQ(ref.get(), p) << "until the frame ends";
  engine.Frame();
  EXPECT_EQ(ref.get(), nullptr);
  if (auto* q = ref.get()) q->Update();  // the safe call form never reaches a dead object
}

// References are looked up by id in pages of ids; thousands of objects come and go
// across several pages while older and newer references stay right.
TEST_F(LifecycleTest, RefsStayRightAcrossThousandsOfObjectsComingAndGoing) {
  ink::GameObject* kept = ink::GameObject::Create("kept");
  ink::Ref<ink::GameObject> keptRef(kept);
  std::vector<ink::Ref<ink::GameObject>> gone;
  for (int i = 0; i < 5000; ++i) {
    ink::GameObject* g = ink::GameObject::Create("g");
    gone.emplace_back(g);
    ink::Destroy(g);
    // Frames run at i = 0, 1000, 2000, 3000 and 4000, so objects go in batches of 1 and then 1000.
    // The last 999 go in the frame after the loop.
    if (i % 1000 == 0) engine.Frame();
  }
  engine.Frame();
  ink::GameObject* late = ink::GameObject::Create("late");
  EXPECT_EQ(keptRef.get(), kept);
  EXPECT_EQ(ink::Ref<ink::GameObject>(late).get(), late);
  for (auto& r : gone) EXPECT_EQ(r.get(), nullptr);
  // An id far beyond the newest one was never given out; the lookup must answer null and not read
  // past its pages.
  EXPECT_EQ(ink::Object::Find(late->id() + 100000), nullptr);
}

TEST_F(LifecycleTest, FindByNameAndPathAndType) {
  ink::GameObject* a = ink::GameObject::Create("Root");
  ink::GameObject* b = ink::GameObject::Create("DrawingManager");
  b->transform.SetParent(&a->transform);
  b->AddComponent<Probe>();
  EXPECT_EQ(engine.Find("DrawingManager"), b);
  // A bare name finds an object at any depth, while a name with a slash is followed as a path from
  // a root.
  EXPECT_EQ(engine.Find("Root/DrawingManager"), b);
  EXPECT_EQ(engine.FindObjectOfType<Probe>(), b->GetComponent<Probe>());
  b->SetActive(false);
  EXPECT_EQ(engine.Find("DrawingManager"), nullptr) << "find sees active objects only";
  // Passing true includes inactive objects, so the Probe that the name search no longer reaches is
  // found.
  EXPECT_NE(engine.FindObjectOfType<Probe>(true), nullptr);
}

TEST_F(LifecycleTest, ReferencesBetweenTopLevelSceneObjectsPointAtTheLoadedObjects) {
  ink::Resources::LoadFromText(
      R"({"children": [{"name": "X", "components": [{"type": "Destroyer", "victim": "Y/Child"}]},
                       {"name": "Y", "children": [{"name": "Child"}]}]})",
      "Scenes/Linked");
  engine.SetBuildScenes({"Scenes/Linked"});
  ASSERT_TRUE(engine.LoadScene(0));
  auto* d = engine.Find("X")->GetComponent<Destroyer>();
  // X is listed before Y, yet its reference leads into Y: paths can only be resolved once the
  // whole scene is built. The result must be the live child, not the one in the dormant template.
  EXPECT_EQ(d->victim.get(), engine.Find("Y/Child"));
}

TEST_F(LifecycleTest, KeptObjectsSurviveASceneLoad) {
  ink::Resources::LoadFromText(R"({"children": [{"name": "S"}]})", "Scenes/One");
  engine.SetBuildScenes({"Scenes/One"});
  ink::GameObject* kept = ink::GameObject::Create("Kept");
  ink::GameObject* lost = ink::GameObject::Create("Lost");
  ink::Ref<ink::GameObject> rk(kept), rl(lost);
  engine.KeepAcrossLoads(kept);
  engine.LoadScene(0);
  EXPECT_TRUE(rk.get());
  // No frame runs between the load and this check, so LoadScene itself has removed the object that
  // was not kept.
  EXPECT_FALSE(rl.get());
  EXPECT_NE(engine.Find("S"), nullptr);
  EXPECT_EQ(engine.activeSceneIndex(), 0);
}

}  // namespace
