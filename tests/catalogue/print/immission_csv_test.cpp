/*
 * Checks the CSV written from an evaluated layout in its plain and spreadsheet forms. Csv
 * evaluates the fixture's layout and sources and writes them to a string, and Lines cuts that
 * string into rows. The tests build the level cells they expect from a second evaluation of the
 * same input, so a change in the calculation alone does not break them.
 */
#include "catalogue/print/immission_csv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include "tests/catalogue/print/test_sound_power.h"

namespace {

// T1 radiates from 3 to 20 m/s, T2's entry is missing; the receiver's name
// begins with a formula sign and its limit is passed at higher speeds.
class ImmissionCsvTest : public ::testing::Test {
 protected:
  // Sources runs parallel to the turbines: the first entry belongs to T1, the second to T2.
  ImmissionCsvTest() {
    Layout.InsertTurbine(0, TLayoutTurbine{u"T1", 0, 0, 0, {u"E", u"V"}, 1, std::nullopt, false,
                                           std::nullopt});
    Layout.InsertTurbine(1, TLayoutTurbine{u"T2", 50, 0, 0, {u"X", u"Y"}, 1, std::nullopt, false,
                                           std::nullopt});
    Layout.InsertReceiver(0, TLayoutReceiver{u"=R1", 300, 0, 4, 0, 35.0, {}});
    Sources.push_back(TestSoundPower());
    TTurbineSoundPower Missing;
    Missing.Status = TSoundPowerStatus::spEntryNotFound;
    for (auto& Bands : Missing.BandLw) Bands.fill(kNoValue);
    Sources.push_back(Missing);
  }

  // Each call evaluates afresh, so Keep decides whether the writer finds stored contributions or
  // has to do without them.
  std::string Csv(TCsvForm Form, TContributions Keep) const {
    const TImmissionResult Result = EvaluateImmission(Layout, Sources, Keep);
    std::ostringstream Out;
    WriteImmissionCsv(Layout, Sources, Result, Form, Out);
    return Out.str();
  }

  // The lines of Text, split at LineEnd.
  static std::vector<std::string> Lines(const std::string& Text, const std::string& LineEnd) {
    std::vector<std::string> Result;
    size_t From = 0;
    for (size_t At; (At = Text.find(LineEnd, From)) != std::string::npos; From = At + LineEnd.size())
      Result.push_back(Text.substr(From, At - From));
    // Text after the last LineEnd is not returned, so it is caught here: "a\nb" split at "\n"
    // gives only "a", with From 2 against a size of 3.
    EXPECT_EQ(From, Text.size()) << "the last line ends with " << (LineEnd.size() == 2 ? "CRLF" : "LF");
    return Result;
  }

  // Without a precision, to_chars gives the shortest text that reads back as the same double. It
  // writes no terminating zero, hence the string made from two pointers.
  static std::string Exact(double Value) {
    char Buffer[32];
    return std::string(Buffer, std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr);
  }

  TImmissionLayout Layout;
  std::vector<TTurbineSoundPower> Sources;
};

TEST_F(ImmissionCsvTest, ThePlainFormIsExactAndKeepsTheNamesAsTheyAre) {
  const TImmissionResult Result = EvaluateImmission(Layout, Sources);
  // The local Lines hides the member function already in its own initialiser, hence this->.
  const std::vector<std::string> Lines = this->Lines(Csv(TCsvForm::Plain, TContributions::cnKeep), "\n");
  // The header, then for the one receiver its level, limit, complete, two contribution rows and
  // one leftOut row.
  ASSERT_EQ(Lines.size(), 7u);
  EXPECT_EQ(Lines[0].rfind("receiver,kind,turbine,1 m/s,2 m/s,", 0), 0u);
  std::string Level = "=R1,level,", Contribution = "=R1,contribution,T1", Complete = "=R1,complete,";
  for (int V = 1; V <= 25; ++V) {
    Level += "," + (Result.Level(0, V) > kNoValue ? Exact(Result.Level(0, V)) : "");
    Contribution +=
        "," + (Result.Contribution(0, 0, V) > kNoValue ? Exact(Result.Contribution(0, 0, V)) : "");
    // T2 is missing at all 25 speeds, so no speed is complete.
    Complete += ",false";
  }
  EXPECT_EQ(Lines[1], Level);
  EXPECT_EQ(Lines[2], "=R1,limit," + [] {
    std::string Cells;
    for (int V = 1; V <= 25; ++V) Cells += ",35";
    return Cells;
  }());
  EXPECT_EQ(Lines[3], Complete);
  EXPECT_EQ(Lines[4], Contribution);
  EXPECT_EQ(Lines[5].rfind("=R1,contribution,T2,,,", 0), 0u);
  EXPECT_EQ(Lines[6].rfind("=R1,leftOut,T2,entryNotFound,entryNotFound,", 0), 0u);
  // Contributions computed receiver by receiver are the kept ones.
  EXPECT_EQ(Csv(TCsvForm::Plain, TContributions::cnDrop), Csv(TCsvForm::Plain, TContributions::cnKeep));
}

TEST_F(ImmissionCsvTest, TheSpreadsheetFormRoundsMarksAndGuardsTheNames) {
  const TImmissionResult Result = EvaluateImmission(Layout, Sources);
  const std::string Text = Csv(TCsvForm::Spreadsheet, TContributions::cnDrop);
  // The spreadsheet form begins with the UTF-8 byte order mark, before the header's first name.
  ASSERT_EQ(Text.rfind("\xEF\xBB\xBF" "receiver,kind,turbine,", 0), 0u);
  const std::vector<std::string> Lines = this->Lines(Text, "\r\n");
  ASSERT_EQ(Lines.size(), 7u);
  std::string Level = "'=R1,level,";
  int Over = 0;
  for (int V = 1; V <= 25; ++V) {
    // Starts empty, so a speed without a level leaves an empty cell.
    char Cell[32] = "";
    if (Result.Level(0, V) > kNoValue) std::snprintf(Cell, sizeof Cell, "%.1f", Result.Level(0, V));
    Level += std::string(",") + Cell + (Result.OverLimit(0, V) ? " *" : "");
    Over += Result.OverLimit(0, V);
  }
  // Makes sure that the comparison below covers at least one marked cell.
  EXPECT_GT(Over, 0);
  EXPECT_EQ(Lines[1], Level);
  EXPECT_EQ(Lines[2].rfind("'=R1,limit,,35.0,35.0,", 0), 0u);
}

}  // namespace
