#include "controls/vesk_integer_edit.h"

#include "tests/controls/widget_test_fixture.h"

namespace {

// An integer field as the pages use it, with a plain edit after it to take
// the focus.
class TIntegerEditTest : public TWidgetTest {
 protected:
  void SetUp() override {
    TWidgetTest::SetUp();
    FEdit = Add(new TVeskIntegerEdit);
    FNext = Add(new QLineEdit);
  }

  TVeskIntegerEdit* FEdit = nullptr;
  QLineEdit* FNext = nullptr;
};

TEST_F(TIntegerEditTest, ValueAboveMaximumTurnsRedWithHintAndKeepsFocus) {
  FEdit->SetMinValue(0);
  FEdit->SetMaxValue(50);
  Show();
  Focus(FEdit);
  FEdit->selectAll();
  QTest::keyClick(FEdit, Qt::Key_5);
  EXPECT_EQ(QStringLiteral("5"), FEdit->text());
  QTest::keyClick(FEdit, Qt::Key_1);
  EXPECT_EQ(QStringLiteral("51"), FEdit->text());
  LeaveWithTab();
  EXPECT_EQ(FEdit, QApplication::focusWidget());
  EXPECT_EQ(ErrorColor(), Background(FEdit));
  EXPECT_EQ(QString::fromUtf8("最大值是 50"), FEdit->toolTip());
  EXPECT_EQ(QString::fromUtf8("最大值是 50"), FEdit->Errorstring());
}

TEST_F(TIntegerEditTest, CorrectedValueGetsNormalLookAndIsShownCanonically) {
  FEdit->SetMinValue(0);
  FEdit->SetMaxValue(50);
  FEdit->SetHint(QStringLiteral("m/s"));
  FEdit->BackUpColors();
  const QColor Normal = Background(FEdit);
  Show();
  TypeOver(FEdit, QStringLiteral("51"));
  LeaveWithTab();
  ASSERT_EQ(ErrorColor(), Background(FEdit));
  TypeOver(FEdit, QStringLiteral("007"));
  LeaveWithTab();
  EXPECT_EQ(FNext, QApplication::focusWidget());
  EXPECT_EQ(Normal, Background(FEdit));
  EXPECT_EQ(QStringLiteral("m/s"), FEdit->toolTip());
  EXPECT_EQ(QStringLiteral("7"), FEdit->text());
  EXPECT_EQ(7, FEdit->Value());
}

TEST_F(TIntegerEditTest, ValueBelowMinimumNamesTheMinimum) {
  FEdit->SetMinValue(3);
  FEdit->SetMaxValue(50);
  FEdit->SetEmptyValue(-200);
  Show();
  TypeOver(FEdit, QStringLiteral("2"));
  LeaveWithTab();
  EXPECT_EQ(QString::fromUtf8("最小值是 3"), FEdit->toolTip());
  EXPECT_EQ(FEdit, QApplication::focusWidget());
}

struct TKeyCase {
  const char* EmptyString;
  const char* Start;
  const char* Keys;
  const char* Expected;
};

TEST_F(TIntegerEditTest, RefusesKeysThatCannotLeadToAnInteger) {
  const TKeyCase Cases[] = {
      {"", "", "-", "-"},     {"", "", "-5", "-5"},    {"", "", "a1b2", "12"},
      {"", "", "5-", "5"},    {"", "", "1.5", "15"},   {"--", "", "-", "-"},
      {"--", "", "--", "--"}, {"--", "", "---", "--"}, {"n/a", "", "n/a", "n/a"},
      {"n/a", "", "N", ""},
  };
  Show();
  for (const TKeyCase& Case : Cases) {
    FEdit->SetEmptyString(QString::fromLatin1(Case.EmptyString));
    FEdit->setText(QString::fromLatin1(Case.Start));
    Focus(FEdit);
    FEdit->selectAll();
    QTest::keyClicks(FEdit, QString::fromLatin1(Case.Keys));
    EXPECT_EQ(QString::fromLatin1(Case.Expected), FEdit->text())
        << "keys " << Case.Keys << " with empty string " << Case.EmptyString;
  }
}

TEST_F(TIntegerEditTest, LoneMinusIsNotAValue) {
  FEdit->SetMinValue(-10);
  FEdit->SetMaxValue(10);
  Show();
  TypeOver(FEdit, QStringLiteral("-"));
  LeaveWithTab();
  EXPECT_EQ(QString::fromUtf8("非有效值"), FEdit->toolTip());
  EXPECT_EQ(ErrorColor(), Background(FEdit));
  EXPECT_NE(0, FEdit->ErrorCode());
}

TEST_F(TIntegerEditTest, DefaultLimitsAllowOnlyZeroAndTheEmptyText) {
  Show();
  // 0 is the empty value: the field shows the (empty) empty text.
  EXPECT_EQ(QString(), FEdit->text());
  TypeOver(FEdit, QStringLiteral("1"));
  LeaveWithTab();
  EXPECT_FALSE(FEdit->IsValid());
  TypeOver(FEdit, QStringLiteral("0"));
  LeaveWithTab();
  EXPECT_TRUE(FEdit->IsValid());
  Focus(FEdit);
  FEdit->selectAll();
  QTest::keyClick(FEdit, Qt::Key_Backspace);
  LeaveWithTab();
  EXPECT_TRUE(FEdit->IsValid());
  EXPECT_EQ(FNext, QApplication::focusWidget());
}

TEST_F(TIntegerEditTest, EmptiedFieldTakesTheEmptyValueAndShowsTheEmptyString) {
  FEdit->SetMinValue(0);
  FEdit->SetMaxValue(99999);
  FEdit->SetEmptyValue(-200);
  FEdit->SetEmptyString(QStringLiteral("--"));
  FEdit->SetValue(12);
  Show();
  Focus(FEdit);
  FEdit->selectAll();
  QTest::keyClick(FEdit, Qt::Key_Delete);
  LeaveWithTab();
  EXPECT_EQ(-200, FEdit->Value());
  EXPECT_EQ(QStringLiteral("--"), FEdit->text());
  EXPECT_EQ(FNext, QApplication::focusWidget());
}

TEST_F(TIntegerEditTest, ValueSetterIgnoresValuesOutsideTheRange) {
  FEdit->SetMinValue(0);
  FEdit->SetMaxValue(50);
  FEdit->SetEmptyValue(-200);
  FEdit->SetEmptyString(QStringLiteral("--"));
  FEdit->SetValue(20);
  FEdit->SetValue(60);
  EXPECT_EQ(20, FEdit->Value());
  EXPECT_EQ(QStringLiteral("20"), FEdit->text());
  FEdit->SetValue(-200);
  EXPECT_EQ(QStringLiteral("--"), FEdit->text());
  FEdit->SetText(QStringLiteral("abc"));
  EXPECT_EQ(QStringLiteral("0"), FEdit->text());
  EXPECT_EQ(QStringLiteral("--"), FEdit->IntegerToString(51));
  EXPECT_EQ(QStringLiteral("50"), FEdit->ReformatString(QStringLiteral("050")));
}

TEST_F(TIntegerEditTest, ValueSetAfterAnOutOfRangeEntryIsShownAndKept) {
  // A page loads another object while the field still holds a value out of
  // range: the loaded value must replace the typed one.
  FEdit->SetMinValue(0);
  FEdit->SetMaxValue(50);
  Show();
  TypeOver(FEdit, QStringLiteral("51"));
  LeaveWithTab();
  ASSERT_EQ(ErrorColor(), Background(FEdit));
  FEdit->SetValue(10);
  EXPECT_EQ(QStringLiteral("10"), FEdit->text());
  EXPECT_EQ(10, FEdit->Value());
  EXPECT_TRUE(FEdit->IsValid());
}

}  // namespace
