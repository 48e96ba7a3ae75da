/*
 * Checks the queue that carries work to the main thread, posted directly, tied to an owner's life,
 * or sent by worker threads through an inbox. Posting only stores the work; it runs when the
 * engine runs a frame, so tests post, step frames and then look at what ran.
 */
#include "engine/services/main_thread.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "temp_data_dir.h"

namespace ink::services {
namespace {

TEST(MainThreadQueue, RunsOnALaterFrameAfterTheDelayInPostingOrder) {
  Engine engine;
  auto& queue = engine.Service<MainThreadQueue>();
  std::vector<std::string> ran;
  // Posted first but runs last: the frames below reach 0.02, 0.04 and 0.06 s, and only the third
  // is past 0.05.
  queue.Post([&] { ran.push_back("late"); }, 0.05);
  queue.Post([&] { ran.push_back("a"); });
  queue.Post([&] {
    ran.push_back("b");
    queue.Post([&] { ran.push_back("posted while delivering"); });
  });
  EXPECT_TRUE(ran.empty()) << "nothing runs inside the posting call";

  engine.Frame(0.02);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  // Work posted during delivery waits for the next frame, so work that posts itself again cannot
  // hold up a frame forever.
  engine.Frame(0.02);
  EXPECT_EQ(ran.back(), "posted while delivering");
  engine.Frame(0.02);
  EXPECT_EQ(ran.back(), "late") << "0.06 s have passed";
  EXPECT_EQ(queue.pending(), 0u);
}

TEST(MainThreadQueue, WorkOfAnOwnerGoneBeforeItIsDueIsSkipped) {
  Engine engine;
  auto& queue = engine.Service<MainThreadQueue>();
  auto kept = std::make_shared<bool>(true);
  auto ended = std::make_shared<bool>(true);
  std::vector<std::string> ran;
  queue.PostWhileAlive(kept, [&] { ran.push_back("kept"); });
  queue.PostWhileAlive(ended, [&] { ran.push_back("ended"); }, 0.05);
  engine.Frame(0.02);
  // This has to be the last reference: the queue may only watch the owner, not keep it alive. The
  // next frame passes 0.05 s, and the skipped work must leave the queue as well.
  ended.reset();
  engine.Frame(0.05);
  EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));
  EXPECT_EQ(queue.pending(), 0u);
}

TEST(MainThreadQueue, WorkerPostsRunOnTheMainThread) {
  Engine engine;
  auto inbox = engine.Service<MainThreadQueue>().Inbox();
  const auto mainThread = std::this_thread::get_id();
  std::thread::id ranOn;
  std::thread worker([inbox, &ranOn] { inbox->Post([&ranOn] { ranOn = std::this_thread::get_id(); }); });
  // After the join the post is surely in the inbox, so a single frame must deliver it.
  worker.join();
  engine.Frame();
  EXPECT_EQ(ranOn, mainThread);
}

TEST(MainThreadQueue, WorkAfterTheEngineIsGoneIsDropped) {
  std::shared_ptr<WorkerInbox> inbox;
  bool ran = false;
  {
    Engine engine;
    inbox = engine.Service<MainThreadQueue>().Inbox();
  }
  // The shared pointer keeps the inbox valid after the engine, so a late worker can still post
  // without harm.
  inbox->Post([&] { ran = true; });
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace ink::services
