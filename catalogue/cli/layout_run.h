#pragma once

#include <string>
#include <vector>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/cli/cli_commands.h"

// A layout file read for a calculation (predict, noise-map): the layout, its
// catalogue and the sound power of each of its turbines.
struct TLayoutRun {
  TImmissionLayout Layout;
  TLoadedCatalogue Catalogue;
  std::vector<TTurbineSoundPower> Sources;
  // The status so far: kExitOk, or kExitDamaged for a damaged catalogue;
  // when not Evaluable the status to end with (the message is on Err).
  int Status = kExitCannotRead;
  bool Evaluable = false;
};

// Reads Input ("-": standard input, its catalogue then relative to the
// working directory), names every problem of the layout on Io.Err, loads
// its catalogue and computes the sound powers.
TLayoutRun LoadLayoutRun(const std::string& Input, TCliStreams& Io);

// Warns on Io.Err of each turbine that some level lacks; returns whether
// there is any (the run then ends as one with damage).
bool WarnLeftOutTurbines(const std::string& Input, const TImmissionLayout& Layout,
                         const std::vector<TLeftOutTurbine>& LeftOut, TCliStreams& Io);
