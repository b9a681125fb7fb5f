/*
 * Checks how argument lists become TCliArguments or an error text, without running a command. The
 * file names are plain strings that no test here creates. Accepted lines are unwrapped by one
 * helper and compared field by field; refused lines sit in a table with their full messages.
 * Messages are Chinese unless a TEnglishMessages object lives, so the tests that compare English
 * text make one first.
 */
#include "catalogue/cli/command_line.h"

#include <gtest/gtest.h>

#include "tests/catalogue/cli/cli_test_support.h"

namespace {

TEST(CommandLineTest, ParsesEveryCommandWithItsOptionsInAnyOrder) {
  // A refused line is recorded as a failure with its reason, and default arguments stand in for
  // the result. The test then goes on to its other cases, where value() would throw.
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
  // The option counts the same before the file as after it, and the next check shows that it is
  // off unless given.
  EXPECT_TRUE(parse({"info", "--evaluate", "cat.wt"}).Evaluate);
  EXPECT_FALSE(parse({"info", "cat.wt"}).Evaluate);

  a = parse({"build", "in.json", "out.wt"});
  EXPECT_EQ(a.Command, TCliCommand::ccBuild);
  EXPECT_EQ(a.Input, "in.json");
  EXPECT_EQ(a.Output, "out.wt");

  a = parse({"convert", "old.wt", "new.wt"});
  EXPECT_EQ(a.Command, TCliCommand::ccConvert);

  // --csv takes no value, so the word after it must still be read as the input file.
  a = parse({"export", "--csv", "cat.wt"});
  EXPECT_EQ(a.Command, TCliCommand::ccExport);
  EXPECT_EQ(a.Input, "cat.wt");

  // One request in three spellings: a value as the next word or after an equals sign, -o or
  // --output, and the file first, in the middle or last.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"report", "cat.wt", "--entry", "3", "-o", "r.pdf"},
           {"report", "-o", "r.pdf", "--entry=3", "cat.wt"},
           {"report", "--output=r.pdf", "cat.wt", "--entry", "3"}}) {
    a = parse(args);
    EXPECT_EQ(a.Command, TCliCommand::ccReport);
    EXPECT_EQ(a.Input, "cat.wt");
    EXPECT_EQ(a.Output, "r.pdf");
    EXPECT_EQ(a.Entries.Expand(), std::vector<int>{3});
    EXPECT_FALSE(a.Chart);
  }
  // The chart option; the last one given counts.
  EXPECT_TRUE(parse({"report", "--chart", "cat.wt", "--entry", "1", "-o", "r.pdf"}).Chart);
  // Checked in both directions, since a parser that let one of the two options win regardless of
  // order would pass just one of these checks.
  EXPECT_FALSE(
      parse({"report", "--chart", "--no-chart", "cat.wt", "--entry", "1", "-o", "r.pdf"}).Chart);
  EXPECT_TRUE(
      parse({"report", "--no-chart", "cat.wt", "--entry", "1", "--chart", "-o", "r.pdf"}).Chart);
  // Entry lists: numbers and ascending ranges, each entry once, in the
  // order given; --all for every entry.
  EXPECT_EQ(parse({"report", "cat.wt", "--entry", "4,1-3,2,7-7", "-o", "r.pdf"}).Entries.Expand(),
            (std::vector<int>{4, 1, 2, 3, 7}));
  EXPECT_TRUE(parse({"report", "cat.wt", "--all", "-o", "r.pdf"}).AllEntries);
  a = parse({"compare", "cat.wt", "--entry", "2,5", "--at", "10m"});
  EXPECT_EQ(a.Command, TCliCommand::ccCompare);
  EXPECT_EQ(a.Entries.Expand(), (std::vector<int>{2, 5}));
  EXPECT_TRUE(a.At10m);
  // compare may go without -o, while report without it is refused in the next test.
  EXPECT_TRUE(a.Output.empty());
  // A file whose name begins with a dash, after "--".
  EXPECT_EQ(parse({"info", "--", "-odd.wt"}).Input, "-odd.wt");
  EXPECT_EQ(parse({"--help"}).Command, TCliCommand::ccHelp);
  // Help goes before the file count: info without a file is otherwise an error.
  EXPECT_EQ(parse({"info", "--help"}).Command, TCliCommand::ccHelp);
  EXPECT_EQ(parse({"--version"}).Command, TCliCommand::ccVersion);
  // The options stand on both sides of the file and use both value forms. The one Weibull value is
  // split at its comma into 7.5 and 2.1.
  a = parse({"optimise", "--weibull=7.5,2.1", "farm.wtl", "--allow-shutdown", "--share", "0.4",
             "--time-limit", "12.5", "--apply", "--csv", "-o", "plan.csv"});
  EXPECT_EQ(a.Command, TCliCommand::ccOptimise);
  EXPECT_EQ(a.Input, "farm.wtl");
  // Exact comparison is meant. 2.1 and 0.4 have no exact binary form, so the parser must round the
  // text to the same double as the compiler does the literal.
  EXPECT_EQ(a.WeibullA, 7.5);
  EXPECT_EQ(a.WeibullK, 2.1);
  EXPECT_TRUE(a.AllowShutdown && a.Apply && a.Csv);
  EXPECT_EQ(a.YearShare, 0.4);
  EXPECT_EQ(a.TimeLimit, 12.5);
  EXPECT_EQ(a.Output, "plan.csv");
  a = parse({"optimise", "farm.wtl", "--hours", "h.csv"});
  EXPECT_EQ(a.HoursFile, "h.csv");
  // With --hours given, the Weibull scale stays unset, and the switches are off by default.
  EXPECT_FALSE(a.WeibullA || a.AllowShutdown || a.Apply);
  // The limit in seconds when --time-limit is not given.
  EXPECT_EQ(a.TimeLimit, 60.0);
  EXPECT_TRUE(parse({"predict", "farm.wtl", "--plan"}).Plan);
  EXPECT_FALSE(parse({"predict", "farm.wtl"}).Plan);
}

TEST(CommandLineTest, RefusesWrongUsageWithAReason) {
  // Must exist before the first parse, because the table holds English texts and the default is
  // Chinese.
  const TEnglishMessages english;
  // Messages are compared whole, so a changed wording has to be changed here too. Options are
  // checked per command: --csv is known to export but refused for info. A switch takes no value,
  // so --chart=yes counts as an unknown option. Number limits are tried from outside: a share of
  // 1.5 is above the allowed 1, and a time limit of 0 is not above 0. For --weibull, "7" lacks the
  // shape and "7,-2" has one below 0.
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
      {{"report", "a.wt", "-o", "r.pdf"}, "report needs --entry N or --all"},
      {{"report", "a.wt", "--all", "--entry", "1", "-o", "r.pdf"},
       "report takes --entry or --all, not both"},
      {{"report", "a.wt", "--entry", "1"}, "report needs -o FILE.pdf"},
      {{"report", "a.wt", "--entry", "0", "-o", "r.pdf"},
       "--entry needs entry numbers of 1 or more, such as 1,3-5, not \"0\""},
      {{"report", "a.wt", "--entry", "2x", "-o", "r.pdf"},
       "--entry needs entry numbers of 1 or more, such as 1,3-5, not \"2x\""},
      {{"report", "a.wt", "--entry", "5-3", "-o", "r.pdf"},
       "--entry needs entry numbers of 1 or more, such as 1,3-5, not \"5-3\""},
      {{"report", "a.wt", "--entry", "1,", "-o", "r.pdf"},
       "--entry needs entry numbers of 1 or more, such as 1,3-5, not \"1,\""},
      {{"compare", "a.wt"}, "compare needs --entry with entry numbers"},
      {{"compare", "a.wt", "--at", "5m", "--entry", "1"}, "--at needs 10m or hub"},
      {{"report", "a.wt", "-o"}, "-o needs a file name"},
      {{"report", "a.wt", "--chart=yes", "--entry", "1", "-o", "r.pdf"},
       "unknown option \"--chart=yes\" for report"},
      {{"info", "--chart", "a.wt"}, "unknown option \"--chart\" for info"},
      {{"optimise", "f.wtl", "--weibull", "7"}, "--weibull needs A,K (scale in m/s and shape, both above 0)"},
      {{"optimise", "f.wtl", "--weibull", "7,-2"}, "--weibull needs A,K (scale in m/s and shape, both above 0)"},
      {{"optimise", "f.wtl", "--weibull", "7,2", "--hours", "h.csv"},
       "optimise takes one of --weibull and --hours"},
      {{"optimise", "f.wtl", "--share", "1.5"}, "--share needs the share of the year, above 0 up to 1"},
      {{"optimise", "f.wtl", "--time-limit", "0"}, "--time-limit needs seconds above 0"},
      {{"optimise", "f.wtl", "--json", "--csv"}, "optimise takes one of --json and --csv"},
      {{"optimise", "f.wtl", "--plan"}, "unknown option \"--plan\" for optimise"},
      {{"predict", "f.wtl", "--apply"}, "unknown option \"--apply\" for predict"},
  };
  for (const auto& c : cases) {
    const TCliParseResult r = ParseCommandLine(c.Args);
    // A refusal must leave no arguments at all, so a caller cannot go on with half-read ones.
    EXPECT_FALSE(r.Arguments.has_value());
    EXPECT_EQ(r.Error, c.Error);
  }
}

TEST(CommandLineTest, MessagesAndUsageAreChineseByDefault) {
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the text and leaves the rest free to change.
  EXPECT_EQ(UsageText().rfind("用法: velmora-cli", 0), 0u) << UsageText();
  EXPECT_EQ(ParseCommandLine({"info"}).Error, "info 需要 1 个文件, 而不是 0 个");
  // Made only after the Chinese checks. The second UsageText call has to give English, so the text
  // must follow the current language and not be kept from the first call.
  const TEnglishMessages english;
  EXPECT_EQ(UsageText().rfind("usage: velmora-cli", 0), 0u);
}

}  // namespace
