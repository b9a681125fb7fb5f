/*
 * Checks when TProgress draws to its stream, and that its line is blanked when it goes out of
 * scope.
 */
#include "catalogue/cli/progress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace {

TEST(ProgressTest, RedrawsOneLineOnATerminalAndWipesItAtTheEnd) {
  std::ostringstream terminal;
  {
    TProgress progress(&terminal, "evaluating", 20000);
    progress.Step(1);  // too soon after the start: nothing drawn yet
    EXPECT_EQ(terminal.str(), "");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    progress.Step(1234);
    EXPECT_EQ(terminal.str(), "\revaluating 1234/20000");
  }
  // The 21 blanks cover "evaluating 1234/20000" (10 + 1 + 4 + 1 + 5 characters).
  EXPECT_EQ(terminal.str(), "\revaluating 1234/20000\r" + std::string(21, ' ') + "\r");
}

TEST(ProgressTest, StaysSilentWithoutATerminalAndForShortRuns) {
  std::ostringstream terminal;
  TProgress shortRun(&terminal, "info", 5);
  TProgress noTerminal(nullptr, "info", 20000);
  // Waits as long as the test above, so the silence is not due to an early step.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  shortRun.Step(3);
  noTerminal.Step(3);
  shortRun.Finish();
  EXPECT_EQ(terminal.str(), "");
}

}  // namespace
