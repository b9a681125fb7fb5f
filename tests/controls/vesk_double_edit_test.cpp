/*
 * Drives a decimal number field with real key events and checks the text it shows, the value it
 * holds, its tooltip and where the focus ends up. The tests set limits, decimals or an empty
 * string first, then type and leave the field with Tab. A plain line edit stands next to the
 * field, so an accepted entry shows as focus on the neighbour and a refused one as focus back on
 * the field.
 */
#include "controls/vesk_double_edit.h"

#include <QLocale>

#include "tests/controls/widget_test_fixture.h"

namespace {

class TDoubleEditTest : public TWidgetTest {
 protected:
  void SetUp() override {
    TWidgetTest::SetUp();
    FEdit = Add(new TVeskDoubleEdit);
    FNext = Add(new QLineEdit);
  }

  // The default locale belongs to the whole process. Restoring it here, which happens even after a
  // failed ASSERT, keeps a German separator from leaking into later tests.
  void TearDown() override {
    QLocale::setDefault(QLocale::c());
    TWidgetTest::TearDown();
  }

  TVeskDoubleEdit* FEdit = nullptr;
  QLineEdit* FNext = nullptr;
};

TEST_F(TDoubleEditTest, RoundsToItsDecimalsBeforeTheRangeCheck) {
  FEdit->SetMaxValue(5);
  Show();
  // 5.004 is above the maximum as typed, but with two decimals it becomes 5.00 and passes. 5.01 is
  // still too large after rounding.
  TypeOver(FEdit, QStringLiteral("5.004"));
  LeaveWithTab();
  EXPECT_EQ(FNext, QApplication::focusWidget());
  EXPECT_EQ(QStringLiteral("5.00"), FEdit->text());
  EXPECT_DOUBLE_EQ(5.0, FEdit->Value());

  TypeOver(FEdit, QStringLiteral("5.01"));
  LeaveWithTab();
  EXPECT_EQ(FEdit, QApplication::focusWidget());
  EXPECT_EQ(ErrorColor(), Background(FEdit));
  EXPECT_EQ(QString::fromUtf8("最大值是5.00"), FEdit->toolTip());
}

TEST_F(TDoubleEditTest, ValueBelowMinimumNamesTheMinimumWithItsDecimals) {
  FEdit->SetMinValue(0.5);
  FEdit->SetMaxValue(200);
  FEdit->SetNumberOfDecimals(3);
  Show();
  TypeOver(FEdit, QStringLiteral("0.4"));
  LeaveWithTab();
  EXPECT_EQ(QString::fromUtf8("最小值是0.500"), FEdit->toolTip());
}

TEST_F(TDoubleEditTest, ShowsHalfwayValuesRoundedAwayFromZero) {
  FEdit->SetMinValue(-10);
  FEdit->SetMaxValue(10);
  Show();
  // Half-to-even rounding would give 2.34, and rounding halves upward would give -2.34, so the two
  // signs together pin the rule down.
  TypeOver(FEdit, QStringLiteral("2.345"));
  LeaveWithTab();
  EXPECT_EQ(QStringLiteral("2.35"), FEdit->text());
  TypeOver(FEdit, QStringLiteral("-2.345"));
  LeaveWithTab();
  EXPECT_EQ(QStringLiteral("-2.35"), FEdit->text());
}

TEST_F(TDoubleEditTest, EmptiedFieldWithEmptyStringIsNotAValue) {
  FEdit->SetMinValue(0);
  FEdit->SetMaxValue(200);
  FEdit->SetEmptyValue(-200);
  FEdit->SetEmptyString(QStringLiteral("--"));
  FEdit->SetValue(80);
  Show();
  Focus(FEdit);
  FEdit->selectAll();
  QTest::keyClick(FEdit, Qt::Key_Backspace);
  LeaveWithTab();
  // The emptied field holds no text at all, which is not the same as "--", so it is refused as no
  // value rather than as out of range.
  EXPECT_EQ(QString::fromUtf8("非有效值"), FEdit->toolTip());
  EXPECT_EQ(FEdit, QApplication::focusWidget());
  // Typing the empty string gives the empty value.
  TypeOver(FEdit, QStringLiteral("--"));
  LeaveWithTab();
  EXPECT_DOUBLE_EQ(-200.0, FEdit->Value());
  EXPECT_EQ(FNext, QApplication::focusWidget());
}

TEST_F(TDoubleEditTest, AcceptsOnlyKeysThatLeadToANumberOrTheEmptyString) {
  FEdit->SetEmptyString(QStringLiteral("--"));
  Show();
  TypeOver(FEdit, QStringLiteral("-"));
  EXPECT_EQ(QStringLiteral("-"), FEdit->text());
  // The second "-" completes the empty string "--"; the x leads nowhere and is dropped.
  QTest::keyClicks(FEdit, QStringLiteral("-x"));
  EXPECT_EQ(QStringLiteral("--"), FEdit->text());
  TypeOver(FEdit, QStringLiteral("1a.2,5e"));
  EXPECT_EQ(QStringLiteral("1.25"), FEdit->text());
}

TEST_F(TDoubleEditTest, KeypadDecimalKeyTypesTheLocalesSeparator) {
  // The field was already built in SetUp, so it has to follow the default locale in force when
  // keys arrive, not the one at construction.
  QLocale::setDefault(QLocale(QLocale::German));
  FEdit->SetMaxValue(10);
  Show();
  TypeOver(FEdit, QStringLiteral("1"));
  // The main keyboard's "." is no decimal separator in German and is refused.
  QTest::keyClick(FEdit, Qt::Key_Period);
  EXPECT_EQ(QStringLiteral("1"), FEdit->text());
  QTest::keyClick(FEdit, Qt::Key_Period, Qt::KeypadModifier);
  QTest::keyClick(FEdit, Qt::Key_5);
  EXPECT_EQ(QStringLiteral("1,5"), FEdit->text());
  LeaveWithTab();
  EXPECT_DOUBLE_EQ(1.5, FEdit->Value());
  EXPECT_EQ(QStringLiteral("1,50"), FEdit->text());
}

TEST_F(TDoubleEditTest, ChecksTextsWithTheToleranceAtBothLimits) {
  FEdit->SetMinValue(0);
  FEdit->SetMaxValue(5);
  FEdit->SetEmptyValue(-200);
  FEdit->SetEmptyString(QStringLiteral("--"));
  // An excess of 1e-11 is tolerated, one of 1e-6 is not. Rounded to two decimals 5.000001 would
  // pass, so IsValid judges the text unrounded, unlike leaving the field.
  EXPECT_TRUE(FEdit->IsValid(QStringLiteral("5.00000000001")));
  EXPECT_FALSE(FEdit->IsValid(QStringLiteral("5.000001")));
  EXPECT_TRUE(FEdit->IsValid(QStringLiteral("-200")));
  EXPECT_TRUE(FEdit->IsValid(QStringLiteral("--")));
  EXPECT_FALSE(FEdit->IsValid(QStringLiteral("-0.5")));
  // 7 is above the maximum of 5, so it is written as the empty string.
  EXPECT_EQ(QStringLiteral("--"), FEdit->DoubleToString(7));
  EXPECT_DOUBLE_EQ(-200.0, FEdit->StringToDouble(QString()));
}

TEST_F(TDoubleEditTest, ValueSetAfterAnOutOfRangeEntryIsShownAndKept) {
  FEdit->SetMaxValue(5);
  Show();
  TypeOver(FEdit, QStringLiteral("5.01"));
  LeaveWithTab();
  ASSERT_EQ(ErrorColor(), Background(FEdit));
  // A value set by the program has to replace the refused text 5.01 and end the invalid state.
  FEdit->SetValue(2);
  EXPECT_EQ(QStringLiteral("2.00"), FEdit->text());
  EXPECT_DOUBLE_EQ(2.0, FEdit->Value());
  EXPECT_TRUE(FEdit->IsValid());
}

}  // namespace
