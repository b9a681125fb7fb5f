/*
 * Checks the conversion between numbers and their text, and the range objects that build on it.
 * FormatFixed, ParseDouble and ParseInteger are tested on their own first; TDoubleRange and
 * TIntegerRange then add limits, an empty value and the text shown for it. Formatting and parsing
 * of doubles follow the default QLocale, which is shared by the whole process.
 */
#include "controls/number_text.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

constexpr double kTolerance = 1e-12;

void ExpectNear(double Expected, double Actual) {
  EXPECT_NEAR(Expected, Actual, kTolerance);
}

struct TFixedCase {
  double Value;
  int Decimals;
  const char* Text;
};

TEST(NumberTextTest, FormatsFixedPointWithFifteenDigitsRoundedHalfAwayFromZero) {
  // Halves go away from zero on both sides: 2.345 gives 2.35 and -2.345 gives -2.35. Rounding
  // happens in one step, so 12.345 with one decimal is 12.3 and not 12.4 by way of 12.35. A
  // negative value that rounds to zero loses its sign.
  const TFixedCase Cases[] = {
      {5.004, 2, "5.00"},
      {2.345, 2, "2.35"},
      {-2.345, 2, "-2.35"},
      {12.345, 1, "12.3"},
      {0.005, 2, "0.01"},
      {0.004, 2, "0.00"},
      {-0.001, 2, "0.00"},
      {999.996, 2, "1000.00"},
      {0.0001, 2, "0.00"},
      {125.0, 2, "125.00"},
      {-200, 1, "-200.0"},
      {7, 0, "7"},
      {1234567.891, 2, "1234567.89"},
      {0.12345, 5, "0.12345"},
  };
  for (const TFixedCase& Case : Cases) {
    EXPECT_EQ(QString::fromLatin1(Case.Text), FormatFixed(Case.Value, Case.Decimals))
        << Case.Value << " with " << Case.Decimals << " decimals";
  }
}

TEST(NumberTextTest, ReadsOnlyPlainNumbersInTheLocalesFormat) {
  double Value = 0;
  EXPECT_TRUE(ParseDouble(QStringLiteral("1."), &Value));
  EXPECT_TRUE(ParseDouble(QStringLiteral("-1.5e2"), &Value));
  ExpectNear(-150, Value);
  // Blanks, group separators, an exponent without digits and the names of special values are all
  // refused, though a trailing point as in "1." is accepted.
  for (const char* Refused : {"", "-", " 5", "5 ", "1,000", "nan", "inf", "1e", "abc"}) {
    EXPECT_FALSE(ParseDouble(QString::fromLatin1(Refused), &Value)) << Refused;
  }
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_TRUE(ParseDouble(QStringLiteral("-1,5"), &Value));
  ExpectNear(-1.5, Value);
  EXPECT_EQ(QStringLiteral("2,35"), FormatFixed(2.345, 2));
  // Later tests expect "." as the decimal point. EXPECT checks do not leave the function, so this
  // reset is reached even after one has failed.
  QLocale::setDefault(QLocale::c());
}

TEST(NumberTextTest, ReadsThirtyTwoBitIntegersWithoutBlanks) {
  int32_t Value = 0;
  EXPECT_TRUE(ParseInteger(QStringLiteral("-2147483648"), &Value));
  EXPECT_EQ(INT32_MIN, Value);
  EXPECT_TRUE(ParseInteger(QStringLiteral("+7"), &Value));
  EXPECT_EQ(7, Value);
  // 2147483648 is one above the largest 32-bit value and is refused instead of wrapping round.
  for (const char* Refused : {"", "-", "2147483648", " 5", "5 ", "1.0", "0x10"}) {
    EXPECT_FALSE(ParseInteger(QString::fromLatin1(Refused), &Value)) << Refused;
  }
}

TEST(NumberTextTest, DoubleRangeHasTheToleranceAtBothLimitsAndWritesLimitsAsText) {
  // Accepts 0 to 5, with -200 as the empty value shown as "--", and writes two decimals.
  const TDoubleRange Range{0, 5, -200, QStringLiteral("--"), 2};
  // An excess of 1e-11 passes at either limit, one of 1e-7 does not.
  EXPECT_TRUE(Range.IsValid(QStringLiteral("5.00000000001")));
  EXPECT_TRUE(Range.IsValid(QStringLiteral("-0.00000000001")));
  EXPECT_FALSE(Range.IsValid(QStringLiteral("5.0000001")));
  EXPECT_FALSE(Range.IsValid(QStringLiteral("-0.0000001")));
  // Far below the minimum, but valid because it is the empty value.
  EXPECT_TRUE(Range.IsValid(QStringLiteral("-200")));
  EXPECT_TRUE(Range.IsValid(QStringLiteral("--")));
  EXPECT_TRUE(Range.IsValid(QString()));
  EXPECT_FALSE(Range.IsValid(QStringLiteral("x")));
  ExpectNear(-200, Range.StringToDouble(QString()));
  ExpectNear(-200, Range.StringToDouble(QStringLiteral("--")));
  // Unreadable text reads as 0, not as the empty value, so check IsValid first where the
  // difference matters.
  ExpectNear(0, Range.StringToDouble(QStringLiteral("x")));
  EXPECT_EQ(QStringLiteral("--"), Range.DoubleToString(-200));
  // A number above the maximum is written as the empty text rather than cut to 5.
  EXPECT_EQ(QStringLiteral("--"), Range.DoubleToString(5.1));
  EXPECT_EQ(QStringLiteral("4.56"), Range.ReformatString(QStringLiteral("4.555")));
}

TEST(NumberTextTest, IntegerRangeGivesTheEmptyValueForEmptyText) {
  const TIntegerRange Range{0, 99999, -200, QStringLiteral("--")};
  EXPECT_EQ(-200, Range.StringToInteger(QString()));
  EXPECT_EQ(-200, Range.StringToInteger(QStringLiteral("--")));
  EXPECT_EQ(0, Range.StringToInteger(QStringLiteral("x")));
  EXPECT_EQ(QStringLiteral("--"), Range.IntegerToString(100000));
  // Empty text becomes -200 and is then written as "--".
  EXPECT_EQ(QStringLiteral("--"), Range.ReformatString(QString()));
  EXPECT_EQ(QStringLiteral("42"), Range.ReformatString(QStringLiteral("042")));
  EXPECT_TRUE(Range.IsValid(QStringLiteral("-200")));
  // Neither within the range nor equal to the empty value.
  EXPECT_FALSE(Range.IsValid(QStringLiteral("-1")));
}

}  // namespace
