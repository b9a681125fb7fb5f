#pragma once

#include <chrono>
#include <ostream>
#include <string>

// "text 1234/20000" on one line of a terminal, redrawn in place at most a few
// times a second, and wiped when the run ends. Disabled (a no-op) unless the
// caller knows that the stream is a terminal: piped stderr stays clean.
class TProgress {
 public:
  TProgress(std::ostream* Terminal, std::string Text, size_t Total);
  ~TProgress();
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;

  // Done items so far; draws when enough time has passed since the last draw.
  void Step(size_t Done);
  // Wipes the line (also done by the destructor).
  void Finish();

 private:
  std::ostream* FTerminal;  // not owned; null when disabled
  std::string FText;
  size_t FTotal;
  std::chrono::steady_clock::time_point FLastDraw;
  size_t FDrawnWidth = 0;
};
