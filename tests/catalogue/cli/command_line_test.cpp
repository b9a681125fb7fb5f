#include "catalogue/cli/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, ParsesEveryCommandWithItsOptionsInAnyOrder) {
  auto parse = [](std::vector<std::string> args) {
    const TCliParseResult r = ParseCommandLine(args);
    EXPECT_TRUE(r.Arguments.has_value()) << r.Error;
    return r.Arguments.value_or(TCliArguments{});
  };
  TCliArguments a = parse({"info", "cat.wt"});
  EXPECT_EQ(a.Command, TCliCommand::ccInfo);
  EXPECT_EQ(a.Input, "cat.wt");

  a = parse({"dump", "cat.wt", "--evaluate"});
  EXPECT_EQ(a.Command, TCliCommand::ccDump);
  EXPECT_TRUE(a.Evaluate);
  EXPECT_FALSE(parse({"dump", "cat.wt"}).Evaluate);
  EXPECT_TRUE(parse({"info", "--evaluate", "cat.wt"}).Evaluate);
  EXPECT_FALSE(parse({"info", "cat.wt"}).Evaluate);

  a = parse({"build", "in.json", "out.wt"});
  EXPECT_EQ(a.Command, TCliCommand::ccBuild);
  EXPECT_EQ(a.Input, "in.json");
  EXPECT_EQ(a.Output, "out.wt");

  a = parse({"convert", "old.wt", "new.wt"});
  EXPECT_EQ(a.Command, TCliCommand::ccConvert);

  a = parse({"export", "--csv", "cat.wt"});
  EXPECT_EQ(a.Command, TCliCommand::ccExport);
  EXPECT_EQ(a.Input, "cat.wt");

  for (const auto& args : std::vector<std::vector<std::string>>{
           {"report", "cat.wt", "--entry", "3", "-o", "r.pdf"},
           {"report", "-o", "r.pdf", "--entry=3", "cat.wt"},
           {"report", "--output=r.pdf", "cat.wt", "--entry", "3"}}) {
    a = parse(args);
    EXPECT_EQ(a.Command, TCliCommand::ccReport);
    EXPECT_EQ(a.Input, "cat.wt");
    EXPECT_EQ(a.Output, "r.pdf");
    EXPECT_EQ(a.Entry, 3);
    EXPECT_FALSE(a.Chart);
  }
  // The chart option; the last one given counts.
  EXPECT_TRUE(parse({"report", "--chart", "cat.wt", "--entry", "1", "-o", "r.pdf"}).Chart);
  EXPECT_FALSE(
      parse({"report", "--chart", "--no-chart", "cat.wt", "--entry", "1", "-o", "r.pdf"}).Chart);
  EXPECT_TRUE(
      parse({"report", "--no-chart", "cat.wt", "--entry", "1", "--chart", "-o", "r.pdf"}).Chart);
  // A file whose name begins with a dash, after "--".
  EXPECT_EQ(parse({"info", "--", "-odd.wt"}).Input, "-odd.wt");
  EXPECT_EQ(parse({"--help"}).Command, TCliCommand::ccHelp);
  EXPECT_EQ(parse({"info", "--help"}).Command, TCliCommand::ccHelp);
  EXPECT_EQ(parse({"--version"}).Command, TCliCommand::ccVersion);
}

TEST(CommandLineTest, RefusesWrongUsageWithAReason) {
  const struct {
    std::vector<std::string> Args;
    std::string Error;
  } cases[] = {
      {{}, "no command given"},
      {{"show", "x.wt"}, "unknown command \"show\""},
      {{"info"}, "info takes 1 file, not 0"},
      {{"info", "a.wt", "b.wt"}, "info takes 1 file, not 2"},
      {{"build", "in.json"}, "build takes 2 files, not 1"},
      {{"info", "--csv", "a.wt"}, "unknown option \"--csv\" for info"},
      {{"export", "a.wt"}, "export needs a format: --csv"},
      {{"report", "a.wt", "-o", "r.pdf"}, "report needs --entry N"},
      {{"report", "a.wt", "--entry", "1"}, "report needs -o FILE.pdf"},
      {{"report", "a.wt", "--entry", "0", "-o", "r.pdf"},
       "--entry needs an entry number of 1 or more, not \"0\""},
      {{"report", "a.wt", "--entry", "2x", "-o", "r.pdf"},
       "--entry needs an entry number of 1 or more, not \"2x\""},
      {{"report", "a.wt", "-o"}, "-o needs a file name"},
      {{"report", "a.wt", "--chart=yes", "--entry", "1", "-o", "r.pdf"},
       "unknown option \"--chart=yes\" for report"},
      {{"info", "--chart", "a.wt"}, "unknown option \"--chart\" for info"},
  };
  for (const auto& c : cases) {
    const TCliParseResult r = ParseCommandLine(c.Args);
    EXPECT_FALSE(r.Arguments.has_value());
    EXPECT_EQ(r.Error, c.Error);
  }
}

}  // namespace
