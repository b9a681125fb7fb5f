// Exit statuses and messages of every command for missing, refused and
// damaged files and for wrong usage.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <functional>

#include "cli_test_support.h"
#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"
#include "program_version.h"
#include "tests/catalogue/model/refused_catalogue.h"

namespace {

bool Contains(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

// The range constructor copies the zero bytes too, which a conversion through a C string would cut
// off.
std::string RefusedVersion11File() {
  const std::vector<uint8_t> bytes = RefusedVersion11Catalogue();
  return std::string(bytes.begin(), bytes.end());
}

// The test framework makes a new fixture for each test, so each has its own directory and files.
// Missing and Pdf are only names at first; several tests rely on nothing being there until a
// command writes it.
class CliExitStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Good = Dir.File("good.wt");
    MixedCatalogue()->SaveToFile(Good);
    const std::string bytes = ReadBytes(Good);
    // Cut in the middle of the last entry: the first three are whole.
    Truncated = Dir.File("truncated.wt");
    // The 300 bytes must be fewer than the last entry takes, or the cut would reach into the third
    // one. Check this, and the counts of three below, when the mixed catalogue changes.
    WriteBytes(Truncated, bytes.substr(0, bytes.size() - 300));
    Refused = Dir.File("refused.wt");
    WriteBytes(Refused, RefusedVersion11File());
    Missing = Dir.File("missing.wt");
    Pdf = Dir.File("out.pdf");
  }

  TScratchDir Dir;
  std::string Good, Truncated, Refused, Missing, Pdf;
};

TEST_F(CliExitStatusTest, MissingAndRefusedFilesGiveStatus1AndNameTheFile) {
  // The output names are shared by all the commands and checked once after the loop, so a file
  // left by one of them is noticed there.
  const std::string out = Dir.File("out.wt");
  for (const std::string& file : {Missing, Refused}) {
    const std::vector<std::vector<std::string>> commands = {
        {"info", file},
        {"dump", file},
        {"dump", "--evaluate", file},
        {"convert", file, out},
        {"export", "--csv", file},
        {"report", file, "--entry", "1", "-o", Pdf}};
    for (const auto& args : commands) {
      SCOPED_TRACE(args[0] + " " + file);
      const TCliRun run = RunCli(args);
      EXPECT_EQ(run.Status, kExitCannotRead);
      EXPECT_TRUE(Contains(run.Err, file)) << run.Err;
      // Nothing may be printed before the file has been read, so that a caller who redirects the
      // output does not take a fragment for a result.
      EXPECT_EQ(run.Out, "");
    }
  }
  // No TEnglishMessages object lives in this test, so the answer is in Chinese, the default.
  EXPECT_TRUE(Contains(RunCli({"info", Refused}).Err, "当打开要求的文档时出现错误"));
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_FALSE(std::filesystem::exists(Pdf));
  const TCliRun build = RunCli({"build", Dir.File("missing.json"), out});
  EXPECT_EQ(build.Status, kExitCannotRead);
  EXPECT_TRUE(Contains(build.Err, "missing.json")) << build.Err;
}

TEST_F(CliExitStatusTest, DamagedFileGivesStatus2WithWhatWasReadAndAWarning) {
  // Messages are in English for as long as this object lives, here to the end of the test.
  const TEnglishMessages english;
  const TCliRun dump = RunCli({"dump", Truncated});
  EXPECT_EQ(dump.Status, kExitDamaged);
  EXPECT_TRUE(Contains(dump.Err, "warning")) << dump.Err;
  EXPECT_TRUE(Contains(dump.Err, Truncated)) << dump.Err;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(dump.Out), &error);
  // Even for a damaged file the dump has to be complete JSON, with brackets closed, holding the
  // three whole entries.
  ASSERT_EQ(error.error, QJsonParseError::NoError);
  EXPECT_EQ(doc.object()["entries"].toArray().size(), 3);

  const TCliRun info = RunCli({"info", Truncated});
  EXPECT_EQ(info.Status, kExitDamaged);
  EXPECT_TRUE(Contains(info.Out, "Messung Holtby 2025"));

  const TCliRun csv = RunCli({"export", "--csv", Truncated});
  EXPECT_EQ(csv.Status, kExitDamaged);
  // The header and one row per mode of the three entries read.
  EXPECT_EQ(std::count(csv.Out.begin(), csv.Out.end(), '\n'), 1 + 2 + 3 + 1);

  // An entry behind the damage is the file's fault, not the caller's.
  const TCliRun report = RunCli({"report", Truncated, "--entry", "4", "-o", Pdf});
  // The undamaged catalogue does have an entry 4, so the answer is the status for damage. An entry
  // number beyond an intact file gives the usage status instead, as the usage test checks with
  // entry 5.
  EXPECT_EQ(report.Status, kExitDamaged);
  EXPECT_TRUE(Contains(report.Err, "entry 4 of " + Truncated)) << report.Err;
  EXPECT_FALSE(Contains(report.Err, "usage:")) << report.Err;
  EXPECT_FALSE(std::filesystem::exists(Pdf));
  // Entry 3 lies in front of the cut, so the report is written, but the status still tells of the
  // damage.
  EXPECT_EQ(RunCli({"report", Truncated, "--entry", "3", "-o", Pdf}).Status, kExitDamaged);
  EXPECT_TRUE(ReadBytes(Pdf).starts_with("%PDF"));

  const std::string converted = Dir.File("converted.wt");
  EXPECT_EQ(RunCli({"convert", Truncated, converted}).Status, kExitDamaged);
  TTurbineDatabase db;
  ASSERT_TRUE(db.LoadFromFile(converted));
  // The new file holds only the whole entries and is consistent in itself; the damage is not
  // carried over.
  EXPECT_FALSE(db.Damaged());
  EXPECT_EQ(db.Count(), 3);

  // Never over the damaged file itself.
  const std::string before = ReadBytes(Truncated);
  const TCliRun inPlace = RunCli({"convert", Truncated, Truncated});
  EXPECT_EQ(inPlace.Status, kExitDamaged);
  EXPECT_TRUE(Contains(inPlace.Err, "not overwritten")) << inPlace.Err;
  // Writing the three entries back would destroy what is left of the fourth, so the file must keep
  // each byte.
  EXPECT_EQ(ReadBytes(Truncated), before);
}

TEST_F(CliExitStatusTest, UnknownVersionCountsAsDamaged) {
  const TEnglishMessages english;
  std::string bytes = ReadBytes(Good);
  const double version = 1.3;
  // The file begins with its version as a double. Exactly that many bytes are replaced, so
  // everything behind them keeps its place and can still be read.
  bytes.replace(0, sizeof version, reinterpret_cast<const char*>(&version), sizeof version);
  const std::string file = Dir.File("v13.wt");
  WriteBytes(file, bytes);
  const TCliRun run = RunCli({"info", file});
  EXPECT_EQ(run.Status, kExitDamaged);
  EXPECT_TRUE(Contains(run.Err, "unknown file version 1.3")) << run.Err;
  // The catalogue's name comes out although the version is unknown: the contents are read as far
  // as possible and the status carries the doubt.
  EXPECT_TRUE(Contains(run.Out, "Testkatalog")) << run.Out;
}

TEST_F(CliExitStatusTest, BadJsonGivesStatus1NamingTheField) {
  const TEnglishMessages english;
  // Message is the text expected right behind the file's name, starting with the path of the
  // member where there is one. The path counts from 0, so entries[0] is the first entry. The last
  // case is one character over the limit of 8192.
  const struct {
    std::string Json;
    std::string Message;
  } cases[] = {
      {R"({"entries": [)", "line 1, column 14"},
      {R"([1, 2])", "the top level must be an object"},
      {R"({"entries": {}})", "entries: expected an array, not an object"},
      {R"({"entries": [{"spectrumSize": 9}]})", "entries[0].kind: missing"},
      {R"({"entries": [{"kind": "forecast", "spectrumSize": 9}]})",
       "entries[0].kind: expected \"product\" or \"measurement\", not \"forecast\""},
      {R"({"entries": [{"kind": "product", "spectrumSize": 12}]})",
       "entries[0].spectrumSize: expected 9 or 27, not 12"},
      {R"({"entries": [{"kind": "product", "spectrumSize": 9, "hubHeight": "80"}]})",
       "entries[0].hubHeight: expected a number, not a string"},
      {R"({"entries": [{"kind": "product", "spectrumSize": 9, "cutInSpeed": 3.5}]})",
       "entries[0].cutInSpeed: expected a whole number"},
      {R"({"entries": [{"kind": "product", "spectrumSize": 9, "resultType": 2}]})",
       "entries[0].resultType: expected 0 (A-weighted) or 1 (linear), not 2"},
      {R"({"entries": [{"kind": "product", "spectrumSize": 9, "modified": "2024-02-30"}]})",
       "entries[0].modified: expected a date \"YYYY-MM-DD\", not \"2024-02-30\""},
      {R"({"entries": [{"kind": "product", "spectrumSize": 9, "spectrum": [1, 2]}]})",
       "entries[0].spectrum: expected 9 values, not 2"},
      {R"({"entries": [{"kind": "product", "spectrumSize": 9, "nrOfModes": 100000000}]})",
       "entries[0].nrOfModes: expected 0 to 6 modes"},
      {R"({"entries": [{"kind": "product", "spectrumSize": 9, "modes": [{"power": [1.5]}]}]})",
       "entries[0].modes[0].power: expected 25 values, not 1"},
      {R"({"entries": [{"kind": "measurement", "spectrumSize": 27,
           "points": [{"v10": 5, "lwSpectrum": [1, 2, 3, 4, 5, 6, 7, 8, 9]}]}]})",
       "entries[0].points[0].lwSpectrum: expected 27 values, not 9"},
      {R"({"entries": [{"kind": "measurement", "spectrumSize": 9, "samples": [{"laeq": null}]}]})",
       "entries[0].samples[0].laeq: expected a number, not null"},
      {R"({"entries": [{"kind": "product", "spectrumSize": 9, "picture": {"bmp": "@@"}}]})",
       "entries[0].picture.bmp: not valid base64"},
      {R"({"entries": [{"kind": "product", "spectrumSize": 9, "picture": {"bmp": "AAAA"}}]})",
       "entries[0].picture.bmp: not a readable bitmap"},
      {R"({"entries": [{"kind": "product", "spectrumSize": 9, "notes": [1]}]})",
       "entries[0].notes[0]: expected a string, not a number"},
      {"{\"name\": \"" + std::string(8193, 'x') + "\"}",
       "name: longer than 8192 UTF-16 code units"},
  };
  const std::string json = Dir.File("bad.json");
  const std::string out = Dir.File("bad.wt");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    WriteBytes(json, c.Json);
    const TCliRun run = RunCli({"build", json, out});
    EXPECT_EQ(run.Status, kExitCannotRead);
    // The file's name, a colon and the message are searched as one piece, so nothing may stand
    // between them; more text may follow.
    EXPECT_TRUE(Contains(run.Err, json + ": " + c.Message)) << run.Err;
    // One output name serves all cases, and it must still be unused after each of them.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// The readers of the catalogue JSON and of the layout file answer in the
// language of the run: Chinese by default, English in an English run, with
// the member's path in front either way.
TEST_F(CliExitStatusTest, JsonReadersAnswerInTheLanguageOfTheRun) {
  // Both languages run with the same arguments, so a case differs only in the text that follows
  // the file's name.
  const struct {
    std::string Command;
    std::string File;
    std::string Json;
    std::string Chinese;
    std::string English;
  } cases[] = {
      {"build", "bad.json",
       R"({"entries": [{"kind": "product", "spectrumSize": 9, "hubHeight": "80"}]})",
       "entries[0].hubHeight: 应为数字, 而不是 字符串",
       "entries[0].hubHeight: expected a number, not a string"},
      {"build", "bad.json", R"([1, 2])", "顶层必须是对象, 而不是数组",
       "the top level must be an object, not an array"},
      {"predict", "bad.wtl", R"({"format": "velmora-layout", "version": 1})", "缺少字段: catalogue",
       "missing field: catalogue"},
      {"predict", "bad.wtl",
       R"({"format": "velmora-layout", "version": 1, "catalogue": "", "turbines": [], "receivers": [], "extra": 1})",
       "未知字段: extra", "unknown field: extra"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.English);
    const std::string file = Dir.File(c.File);
    WriteBytes(file, c.Json);
    std::vector<std::string> args = {c.Command, file};
    // Only build takes an output file; predict gets the layout file alone.
    if (c.Command == "build") args.push_back(Dir.File("bad.wt"));
    // The Chinese run has to come before the English object is made. That object ends with each
    // pass of the loop, so the next case starts in Chinese again.
    const TCliRun chinese = RunCli(args);
    EXPECT_EQ(chinese.Status, kExitCannotRead);
    EXPECT_TRUE(Contains(chinese.Err, file + ": " + c.Chinese)) << chinese.Err;
    const TEnglishMessages english;
    const TCliRun inEnglish = RunCli(args);
    EXPECT_EQ(inEnglish.Status, kExitCannotRead);
    EXPECT_TRUE(Contains(inEnglish.Err, file + ": " + c.English)) << inEnglish.Err;
  }
}

TEST_F(CliExitStatusTest, BuildWarnsAboutUnknownMembersAndStillWrites) {
  const TEnglishMessages english;
  const std::string json = Dir.File("typo.json");
  // The member differs from hubHeight only in the case of one letter. Names are matched exactly,
  // so it is unknown, which is worth a warning but does not stop the build.
  WriteBytes(json, R"({"entries": [{"kind": "product", "spectrumSize": 9, "hubheight": 99}]})");
  const TCliRun run = RunCli({"build", json, Dir.File("typo.wt")});
  EXPECT_EQ(run.Status, kExitOk);
  EXPECT_TRUE(Contains(run.Err, "entries[0].hubheight: unknown member ignored")) << run.Err;
}

TEST_F(CliExitStatusTest, UnwritableOutputGivesStatus1NamingTheFile) {
  // The parent directories do not exist, and the command must report the path instead of creating
  // them.
  const std::string out = Dir.File("no/such/dir/out.wt");
  const TCliRun run = RunCli({"convert", Good, out});
  EXPECT_EQ(run.Status, kExitCannotRead);
  EXPECT_TRUE(Contains(run.Err, out)) << run.Err;
}

// A usage error is the reason and one line that points at --help, in the
// interface language; the whole usage comes only with --help.
TEST_F(CliExitStatusTest, WrongUsageGivesStatus64WithTheReasonAndAPointerToHelp) {
  // The reason is given in English only; the pass in Chinese checks the form of the message and
  // not its words.
  struct TCase {
    std::vector<std::string> Args;
    std::string Reason;  // English
  };
  const std::vector<TCase> cases = {
      {{}, "no command given"},
      {{"frobnicate"}, "unknown command \"frobnicate\""},
      {{"--bogus"}, "unknown command \"--bogus\""},
      {{"info"}, "info takes 1 file, not 0"},
      {{"dump", "--csv", Good}, "unknown option \"--csv\" for dump"},
      {{"export", Good}, "export needs a format: --csv"},
      {{"report", Good, "-o", Pdf}, "report needs --entry N or --all"},
      // the catalogue has 4 entries
      {{"report", Good, "--entry", "5", "-o", Pdf}, Good + " has 4 entries; there is no entry 5"},
  };
  for (const bool english : {false, true}) {
    // The optional lets the switch to English depend on the pass: it stays empty in the first one
    // and lives to the end of the second.
    std::optional<TEnglishMessages> messages;
    if (english) messages.emplace();
    const std::string hint = english ? "Run velmora-cli --help for the usage\n"
                                     : "运行 velmora-cli --help 显示用法\n";
    for (const TCase& c : cases) {
      const TCliRun run = RunCli(c.Args);
      EXPECT_EQ(run.Status, kExitUsage);
      if (english) {
        // The whole error output is compared, so the full usage text cannot slip in behind the
        // reason.
        EXPECT_EQ(run.Err, "velmora-cli: " + c.Reason + "\n" + hint);
      } else {
        // The reason on one line, then the pointer, nothing else.
        EXPECT_EQ(run.Err.rfind("velmora-cli: ", 0), 0u) << run.Err;
        // Two line ends mean two lines: the reason and the pointer to the help.
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 2) << run.Err;
        EXPECT_TRUE(run.Err.ends_with(hint)) << run.Err;
      }
      EXPECT_EQ(run.Out, "");
    }
  }
  // The object in the loop is gone by now, and the help text is checked for an English word, so a
  // new one is needed.
  const TEnglishMessages english;
  const TCliRun help = RunCli({"--help"});
  EXPECT_EQ(help.Status, kExitOk);
  EXPECT_TRUE(Contains(help.Out, "usage: velmora-cli"));
  const TCliRun version = RunCli({"--version"});
  EXPECT_EQ(version.Status, kExitOk);
  EXPECT_EQ(version.Out, std::string("velmora-cli ") + kProgramVersion + "\n");
  // --version stands alone; a file behind it is a usage error.
  EXPECT_EQ(RunCli({"--version", Good}).Status, kExitUsage);
}

}  // namespace

namespace {

// Convert and report replace only regular files: a FIFO or a device node
// (made in the test's own directory, never a system one) is refused, left
// as it was, and nothing is left beside it.
TEST_F(CliExitStatusTest, OutputThatIsNoRegularFileIsRefusedWithStatus1) {
  // Make tells whether the node could be created, and Type is the file type that must still be
  // found after the run.
  struct TKind {
    const char* Name;
    std::function<bool(const std::string&)> Make;
    mode_t Type;
  };
  const std::vector<TKind> kinds = {
      {"fifo", [](const std::string& F) { return ::mkfifo(F.c_str(), 0644) == 0; }, S_IFIFO},
      // The null device's numbers; only the super-user may make device nodes.
      {"character device",
       [](const std::string& F) {
         return ::mknod(F.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
       },
       S_IFCHR},
  };
  for (const TKind& kind : kinds) {
    SCOPED_TRACE(kind.Name);
    // Each kind gets an empty directory of its own, so the count of entries at the end sees only
    // the node and what a command left beside it.
    TScratchDir target;
    const std::string out = target.File("out.wt");
    // The skip leaves the whole test, not just this kind. The FIFO comes first because ordinary
    // users can make one, so it is checked before a run without the rights for device nodes ends
    // here.
    if (!kind.Make(out)) GTEST_SKIP() << "a " << kind.Name << " cannot be made here";
    // Both commands must look at the target before they open it: opening a FIFO for writing
    // normally waits for a reader, and there is none here.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"convert", Good, out},
          std::vector<std::string>{"report", Good, "--entry", "1", "-o", out}}) {
      SCOPED_TRACE(args[0]);
      const TCliRun run = RunCli(args);
      EXPECT_EQ(run.Status, kExitCannotRead);
      EXPECT_TRUE(Contains(run.Err, out) && Contains(run.Err, "不是普通档案")) << run.Err;
      struct stat st {};
      // lstat looks at the name itself and does not follow a link. Had the command put a new file
      // in its place, the type would now be that of a regular file.
      ASSERT_EQ(::lstat(out.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & S_IFMT, kind.Type);
      // The node itself is the one entry expected; a temporary file left behind would make it two.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.File("")),
                              std::filesystem::directory_iterator()),
                1);
    }
  }
}

TEST_F(CliExitStatusTest, ConvertToStandardOutputWritesTheCatalogueThere) {
  const TCliRun run = RunCli({"convert", Good, "-"});
  EXPECT_EQ(run.Status, kExitOk);
  // Good was saved by the same program version, so converting it must give the same bytes, with no
  // message mixed into the output.
  EXPECT_EQ(run.Out, ReadBytes(Good));
  // The name is relative to the working directory, where a "-" taken as a file name would have
  // ended up.
  EXPECT_FALSE(std::filesystem::exists("-"));
}

}  // namespace
