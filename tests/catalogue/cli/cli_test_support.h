#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/cli/cli_commands.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"

// What one run of velmora-cli gave.
struct TCliRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

TCliRun RunCli(const std::vector<std::string>& Args);

// A fresh directory under the system's temporary directory, removed again
// when the object goes.
class TScratchDir {
 public:
  TScratchDir();
  ~TScratchDir();
  std::string File(const std::string& Name) const { return (FPath / Name).string(); }

 private:
  std::filesystem::path FPath;
};

std::string ReadBytes(const std::string& File);
void WriteBytes(const std::string& File, const std::string& Bytes);

// Fixture entries built through the model: both kinds, both spectrum sizes,
// pictures, notes and values whose shortest decimal form is long.
std::unique_ptr<TTurbineProductInformation> ProductFixture(int SpectrumSize, int Modes);
std::unique_ptr<TTurbineMeasurementInformation> MeasurementFixture(int SpectrumSize);
// A catalogue of all four fixture kinds.
std::unique_ptr<TTurbineDatabase> MixedCatalogue();
// Every fixture catalogue of the CLI tests: empty, mixed, products only, and
// the model tests' sample entries in shapes from empty to full.
std::vector<std::unique_ptr<TTurbineDatabase>> FixtureCatalogues();

// The command line's messages in English while it lives (the tests read
// the English texts); Chinese, the default, again afterwards.
class TEnglishMessages {
 public:
  TEnglishMessages();
  ~TEnglishMessages();
};

// What the JSON Schema validator (python3-jsonschema) says of a file.
struct TSchemaValidation {
  int Status = -1;     // 0 valid, 1 invalid, 2 the schema is not valid
  std::string Output;  // "PATH: MESSAGE" of the first error
};
TSchemaValidation ValidateAgainstSchema(const std::string& Schema, const std::string& JsonFile);
