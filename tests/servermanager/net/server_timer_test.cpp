#include "servermanager/net/server_timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr int32_t kShortInterval = 5;  // ms
constexpr int kWaitMs = 5000;

}  // namespace

TEST(ServerTimer, RunsItsTicksOnTheCreatingThread) {
  const auto mainThread = std::this_thread::get_id();
  int ticks = 0;
  bool allOnMain = true;
  TServerTimer timer(
      [&] {
        ++ticks;
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
      },
      kShortInterval);
  EXPECT_TRUE(timer.Active());
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, kWaitMs));
  EXPECT_TRUE(allOnMain);
}

TEST(ServerTimer, NoTickReachesTheCallbackAfterTheTimerIsGone) {
  bool called = false;
  {
    TServerTimer timer([&] { called = true; }, 1);
    // The thread posts its tick and waits for it; the main thread is busy and
    // does not run it before the timer is destroyed.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  QCoreApplication::processEvents();
  QTest::qWait(20);
  EXPECT_FALSE(called);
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
  QTest::qWait(10 * kShortInterval);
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
  QTest::qWait(10 * kShortInterval);
  EXPECT_EQ(1, ticks);
}

TEST(ServerTimer, AnInactiveTimerSleepsWithoutTicking) {
  int ticks = 0;
  TServerTimer timer([&] { ++ticks; }, kShortInterval);
  timer.SetActive(false);
  QTest::qWait(10 * kShortInterval);
  // One tick may have been under way when it was switched off.
  EXPECT_LE(ticks, 1);
  const int before = ticks;
  QTest::qWait(10 * kShortInterval);
  EXPECT_EQ(before, ticks);
  timer.SetActive(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > before; }, kWaitMs));
}

TEST(ServerTimer, WithoutCallbackTheThreadEndsAtItsFirstTick) {
  TServerTimer timer(nullptr, kShortInterval);
  EXPECT_TRUE(QTest::qWaitFor([&] { return timer.Terminated(); }, kWaitMs));
}
