/*
 * Pins down the event bus: registration order, removal, parameters, and the lifetime of its single
 * instance. The bus is created on first use and holds a list of callbacks per event, which a post
 * runs in turn. Log text tells apart an event that has no entry from one whose entry has been
 * emptied, so several tests check messages as well as calls.
 */
#include "vocabulary/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vocabulary/EventDispatcherExtension.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

class EventDispatcherTest : public ::testing::Test {
 protected:
  ink::Engine engine;
  ink::LogCapture log;
  std::vector<std::string> calls;
  // Each callback appends its name to the shared list, which therefore shows both who ran and in
  // what order.
  EventCallback Recorder(const std::string& name) {
    return EventCallback([this, name](const std::any&) { calls.push_back(name); });
  }
};

TEST_F(EventDispatcherTest, PostWithoutAnEntryLogsAndCallsNothing) {
  EventDispatcher::Instance()->PostEvent(EventID::StartDraw);
  EXPECT_TRUE(log.Has("No listeners for this event : StartDraw-->"));
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, EmptiedEntryIsLoggedOnceThenRemoved) {
  auto* bus = EventDispatcher::Instance();
  // Kept in a variable because removal has to be given the same callback that was registered;
  // another call to Recorder would build a new one.
  EventCallback cb = Recorder("a");
  bus->RegisterListener(EventID::StartDraw, cb);
  bus->RemoveListener(EventID::StartDraw, cb);
  bus->PostEvent(EventID::StartDraw);
  EXPECT_TRUE(log.Has("PostEvent StartDraw, but no listener remain, Remove this key"));
  EXPECT_FALSE(log.Has("No listeners for this event : StartDraw-->"));
  // The previous post dropped the emptied entry, so this one takes the path for an event with no
  // entry and logs the other message.
  bus->PostEvent(EventID::StartDraw);
  EXPECT_TRUE(log.Has("No listeners for this event : StartDraw-->"));
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, CallbacksRunInOrderAndDuplicatesCountSeparately) {
  auto* bus = EventDispatcher::Instance();
  EventCallback a = Recorder("a"), b = Recorder("b");
  bus->RegisterListener(EventID::StartDraw, a);
  bus->RegisterListener(EventID::StartDraw, b);
  bus->RegisterListener(EventID::StartDraw, a);
  bus->PostEvent(EventID::StartDraw);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

  calls.clear();
  // From a, b, a this leaves a, b; removing the earliest match instead would leave b, a.
  bus->RemoveListener(EventID::StartDraw, a);  // the last registration of a goes
  bus->RemoveListener(EventID::FreezePlayer, a);  // no entry: silently ignored
  bus->PostEvent(EventID::StartDraw);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventDispatcherTest, ParameterReachesTheCallbacks) {
  int seen = 0;
  // The cast must name the exact type posted: any_cast throws on a mismatch, and the 7 below is
  // stored as an int.
  EventDispatcher::Instance()->RegisterListener(
      EventID::OnDrawComplete, EventCallback([&](const std::any& p) { seen = std::any_cast<int>(p); }));
  EventDispatcher::Instance()->PostEvent(EventID::OnDrawComplete, 7);
  EXPECT_EQ(seen, 7);
}

TEST_F(EventDispatcherTest, FirstUseCreatesOneNamedBus) {
  // Asked before the first Instance() call, since that call creates the bus; HasInstance only
  // looks.
  EXPECT_FALSE(EventDispatcher::HasInstance());
  EventDispatcher* first = EventDispatcher::Instance();
  EXPECT_EQ(EventDispatcher::Instance(), first);
  EXPECT_TRUE(EventDispatcher::HasInstance());
  EXPECT_EQ(first->gameObject()->name, "Singleton - EventDispatcher");
  EXPECT_EQ(engine.FindObjectsOfType<EventDispatcher>().size(), 1u);
  EXPECT_FALSE(first->gameObject()->keepAcrossLoads());
}

TEST_F(EventDispatcherTest, SecondBusRemovesItsOwnObjectAndKeepsListeners) {
  // Registering first brings the real bus into being, which makes the one on "Extra" the second.
  // The extension's calls work with a null sender.
  EventDispatcherExtension::RegisterListener(nullptr, EventID::StartDraw, Recorder("a"));
  ink::GameObject* extra = engine.CreateObject("Extra");
  extra->AddComponent<EventDispatcher>();
  // The surplus object is looked up only after a frame has run, which gives its removal time to
  // take effect.
  engine.Frame();
  EXPECT_EQ(engine.Find("Extra"), nullptr);
  EventDispatcherExtension::PostEvent(nullptr, EventID::StartDraw);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(EventDispatcherTest, DestroyedBusIsReplacedByAFreshEmptyOne) {
  EventDispatcher* first = EventDispatcher::Instance();
  first->RegisterListener(EventID::StartDraw, Recorder("a"));
  // The listeners belong to the bus and go with it, so the next Instance() call builds one without
  // entries and the post reaches nobody.
  engine.Destroy(first->gameObject());
  engine.Frame();
  EXPECT_FALSE(EventDispatcher::HasInstance());
  EventDispatcher::Instance()->PostEvent(EventID::StartDraw);
  EXPECT_TRUE(log.Has("No listeners for this event : StartDraw-->"));
  EXPECT_TRUE(calls.empty());
}

}  // namespace
