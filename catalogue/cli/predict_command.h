#pragma once

#include <string>
#include <vector>

#include "catalogue/cli/cli_commands.h"

// velmora-cli predict LAYOUT.wtl [--json|--csv] [-o OUT] [--report OUT.pdf]: the
// immission check of a layout file against its catalogue. Without a format
// the levels per receiver and wind speed are a table on stdout (unless only
// --report is asked for); -o writes the output to a file instead.

enum class TPredictFormat { pfTable, pfJson, pfCsv };

struct TPredictArguments {
  std::string Layout;
  TPredictFormat Format = TPredictFormat::pfTable;
  bool FormatGiven = false;
  std::string Output;  // empty: stdout
  std::string Report;  // empty: no report
};

// Args from "predict" on; the arguments, or the reason they are wrong in Error.
bool ParsePredictArguments(const std::vector<std::string>& Args, TPredictArguments& Arguments,
                           std::string& Error);

// Runs the command on Args (from "predict" on) and returns the exit status.
// The report needs a QGuiApplication.
int RunPredict(const std::vector<std::string>& Args, TCliStreams& Io);
