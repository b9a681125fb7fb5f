#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "catalogue/model/turbine_database.h"

// A catalogue file read for a command, with what the command must report.
struct TLoadedCatalogue {
  // Null when the file could not be opened or its reader refused it.
  std::unique_ptr<TTurbineDatabase> Db;
  // kExitOk; kExitCannotRead (Db is null; the message is on Err);
  // kExitDamaged (Db holds what was read; the warning is on Err). A version
  // that no reader knows counts as damaged: the file was read, but none of
  // its entries.
  int Status = 0;
};

// Where the name of a catalogue came from: the command line, where "-" and
// a pipe are read whole (devices never), or a file (a layout's catalogue),
// where only a regular file is read.
enum class TCatalogueName { OnCommandLine, InFile };

// Opens and reads File; every message names the file.
TLoadedCatalogue LoadCatalogueFile(const std::string& File, std::ostream& Err,
                                   TCatalogueName Named = TCatalogueName::OnCommandLine);

// The text of an exception that concerns File, naming the file once.
std::string MessageNamingFile(const std::string& File, const std::string& What);
