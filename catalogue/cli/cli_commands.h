#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "catalogue/cli/command_line.h"

// Where a run of velmora-cli writes: Out takes the command's output (JSON,
// CSV, the info table), Err the messages, warnings and the progress line.
struct TCliStreams {
  std::ostream& Out;
  std::ostream& Err;
  // Progress is shown only on a terminal, so that redirected stderr stays clean.
  bool ErrIsTerminal = false;
};

// Runs one command line (without the program name) and returns the exit
// status (kExitOk, kExitCannotRead, kExitDamaged, kExitUsage). The report
// command needs a QGuiApplication to exist; the others need no Qt
// application object.
int RunVelmoraCli(const std::vector<std::string>& Args, TCliStreams& Io);

// The single commands, on parsed arguments.
int RunInfo(const TCliArguments& A, TCliStreams& Io);
int RunDump(const TCliArguments& A, TCliStreams& Io);
int RunBuild(const TCliArguments& A, TCliStreams& Io);
int RunConvert(const TCliArguments& A, TCliStreams& Io);
int RunExport(const TCliArguments& A, TCliStreams& Io);
int RunReport(const TCliArguments& A, TCliStreams& Io);
int RunImportCsv(const TCliArguments& A, TCliStreams& Io);
int RunCompare(const TCliArguments& A, TCliStreams& Io);
