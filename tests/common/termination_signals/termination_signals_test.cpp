// The termination signals, raised at the test process itself, reach the
// handler through the event loop: once per signal, never inside the signal
// handler.

#include "common/termination_signals/termination_signals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <csignal>

namespace {

int gCalls = 0;        // handler calls so far
int gEndAfter = 1;     // the event loop ends after this many calls
bool gInLoop = false;  // the handler ran from the event loop

void Handle() {
  ++gCalls;
  if (QCoreApplication::instance() != nullptr && gInLoop && gCalls >= gEndAfter)
    QCoreApplication::exit(0);
}

// Runs the event loop until the handler ended it (0), or, should a signal
// never arrive, until a guard ends it with 1 so that the test fails
// instead of hanging.
int RunUntilHandled() {
  gInLoop = true;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(60000);
  const int result = QCoreApplication::exec();
  gInLoop = false;
  return result;
}

class TerminationSignalsTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    gCalls = 0;
    gEndAfter = 1;
  }
};

TEST_P(TerminationSignalsTest, SignalRunsTheHandlerFromTheEventLoopAndLeavesTheProcess) {
  ASSERT_EQ(std::raise(GetParam()), 0);
  // The signal handler only records the signal: nothing ran yet.
  EXPECT_EQ(gCalls, 0);
  EXPECT_EQ(RunUntilHandled(), 0);
  EXPECT_EQ(gCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryTerminationSignal, TerminationSignalsTest,
                         testing::Values(SIGINT, SIGTERM, SIGHUP));

TEST_F(TerminationSignalsTest, EverySignalIsHandledOnce) {
  gEndAfter = 2;
  ASSERT_EQ(std::raise(SIGTERM), 0);
  ASSERT_EQ(std::raise(SIGINT), 0);
  EXPECT_EQ(RunUntilHandled(), 0);
  EXPECT_EQ(gCalls, 2);
  // Nothing is left over for a third call.
  QCoreApplication::processEvents();
  EXPECT_EQ(gCalls, 2);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  OnTerminationSignals(app, Handle);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
