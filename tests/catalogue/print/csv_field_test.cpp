// CSV fields: RFC 4180 quoting, and the spreadsheet form's guard against
// texts that spreadsheet programs would run as formulas.
#include "catalogue/print/csv_field.h"

#include <gtest/gtest.h>

namespace {

// Plain and Spreadsheet hold the whole expected field, enclosing quotes included.
struct TTextFieldCase {
  const char* Text;
  const char* Plain;
  const char* Spreadsheet;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TTextFieldCase. A failed case is then named by its input text.
void PrintTo(const TTextFieldCase& Case, std::ostream* Out) {
  *Out << '"' << Case.Text << '"';
}

class CsvTextFieldTest : public testing::TestWithParam<TTextFieldCase> {};

TEST_P(CsvTextFieldTest, PlainKeepsTheTextAndSpreadsheetDefusesFormulaSigns) {
  const TTextFieldCase& c = GetParam();
  EXPECT_EQ(CsvTextField(c.Text, TCsvForm::Plain), c.Plain);
  EXPECT_EQ(CsvTextField(c.Text, TCsvForm::Spreadsheet), c.Spreadsheet);
}

// The apostrophe goes inside the quotes: "\r=1" is quoted for its carriage return in both forms
// and gains the apostrophe after the opening quote. A sign counts only at the start, so "a=b"
// stays as it is, and a text that already begins with an apostrophe gets no second one. "--" is
// exempt as a whole text, while "---" is guarded.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvTextFieldTest,
    testing::Values(TTextFieldCase{"V90", "V90", "V90"}, TTextFieldCase{"", "", ""},
                    TTextFieldCase{"=1+1", "=1+1", "'=1+1"},
                    TTextFieldCase{"=HYPERLINK(\"http://x\",\"y\")",
                                   "\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"",
                                   "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
                    TTextFieldCase{"=cmd|' /C calc'!A0", "=cmd|' /C calc'!A0",
                                   "'=cmd|' /C calc'!A0"},
                    TTextFieldCase{"+41", "+41", "'+41"}, TTextFieldCase{"-3", "-3", "'-3"},
                    TTextFieldCase{"@SUM(A1)", "@SUM(A1)", "'@SUM(A1)"},
                    TTextFieldCase{"\t=1", "\t=1", "'\t=1"},
                    TTextFieldCase{"\r=1", "\"\r=1\"", "\"'\r=1\""},
                    TTextFieldCase{"--", "--", "--"}, TTextFieldCase{"---", "---", "'---"},
                    TTextFieldCase{"a=b", "a=b", "a=b"}, TTextFieldCase{"'=x", "'=x", "'=x"},
                    TTextFieldCase{"风机 =", "风机 =", "风机 ="}));

}  // namespace
