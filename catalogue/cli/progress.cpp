#include "catalogue/cli/progress.h"

namespace {

// Redraw interval: often enough to look alive, rarely enough to cost nothing.
constexpr std::chrono::milliseconds kRedrawInterval{100};
// Runs shorter than this many items finish before anyone reads a counter.
constexpr size_t kMinItemsForProgress = 200;

}  // namespace

TProgress::TProgress(std::ostream* Terminal, std::string Text, size_t Total)
    : FTerminal(Total >= kMinItemsForProgress ? Terminal : nullptr),
      FText(std::move(Text)),
      FTotal(Total),
      FLastDraw(std::chrono::steady_clock::now()) {}

TProgress::~TProgress() {
  Finish();
}

void TProgress::Step(size_t Done) {
  if (FTerminal == nullptr) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - FLastDraw < kRedrawInterval) return;
  FLastDraw = now;
  const std::string line = FText + " " + std::to_string(Done) + "/" + std::to_string(FTotal);
  *FTerminal << '\r' << line << std::flush;
  FDrawnWidth = line.size();
}

void TProgress::Finish() {
  if (FTerminal == nullptr || FDrawnWidth == 0) return;
  *FTerminal << '\r' << std::string(FDrawnWidth, ' ') << '\r' << std::flush;
  FDrawnWidth = 0;
}
