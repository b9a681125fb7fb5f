// The documented JSON form of a catalogue (docs/catalogue.schema.json) checked
// with a real JSON Schema validator against what dump writes, and against
// what build refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "catalogue/cli/catalogue_json.h"
#include "cli_test_support.h"

namespace {

TSchemaValidation Validate(const std::string& JsonFile) {
  return ValidateAgainstSchema(CATALOGUE_SCHEMA, JsonFile);
}

TEST(CliSchemaTest, TheDumpOfEveryFixtureIsValid) {
  TScratchDir dir;
  int index = 0;
  for (const auto& db : FixtureCatalogues()) {
    const std::string number = std::to_string(index);
    SCOPED_TRACE(number);
    // Built by append: GCC 12 at -O3 warns falsely (-Wrestrict) about
    // literal + string.
    const std::string wt = dir.File(std::string("f").append(number).append(".wt"));
    const std::string json = dir.File(std::string("f").append(number).append(".json"));
    db->SaveToFile(wt);
    const TCliRun dump = RunCli({"dump", wt});
    ASSERT_EQ(dump.Status, 0) << dump.Err;
    WriteBytes(json, dump.Out);
    const TSchemaValidation v = Validate(json);
    EXPECT_EQ(v.Status, 0) << v.Output;
    ++index;
  }
}

// Each broken form is refused by the schema and by build, and both name the
// same field.
TEST(CliSchemaTest, SchemaAndBuildRefuseTheSameFieldsAndNameTheirPath) {
  struct TCase {
    const char* Json;
    const char* Path;
    // The validator names the object that lacks a required member; build
    // names the member itself.
    const char* BuildPath = nullptr;
  };
  const TCase cases[] = {
      {R"({"entries":[{"kind":"product"}]})", "entries[0]", "entries[0].spectrumSize"},
      {R"({"entries":[{"kind":"turbine","spectrumSize":9}]})", "entries[0].kind"},
      {R"({"entries":[{"kind":"product","spectrumSize":12}]})", "entries[0].spectrumSize"},
      {R"({"entries":[{"kind":"product","spectrumSize":9,"spectrum":[1,2,3]}]})",
       "entries[0].spectrum"},
      {R"({"entries":[{"kind":"product","spectrumSize":9,"resultType":2}]})",
       "entries[0].resultType"},
      {R"({"entries":[{"kind":"product","spectrumSize":9,"nrOfModes":7}]})",
       "entries[0].nrOfModes"},
      {R"({"entries":[{"kind":"product","spectrumSize":9,"modified":"2024-13-01"}]})",
       "entries[0].modified"},
      {R"({"entries":[{"kind":"product","spectrumSize":9,"modes":[{"power":[1.5]}]}]})",
       "entries[0].modes[0].power"},
      {R"({"entries":[{"kind":"measurement","spectrumSize":27,"points":[{"lwSpectrum":[1]}]}]})",
       "entries[0].points[0].lwSpectrum"},
      {R"({"entries":[{"kind":"measurement","spectrumSize":9,"samples":[{"laeq":"loud"}]}]})",
       "entries[0].samples[0].laeq"},
      {R"({"name":7})", "name"},
  };
  TScratchDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Json);
    const std::string json = dir.File("bad.json");
    WriteBytes(json, c.Json);
    const TSchemaValidation v = Validate(json);
    EXPECT_EQ(v.Status, 1) << v.Output;
    EXPECT_EQ(v.Output.rfind(std::string(c.Path) + ":", 0), 0u) << v.Output;
    const TCliRun build = RunCli({"build", json, dir.File("out.wt")});
    EXPECT_EQ(build.Status, 1) << build.Err;
    const std::string buildPath = c.BuildPath != nullptr ? c.BuildPath : c.Path;
    EXPECT_NE(build.Err.find(": " + buildPath + ": "), std::string::npos) << build.Err;
  }
}

}  // namespace
