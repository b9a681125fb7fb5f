// Inputs that are refused with a clear word instead of being read for ever,
// blocking, or silently changing what is read: devices and pipes named
// inside a layout, repeated member names, entry lists far beyond the
// catalogue. (A hang would be caught by the test's own timeout.)
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include "catalogue/immission/layout_file.h"
#include "cli_test_support.h"

namespace {

class CliInputRefusalTest : public ::testing::Test {
 protected:
  CliInputRefusalTest() {
    TTurbineDatabase db;
    db.Add(ProductFixture(9, 1));
    db.Add(ProductFixture(9, 2));
    db.SaveToFile(Dir.File("farm.wt"));
  }

  // A layout of one turbine and one receiver whose catalogue is Catalogue.
  std::string Layout(const std::string& Name, const std::string& Catalogue) const {
    TImmissionLayout layout;
    layout.SetCatalogueFile(Catalogue);
    layout.InsertTurbine(
        0, TLayoutTurbine{u"T1", 0, 0, 0, {u"a", u"b"}, 1, std::nullopt, false, std::nullopt});
    layout.InsertReceiver(0, TLayoutReceiver{u"R1", 250, 600, 4, 0, 38.0, {}});
    const std::string file = Dir.File(Name);
    WriteLayoutFile(layout, QString::fromStdString(file));
    return file;
  }

  TScratchDir Dir;
};

TEST_F(CliInputRefusalTest, PredictRefusesDevicesPipesAndFoldersAsLayoutOrNamedCatalogue) {
  ASSERT_EQ(::mkfifo(Dir.File("pipe").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(Dir.File("folder").c_str(), 0700), 0);
  // Larger than any layout, sparse so that it costs no disk.
  WriteBytes(Dir.File("huge.wtl"), "{");
  ASSERT_EQ(::truncate(Dir.File("huge.wtl").c_str(), 64 * 1024 * 1024 + 1), 0);
  struct TCase {
    std::string Layout;
    std::string Named;   // the file the message names
    std::string Reason;  // a part of the reason
  };
  const TCase cases[] = {
      {"/dev/zero", "/dev/zero", "设备"},
      {Dir.File("folder"), "folder", "文件夹"},
      {Dir.File("pipe"), "pipe", "FIFO"},
      {Dir.File("huge.wtl"), "huge.wtl", "64 MiB"},
      {Layout("zero.wtl", "/dev/zero"), "/dev/zero", "设备"},
      {Layout("pipe.wtl", Dir.File("pipe")), "pipe", "FIFO"},
      {Layout("folder.wtl", Dir.File("folder")), "folder", "文件夹"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Layout);
    const TCliRun run = RunCli({"predict", c.Layout});
    EXPECT_EQ(run.Status, kExitCannotRead);
    EXPECT_NE(run.Err.find(c.Named), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find(c.Reason), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
  // The same layout naming the real catalogue is read (the entry "a" is not
  // in it, a warning, but the catalogue was opened).
  const TCliRun good = RunCli({"predict", Layout("good.wtl", Dir.File("farm.wt"))});
  EXPECT_EQ(good.Err.find("设备"), std::string::npos) << good.Err;
  EXPECT_NE(good.Status, kExitUsage);
}

TEST_F(CliInputRefusalTest, ACommandLineDeviceIsRefusedAsCatalogueAndAsJson) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"dump", "/dev/zero"},
                                               {"info", "/dev/zero"},
                                               {"build", "/dev/zero", Dir.File("out.wt")}}) {
    SCOPED_TRACE(args[0]);
    const TCliRun run = RunCli(args);
    EXPECT_EQ(run.Status, kExitCannotRead);
    EXPECT_NE(run.Err.find("/dev/zero"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("设备"), std::string::npos) << run.Err;
  }
}

TEST_F(CliInputRefusalTest, RepeatedMemberNamesAreRefusedNamingTheNameAndItsPlace) {
  struct TCase {
    std::vector<std::string> Args;
    std::string File;
    std::string Json;
    std::string Path;
  };
  const std::string layout = Layout("dup.wtl", Dir.File("farm.wt"));
  std::string layoutJson = ReadBytes(layout);
  // A second "turbines" member, empty, right after the opening brace.
  const std::string duplicateLayout =
      "{\"turbines\": [],\n" + layoutJson.substr(layoutJson.find('{') + 1);
  const TCase cases[] = {
      {{"build"},
       "dup.json",
       R"({"name": "x", "entries": [{"kind": "product", "spectrumSize": 9}], "entries": []})",
       "entries"},
      {{"build"},
       "dup-entry.json",
       R"({"entries": [{"kind": "product", "spectrumSize": 9, "name": "a", "name": "b"}]})",
       "entries[0].name"},
      {{"predict"}, "dup.wtl", duplicateLayout, "turbines"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    const std::string file = Dir.File(c.File);
    WriteBytes(file, c.Json);
    std::vector<std::string> args = c.Args;
    args.push_back(file);
    if (args[0] == "build") args.push_back(Dir.File("built.wt"));
    const TCliRun run = RunCli(args);
    EXPECT_EQ(run.Status, kExitCannotRead);
    EXPECT_NE(run.Err.find(c.File), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find(c.Path + ": "), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(Dir.File("built.wt")));
  }
}

TEST_F(CliInputRefusalTest, ALayoutNestedDeepIsRefusedForItsDepth) {
  const std::string file = Dir.File("deep.wtl");
  WriteBytes(file, "{\"turbines\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
  const TCliRun run = RunCli({"predict", file});
  EXPECT_EQ(run.Status, kExitCannotRead);
  EXPECT_NE(run.Err.find("deep.wtl"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("JSON"), std::string::npos) << run.Err;
}

TEST_F(CliInputRefusalTest, AnEntryRangeBeyondTheCatalogueIsRefusedBeforeItIsExpanded) {
  const std::string catalogue = Dir.File("farm.wt");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"report", catalogue, "--entry", "1-2147483647", "-o",
                                 Dir.File("r.pdf")},
        {"compare", catalogue, "--entry", "2,1-2147483647"}}) {
    SCOPED_TRACE(args[0]);
    const TCliRun run = RunCli(args);
    EXPECT_EQ(run.Status, kExitUsage);
    EXPECT_NE(run.Err.find("没有项目 3"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(Dir.File("r.pdf")));
  // Within the catalogue a range with repeats is expanded as each entry once.
  const TCliRun compared = RunCli({"compare", catalogue, "--entry", "2,1-2,1-2,2"});
  ASSERT_EQ(compared.Status, kExitOk) << compared.Err;
  const std::string header = compared.Out.substr(0, compared.Out.find("\r\n"));
  EXPECT_EQ(std::count(header.begin(), header.end(), ','), 3)
      << header;  // modes 1, 2 of entry 2, then entry 1
}

}  // namespace
