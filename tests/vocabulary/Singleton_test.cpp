/*
 * Drives Singleton's lookup through three scenes: one without an instance, one holding one and one
 * holding two. Each test builds its own engine and log capture, sets up the scene, then calls
 * Instance and checks both the pointer it returns and the message it logs.
 */
#include "vocabulary/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

// Each test uses its own type, since a Singleton<X> stays "quitting" once destroyed.
class LazyService : public Singleton<LazyService> {
  INK_COMPONENT(LazyService)
};
INK_REGISTER(LazyService)
void LazyService::Reflect(ink::TypeBuilder<LazyService>&) {}

class PlacedService : public Singleton<PlacedService> {
  INK_COMPONENT(PlacedService)
};
INK_REGISTER(PlacedService)
void PlacedService::Reflect(ink::TypeBuilder<PlacedService>&) {}

class DoubledService : public Singleton<DoubledService> {
  INK_COMPONENT(DoubledService)
};
INK_REGISTER(DoubledService)
void DoubledService::Reflect(ink::TypeBuilder<DoubledService>&) {}

namespace {

TEST(Singleton, CreatesAKeptInstanceWhenTheSceneHasNoneThenQuitsAfterDestroy) {
  ink::Engine engine;
  ink::LogCapture log;
  LazyService* s = LazyService::Instance();
  // ASSERT ends the test on null, before the lines below read through s.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->name, "(singleton) LazyService");
  EXPECT_TRUE(s->gameObject()->keepAcrossLoads());
  EXPECT_TRUE(log.Has("[Singleton] An instance of LazyService is needed in the scene, so "
                      "'(singleton) LazyService' was created with KeepAcrossLoads."));
  // A second call must find the same object, not create another.
  EXPECT_EQ(LazyService::Instance(), s);

  engine.Destroy(s->gameObject());
  // A frame runs after Destroy before Instance is asked again.
  engine.Frame();
  const std::string warning =
      "[Singleton] Instance 'LazyService' already destroyed on application quit. Won't create again - "
      "returning null.";
  // Two lookups feed the count below: each null return logs the warning again, which makes two.
  EXPECT_EQ(LazyService::Instance(), nullptr);
  EXPECT_EQ(LazyService::Instance(), nullptr);
  EXPECT_EQ(log.Count(warning), 2u);
  EXPECT_EQ(log.lines().back().level, ink::LogLevel::Warning);
}

TEST(Singleton, UsesTheOneAlreadyInTheScene) {
  ink::Engine engine;
  ink::LogCapture log;
  auto* placed = engine.CreateObject("Placed")->AddComponent<PlacedService>();
  EXPECT_EQ(PlacedService::Instance(), placed);
  EXPECT_TRUE(log.Has("[Singleton] Using instance already created: Placed"));
}

TEST(Singleton, TwoInTheSceneIsAnErrorAndTheFirstIsUsed) {
  ink::Engine engine;
  ink::LogCapture log;
  auto* first = engine.CreateObject("A")->AddComponent<DoubledService>();
  engine.CreateObject("B")->AddComponent<DoubledService>();
  // A is added before B, so Instance must return A's component, not null, despite the error.
  EXPECT_EQ(DoubledService::Instance(), first);
  // back() needs at least one line, so the test stops here if nothing was logged.
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().back().level, ink::LogLevel::Error);
  EXPECT_EQ(log.lines().back().text,
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopening the scene might fix it.");
}

}  // namespace
