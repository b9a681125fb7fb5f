#pragma once

#include <optional>
#include <string>
#include <vector>

// Exit statuses of velmora-cli; scripts rely on them.
inline constexpr int kExitOk = 0;
// A file cannot be opened or written, or its reader refuses it.
inline constexpr int kExitCannotRead = 1;
// The file was read but is damaged; what was read has still been output.
inline constexpr int kExitDamaged = 2;
// Wrong usage (EX_USAGE of sysexits.h); the usage text is on stderr.
inline constexpr int kExitUsage = 64;

// The output name that means standard output: written directly, not as a
// file by name.
inline constexpr char kStandardOutput[] = "-";

enum class TCliCommand { ccHelp, ccInfo, ccDump, ccBuild, ccConvert, ccExport, ccReport };

// One parsed command line. Files are as given (UTF-8, relative to the
// current directory).
struct TCliArguments {
  TCliCommand Command = TCliCommand::ccHelp;
  std::string Input;
  std::string Output;
  bool Evaluate = false;  // dump --evaluate
  int Entry = 0;          // report --entry, 1-based
};

// The result of parsing: the arguments, or the reason why they are wrong.
struct TCliParseResult {
  std::optional<TCliArguments> Arguments;
  std::string Error;
};

// Args without the program name.
TCliParseResult ParseCommandLine(const std::vector<std::string>& Args);

// The usage text, several lines ending in '\n'.
std::string UsageText();
