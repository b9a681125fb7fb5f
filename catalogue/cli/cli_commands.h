#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/cli/command_line.h"
#include "catalogue/model/turbine_database.h"

// Where a run of velmora-cli writes: Out takes the command's output (JSON,
// CSV, the info table), Err the messages, warnings and the progress line.
struct TCliStreams {
  std::ostream& Out;
  std::ostream& Err;
  // Progress is shown only on a terminal, so that redirected stderr stays clean.
  bool ErrIsTerminal = false;
};

// Set by main() only: takes the catalogue a one-shot command (info, dump,
// export) is done with, so that the program ends without taking the model
// apart entry by entry (a quarter of info's time on a large catalogue);
// main keeps it reachable until the process ends. Unset (tests), the
// catalogue is freed.
void KeepCataloguesUntilExit(std::function<void(std::unique_ptr<TTurbineDatabase>)> Keeper);
// Hands Db to the keeper when main set one, else frees it.
void DoneWithCatalogue(std::unique_ptr<TTurbineDatabase> Db);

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
