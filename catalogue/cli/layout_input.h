#pragma once

#include <memory>
#include <string>

#include "catalogue/calc/immission_layout.h"
#include "catalogue/cli/cli_commands.h"
#include "catalogue/model/turbine_database.h"

// A layout file and its catalogue, read for a command that evaluates it
// (predict, optimise).
struct TLayoutInput {
  TImmissionLayout Layout;
  // Null when the layout or its catalogue could not be read or the layout
  // cannot be evaluated (the messages are on Err).
  std::unique_ptr<TTurbineDatabase> Catalogue;
  // kExitOk, kExitCannotRead (Catalogue is null) or kExitDamaged (the
  // catalogue was read with damage).
  int Status = kExitOk;
};

// Reads File ("-": standard input, its catalogue relative to the working
// directory), checks that its layout can be evaluated and loads its
// catalogue; every message names the file.
TLayoutInput ReadLayoutInput(const std::string& File, TCliStreams& Io);
