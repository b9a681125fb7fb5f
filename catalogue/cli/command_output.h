#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "catalogue/cli/cli_commands.h"

// Output is handed to the stream in pieces of about this size, so that a
// dump of a large catalogue never sits in memory as a whole.
inline constexpr size_t kOutputChunkBytes = 1 << 20;

// Where the progress line goes: standard error when it is a terminal, else
// nowhere, so that redirected output stays clean.
inline std::ostream* ProgressStream(const TCliStreams& Io) {
  return Io.ErrIsTerminal ? &Io.Err : nullptr;
}

// Writes Buffer to Out and empties it.
inline void FlushOutput(std::string& Buffer, std::ostream& Out) {
  Out.write(Buffer.data(), static_cast<std::streamsize>(Buffer.size()));
  Buffer.clear();
}
