// Manufacturer tables read into product entries, and tables refused at
// their first problem.
#include "catalogue/model/product_table_reader.h"

#include <gtest/gtest.h>

#include "lib/text.h"

namespace {

// The reader takes decoded text, so the UTF-8 literals of the tests are converted here. Without
// Options the defaults apply.
TProductTableResult Read(const std::string& Utf8, TProductTableOptions Options = {}) {
  return ReadProductTable(FromUtf8(Utf8), Options);
}

TEST(ProductTableReader, ReadsTwoModesWithNoValuesAndKeepsTheModeNames) {
  TProductTableOptions options;
  // Name, input type and hub height are not columns of the table; they reach the entry through the
  // options.
  options.Name = u"HV 导入";
  options.InputType = 1;
  options.HubHeight = 105;
  const TProductTableResult r = Read(
      "风速 [m/s],标准模式,P [kW],降噪模式 NR1,P [kW]\r\n"
      "3,93.5,120,92,110\r\n"
      "4,--,300,,280\r\n"
      "\r\n"
      "25,106.2,2500,101.0,2200\r\n",
      options);
  ASSERT_TRUE(r.Entry) << r.Error;
  const TTurbineProductInformation& e = *r.Entry;
  EXPECT_EQ(e.Name(), u"HV 导入");
  EXPECT_EQ(e.InputType(), 1);
  EXPECT_DOUBLE_EQ(e.HubHeight(), 105);
  ASSERT_EQ(e.NrOfModes(), 2);
  const TModeInfo& standard = e.ModeInformationList()[0];
  const TModeInfo& reduced = e.ModeInformationList()[1];
  // Lw and Power are indexed by the wind speed itself, not by the row: [3] is the row for 3 m/s.
  // Both "--" and an empty cell give kNoValue, and the blank line before the last row is skipped.
  EXPECT_DOUBLE_EQ(standard.Lw()[3], 93.5);
  EXPECT_EQ(standard.Power()[3], 120);
  EXPECT_DOUBLE_EQ(standard.Lw()[4], kNoValue);
  EXPECT_EQ(standard.Power()[4], 300);
  EXPECT_DOUBLE_EQ(reduced.Lw()[4], kNoValue);
  EXPECT_EQ(reduced.Power()[25], 2200);
  // Speeds the table leaves out have no values.
  EXPECT_DOUBLE_EQ(standard.Lw()[10], kNoValue);
  EXPECT_EQ(standard.Power()[10], kNoPower);
  // The mode names of the header end up together in one note line, numbered from 0 like the mode
  // list.
  ASSERT_EQ(e.Notes().size(), 1u);
  EXPECT_EQ(ToUtf8(e.Notes()[0]), "从表格导入的模式: 0 = 标准模式; 1 = 降噪模式 NR1");
}

TEST(ProductTableReader, DetectsTheSeparatorAndReadsQuotesBomAndDecimalCommas) {
  // In turn: semicolons with decimal commas, tabs behind a byte order mark, quoted cells, and
  // lines ended by a lone CR. The power 1499,6 must come out as 1500, so it is rounded and not cut
  // off.
  const std::string tables[] = {
      "v;Mode 0;P\n5;98,5;1499,6\n",
      "\xEF\xBB\xBFv\tMode 0\tP\n5\t98.5\t1500\n",
      "v,\"Mode 0\",P\n\"5\",\"98.5\",1500\n",
      "v,Mode 0,P\r5,98.5,1500\r",
  };
  for (const std::string& table : tables) {
    SCOPED_TRACE(table);
    const TProductTableResult r = Read(table);
    ASSERT_TRUE(r.Entry) << r.Error;
    EXPECT_DOUBLE_EQ(r.Entry->ModeInformationList()[0].Lw()[5], 98.5);
    EXPECT_EQ(r.Entry->ModeInformationList()[0].Power()[5], 1500);
    EXPECT_EQ(ToUtf8(r.Entry->Notes()[0]), "从表格导入的模式: 0 = Mode 0");
  }
}

TEST(ProductTableReader, RefusesATableAtItsFirstProblemWithRowAndColumn) {
  struct TCase {
    const char* Table;
    int Row;
    int Column;
  };
  // Rows and columns count from 1, the header being row 1, and 0, 0 stands for a problem of the
  // table as a whole. Blank lines are counted too, so the repeated speed 3 is found in row 4. A
  // missing column is reported where it should have stood: column 5 of a header with four. The
  // seventh mode begins in column 2 + 6 * 2 = 14.
  const TCase cases[] = {
      {"", 0, 0},
      {"v,Lw\n3,90\n", 1, 2},                      // no power column at all
      {"v,A,P,B\n3,90,100,91\n", 1, 5},            // second mode lacks its power column
      {"v,A,P,B,P,C,P,D,P,E,P,F,P,G,P\n", 1, 14},  // seven modes
      {"v,A,P\n3,90,100\n3.5,91,100\n", 3, 1},     // not a whole speed
      {"v,A,P\n3,90,100\n26,91,100\n", 3, 1},      // beyond 25 m/s
      {"v,A,P\n3,90,100\n\n3,91,100\n", 4, 1},     // a speed twice
      {"v,A,P\n3,90,100\n4,loud,100\n", 3, 2},     // not a number
      {"v,A,P\n3,90,100\n4,201,100\n", 3, 2},      // Lw out of range
      {"v,A,P\n3,90,-5\n", 2, 3},                  // negative power
      {"v,A,P\n3,90,100,7\n", 2, 4},               // a value without a header
      {"v,\"A,P\n3,90,100\n", 0, 0},               // unclosed quote
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Table);
    const TProductTableResult r = Read(c.Table);
    EXPECT_FALSE(r.Entry);
    // A refusal must bring a text along with the position, and no entry, not even one with the
    // rows read before the problem.
    EXPECT_FALSE(r.Error.empty());
    EXPECT_EQ(r.Row, c.Row);
    EXPECT_EQ(r.Column, c.Column);
  }
}

}  // namespace
