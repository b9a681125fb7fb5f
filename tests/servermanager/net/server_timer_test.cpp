#include "servermanager/net/server_timer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <memory>

namespace {

constexpr int32_t kShortInterval = 5;  // ms
constexpr int kWaitMs = 5000;

// A second timer of the same interval: once it has ticked Count times, a
// timer under test that was going to tick has had its chances.
bool WitnessTicks(int Count) {
  int ticks = 0;
  TServerTimer witness([&] { ++ticks; }, kShortInterval);
  return QTest::qWaitFor([&] { return ticks >= Count; }, kWaitMs);
}

}  // namespace

TEST(ServerTimer, TheNextIntervalStartsWhenTheCallbackHasReturned) {
  constexpr int32_t kInterval = 20;  // ms
  constexpr int64_t kBusy = 60;      // ms the first callback takes
  QElapsedTimer clock;
  clock.start();
  std::vector<int64_t> starts;
  int64_t firstEnd = 0;
  TServerTimer timer(
      [&] {
        starts.push_back(clock.elapsed());
        if (starts.size() == 1) {
          while (clock.elapsed() - starts[0] < kBusy) {
          }
          firstEnd = clock.elapsed();
        }
      },
      kInterval);
  ASSERT_TRUE(QTest::qWaitFor([&] { return starts.size() >= 2; }, kWaitMs));
  // The interval is counted from the end of the slow tick, not its start.
  EXPECT_GE(starts[1] - firstEnd, kInterval);
  EXPECT_GE(starts[0], kInterval);
}

TEST(ServerTimer, TerminateFromInsideTheCallbackStopsFurtherTicks) {
  int ticks = 0;
  std::unique_ptr<TServerTimer> timer;
  timer = std::make_unique<TServerTimer>(
      [&] {
        ++ticks;
        timer->Terminate();
      },
      kShortInterval);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 1; }, kWaitMs));
  ASSERT_TRUE(WitnessTicks(10));
  EXPECT_EQ(1, ticks);
  EXPECT_TRUE(timer->Terminated());
}

TEST(ServerTimer, TheCallbackMayDestroyItsOwnTimer) {
  int ticks = 0;
  std::unique_ptr<TServerTimer> timer;
  timer = std::make_unique<TServerTimer>(
      [&] {
        ++ticks;
        timer.reset();
      },
      kShortInterval);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !timer; }, kWaitMs));
  ASSERT_TRUE(WitnessTicks(10));
  EXPECT_EQ(1, ticks);
}

TEST(ServerTimer, NoTickReachesTheCallbackAfterTheTimerIsGone) {
  bool called = false;
  {
    TServerTimer timer([&] { called = true; }, 1);
  }
  ASSERT_TRUE(WitnessTicks(10));
  EXPECT_FALSE(called);
}

TEST(ServerTimer, AnInactiveTimerRunsWithoutTicking) {
  int ticks = 0;
  TServerTimer timer([&] { ++ticks; }, kShortInterval);
  timer.SetActive(false);
  ASSERT_TRUE(WitnessTicks(10));
  EXPECT_EQ(0, ticks);
  timer.SetActive(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, kWaitMs));
}

TEST(ServerTimer, WithoutCallbackTheTimerEndsAtItsFirstTick) {
  TServerTimer timer(nullptr, kShortInterval);
  EXPECT_TRUE(QTest::qWaitFor([&] { return timer.Terminated(); }, kWaitMs));
}
