#pragma once

#include <string>
#include <vector>

#include "catalogue/calc/immission_sound_power.h"
#include "catalogue/cli/cli_commands.h"

// A layout file read for a calculation (predict, noise-map): the layout, the
// sound power of each of its turbines from its catalogue, and the exit
// status so far.
struct TLayoutRun {
  TImmissionLayout Layout;
  std::vector<TTurbineSoundPower> Sources;
  // kExitOk, or kExitDamaged when a turbine has no sound power (warned
  // about on Err) or the catalogue was damaged; when not Evaluable the
  // status to end with.
  int Status = kExitOk;
  bool Evaluable = false;
};

// Reads Input, names every problem of the layout and its catalogue on
// Io.Err, and computes the sound powers.
TLayoutRun LoadLayoutRun(const std::string& Input, TCliStreams& Io);
