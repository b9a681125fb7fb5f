#pragma once

#include "catalogue/cli/cli_commands.h"

// velmora-cli predict LAYOUT.wtl [--json|--csv] [-o OUT] [--report OUT.pdf]: the
// immission check of a layout file against its catalogue. Without a format
// the levels per receiver and wind speed are a table on stdout (unless only
// --report is asked for); -o writes the output to a file instead.

// Runs the command on parsed arguments (Input is the layout file, Output the
// file of -o, Report that of --report) and returns the exit status. The
// report needs a QGuiApplication.
int RunPredict(const TCliArguments& A, TCliStreams& Io);
