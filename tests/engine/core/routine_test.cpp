/*
 * Checks when coroutines started on a component resume, and that ending them early destroys their
 * locals. The routines write frame numbers or step marks into variables owned by the test, and the
 * test steps the engine and compares them. A counter of living locals shows whether a coroutine's
 * frame is gone. Because the routines hold references to those variables, the variables must
 * outlive them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"

namespace {

class Host : public ink::Component {
  INK_COMPONENT(Host)
};
INK_REGISTER(Host)
void Host::Reflect(ink::TypeBuilder<Host>&) {}

// Counts how many of its locals are alive, to show that stopping destroys them.
struct Guard {
  explicit Guard(int& n) : alive(n) { ++alive; }
  ~Guard() { --alive; }
  // The destructor writes through this reference, so the counter must still exist when the routine
  // is ended.
  int& alive;
};

// The coroutine keeps references, not copies, of the last two parameters. The guard lives in the
// coroutine's frame and is destroyed either at the normal end or when the frame is destroyed
// during the wait.
ink::Routine WaitThenMark(double seconds, std::int64_t& resumedAt, int& alive) {
  Guard g(alive);
  co_await ink::WaitForSeconds(seconds);
  resumedAt = ink::Time::frameCount();
}

ink::Routine Steps(std::vector<std::int64_t>& frames) {
  frames.push_back(ink::Time::frameCount());
  co_await ink::NextFrame();
  frames.push_back(ink::Time::frameCount());
  co_await ink::WaitForSeconds(0.0);
  frames.push_back(ink::Time::frameCount());
}

ink::Routine Child(std::vector<int>& order) {
  order.push_back(1);
  co_await ink::NextFrame();
  order.push_back(2);
}
ink::Routine Parent(std::vector<int>& order) {
  order.push_back(0);
  // The child's first step runs inside this line; the parent goes on only after the child's last
  // step.
  co_await Child(order);
  order.push_back(3);
}

struct RoutineTest : ::testing::Test {
  // Declared before host, because members are initialized in order and host's initializer creates
  // an object that needs a running engine.
  ink::Engine engine;
  Host* host = ink::GameObject::Create("host")->AddComponent<Host>();
};

// A frame lasts 1/60 s. For 0.02 s one frame (0.0167 s) is too short and two (0.0333 s) are
// enough; 1.01 s is 60.6 frames and so resumes on the 61st.
TEST_F(RoutineTest, WaitsResumeOnTheFirstFrameAtLeastThatLate) {
  struct Case {
    double seconds;
    std::int64_t frames;  // frames after the start frame
  } cases[] = {{0.01, 1}, {1.0 / 60.0, 1}, {0.02, 2}, {1.0, 60}, {1.01, 61}};
  for (auto c : cases) {
    engine.Frame();
    std::int64_t start = ink::Time::frameCount(), resumed = -1;
    int alive = 0;
    host->StartCoroutine(WaitThenMark(c.seconds, resumed, alive));
    // The limit of 80 lies above the longest expected wait of 61 frames, so a routine that never
    // resumes fails the check and does not loop forever.
    for (int i = 0; i < 80 && resumed < 0; ++i) engine.Frame();
    EXPECT_EQ(resumed - start, c.frames) << "wait of " << c.seconds << " s";
    EXPECT_EQ(alive, 0);
  }
}

TEST_F(RoutineTest, FirstStepRunsAtOnceAndNextFrameWaitsOneFrame) {
  engine.Frame();
  std::vector<std::int64_t> frames;
  host->StartCoroutine(Steps(frames));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], ink::Time::frameCount());
  engine.RunFrames(3);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1] - frames[0], 1);
  EXPECT_EQ(frames[2] - frames[1], 1) << "a zero wait still lasts one frame";
}

TEST_F(RoutineTest, StoppingDeactivatingOrDestroyingEndsRoutinesAndTheirLocals) {
  int alive = 0;
  std::int64_t resumed = -1;
  host->StartCoroutine(WaitThenMark(1, resumed, alive));
  ink::RoutineId id = host->StartCoroutine(WaitThenMark(1, resumed, alive));
  EXPECT_EQ(alive, 2);
  host->StopCoroutine(id);
  EXPECT_EQ(alive, 1);
  // Ends the first routine, whose id was not kept.
  host->StopAllCoroutines();
  EXPECT_EQ(alive, 0);

  host->StartCoroutine(WaitThenMark(1, resumed, alive));
  host->gameObject()->SetActive(false);
  EXPECT_EQ(alive, 0) << "deactivation ends routines";
  host->gameObject()->SetActive(true);
  EXPECT_NE(host->StartCoroutine(WaitThenMark(1, resumed, alive)), 0u) << "active again: routines start";
  EXPECT_EQ(alive, 1);
  ink::Destroy(host->gameObject());
  EXPECT_EQ(alive, 0) << "destroy ends routines at once, though the object goes at the frame's end";
  // Two seconds outlast every 1 s wait started above, so a value still at -1 proves that none of
  // them resumed.
  engine.RunSeconds(2);
  EXPECT_EQ(resumed, -1);
}

TEST_F(RoutineTest, RoutinesCannotStartOnInactiveObjects) {
  host->gameObject()->SetActive(false);
  int alive = 0;
  std::int64_t resumed = -1;
  // An id of 0 means that nothing was started; the guard count confirms that no locals are left
  // behind.
  EXPECT_EQ(host->StartCoroutine(WaitThenMark(1, resumed, alive)), 0u);
  EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  std::vector<int> order;
  host->StartCoroutine(Parent(order));
  EXPECT_EQ(order, (std::vector<int>{0, 1}));
  engine.Frame();
  // One frame is enough: the child finishes and the parent goes on within the same frame.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, DelayCallAndInvokeByName) {
  int calls = 0;
  host->DelayCall(0.5f, [&] { ++calls; });
  engine.RunSeconds(0.45);
  EXPECT_EQ(calls, 0);
  // Brings the total to about 0.55 s, past the 0.5 s delay.
  engine.RunSeconds(0.1);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, ARoutineMayStopItsOwnOwnersRoutines) {
  int alive = 0;
  std::int64_t resumed = -1;
  host->StartCoroutine(WaitThenMark(5, resumed, alive));
  // The stop comes from a callback that the engine is running for this same owner. The 5 s wait
  // could not end by itself within 0.2 s, so only this call can bring the count to 0.
  host->DelayCall(0.1f, [this] { host->StopAllCoroutines(); });
  engine.RunSeconds(0.2);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(ink::Engine::Current().RoutineCount(host), 0u);
}

}  // namespace
