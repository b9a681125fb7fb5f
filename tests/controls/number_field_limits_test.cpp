#include <QLocale>
#include <cmath>
#include <functional>
#include <memory>

#include "controls/number_text.h"
#include "controls/vesk_double_edit.h"
#include "controls/vesk_integer_edit.h"
#include "tests/controls/widget_test_fixture.h"

namespace {

// The number fields of the pages, with their ranges, as typed by a user.
class TNumberFieldTest : public TWidgetTest {
 protected:
  // Types Text over the field and leaves it with Tab; true when the field
  // took it (the focus moved on, normal colour). A refused text leaves the
  // error colour, the hint and the focus on the field.
  bool TypeAndLeave(TValidateEdit* AEdit, const QString& AText) {
    TypeOver(AEdit, AText);
    if (AText.isEmpty()) QTest::keyClick(AEdit, Qt::Key_Backspace);  // empties the field
    EXPECT_EQ(AText, AEdit->text());
    LeaveWithTab();
    const bool Left = QApplication::focusWidget() != AEdit;
    EXPECT_EQ(Left, Background(AEdit) != ErrorColor()) << AText.toStdString();
    return Left;
  }
};

struct TDoubleField {
  const char* Name;
  double MinValue, MaxValue, EmptyValue;
  const char* EmptyString;
  int Decimals;
  bool MinExclusive;
  bool EmptyAlwaysValid;
};

// Hub height, rotor diameter and R1; roughness (0 refused: the entry cannot
// take it); temperature; pressure; a spectrum value with "--".
const TDoubleField kDoubleFields[] = {
    {"hub height", 0, 200, 0, "", 2, false, true},
    {"roughness", 0, 5, 0, "", 3, true, false},
    {"temperature", 0, 500, 0, "", 2, false, true},
    {"pressure", 0, 999, 0, "", 2, false, true},
    {"spectrum", -200, 200, -200, "--", 2, false, true},
};

struct TIntegerField {
  const char* Name;
  int32_t MinValue, MaxValue, EmptyValue;
  const char* EmptyString;
  bool MinExclusive;
};

// Cut-in and cut-out speed; a power value with "--"; a count above 0.
const TIntegerField kIntegerFields[] = {
    {"cut-in speed", 0, 50, 0, "", false},
    {"power", 0, 99999, -200, "--", false},
    {"count", 0, 10, -1, "", true},
};

TEST_F(TNumberFieldTest, EveryFieldTakesItsLimitsAndRefusesOneStepBeyond) {
  auto* Double = Add(new TVeskDoubleEdit);
  auto* Integer = Add(new TVeskIntegerEdit);
  Add(new QLineEdit);  // where Tab goes
  Show();
  for (const TDoubleField& F : kDoubleFields) {
    SCOPED_TRACE(F.Name);
    Double->SetMinValue(F.MinValue);
    Double->SetMaxValue(F.MaxValue);
    Double->SetEmptyValue(F.EmptyValue);
    Double->SetEmptyString(QString::fromUtf8(F.EmptyString));
    Double->SetNumberOfDecimals(F.Decimals);
    Double->SetMinExclusive(F.MinExclusive);
    Double->SetEmptyAlwaysValid(F.EmptyAlwaysValid);
    const double Step = std::pow(10.0, -F.Decimals);
    const double Smallest = F.MinExclusive ? F.MinValue + Step : F.MinValue;
    EXPECT_TRUE(TypeAndLeave(Double, FormatFixed(Smallest, F.Decimals)));
    EXPECT_NEAR(Smallest, Double->Value(), 1e-9);
    EXPECT_TRUE(TypeAndLeave(Double, FormatFixed(F.MaxValue, F.Decimals)));
    EXPECT_NEAR(F.MaxValue, Double->Value(), 1e-9);
    EXPECT_FALSE(TypeAndLeave(Double, FormatFixed(Smallest - Step, F.Decimals)));
    EXPECT_EQ(QString::fromUtf8("最小值是") + FormatFixed(Smallest, F.Decimals), Double->toolTip());
    EXPECT_FALSE(TypeAndLeave(Double, FormatFixed(F.MaxValue + Step, F.Decimals)));
    EXPECT_EQ(QString::fromUtf8("最大值是") + FormatFixed(F.MaxValue, F.Decimals),
              Double->toolTip());
    Double->SetValue(F.MaxValue);  // leaves the error state for the next field
    Focus(Double);
    LeaveWithTab();
  }
  for (const TIntegerField& F : kIntegerFields) {
    SCOPED_TRACE(F.Name);
    Integer->SetMinValue(F.MinValue);
    Integer->SetMaxValue(F.MaxValue);
    Integer->SetEmptyValue(F.EmptyValue);
    Integer->SetEmptyString(QString::fromUtf8(F.EmptyString));
    Integer->SetMinExclusive(F.MinExclusive);
    const int32_t Smallest = F.MinExclusive ? F.MinValue + 1 : F.MinValue;
    EXPECT_TRUE(TypeAndLeave(Integer, QString::number(Smallest)));
    EXPECT_EQ(Smallest, Integer->Value());
    EXPECT_TRUE(TypeAndLeave(Integer, QString::number(F.MaxValue)));
    EXPECT_EQ(F.MaxValue, Integer->Value());
    EXPECT_FALSE(TypeAndLeave(Integer, QString::number(Smallest - 1)));
    EXPECT_EQ(QString::fromUtf8("最小值是 %1").arg(Smallest), Integer->toolTip());
    EXPECT_FALSE(TypeAndLeave(Integer, QString::number(F.MaxValue + 1)));
    EXPECT_EQ(QString::fromUtf8("最大值是 %1").arg(F.MaxValue), Integer->toolTip());
    Integer->SetValue(F.MaxValue);
    Focus(Integer);
    LeaveWithTab();
  }
}

TEST_F(TNumberFieldTest, FieldThatCannotTakeItsEmptyValueRefusesItWithTheSmallestAccepted) {
  // The roughness: 0 to 5 offered, 0 itself no roughness the entry can hold.
  auto* Roughness = Add(new TVeskDoubleEdit);
  auto* Next = Add(new QLineEdit);
  Roughness->SetMaxValue(5);
  Roughness->SetNumberOfDecimals(3);
  Roughness->SetMinExclusive(true);
  Roughness->SetEmptyAlwaysValid(false);
  Roughness->SetValue(0.05);
  Show();
  EXPECT_EQ(QStringLiteral("0.050"), Roughness->text());
  for (const char* Refused : {"0", "0.000", "0.0004", ""}) {
    EXPECT_FALSE(TypeAndLeave(Roughness, QString::fromLatin1(Refused))) << Refused;
    EXPECT_EQ(QString::fromUtf8("最小值是0.001"), Roughness->toolTip()) << Refused;
    EXPECT_FALSE(Roughness->IsValid()) << Refused;
  }
  EXPECT_TRUE(TypeAndLeave(Roughness, QStringLiteral("0.0005")));  // rounds to 0.001
  EXPECT_EQ(QStringLiteral("0.001"), Roughness->text());
  EXPECT_EQ(Next, QApplication::focusWidget());
  // The same rules for texts the field is asked about (cells, checks).
  EXPECT_FALSE(Roughness->IsValid(QStringLiteral("0")));
  EXPECT_FALSE(Roughness->IsValid(QString()));
  EXPECT_TRUE(Roughness->IsValid(QStringLiteral("0.001")));
  EXPECT_EQ(QString(), Roughness->DoubleToString(0));

  // An integer field refusing its minimum names the next integer.
  auto* Count = Add(new TVeskIntegerEdit);
  Count->SetMaxValue(6);
  Count->SetEmptyValue(-1);
  Count->SetMinExclusive(true);
  Count->SetValue(3);
  EXPECT_FALSE(TypeAndLeave(Count, QStringLiteral("0")));
  EXPECT_EQ(QString::fromUtf8("最小值是 1"), Count->toolTip());
  EXPECT_FALSE(Count->IsValid(QStringLiteral("0")));
  EXPECT_TRUE(Count->IsValid(QStringLiteral("-1")));  // the empty value stays valid
}

TEST_F(TNumberFieldTest, EmptyValueShowsTheEmptyTextAndAnEmptiedFieldReadsAsIt) {
  // Hub height and rotor diameter: empty value 0, empty text "".
  auto* Diameter = Add(new TVeskDoubleEdit);
  auto* Speed = Add(new TVeskIntegerEdit);
  Add(new QLineEdit);
  Diameter->SetMaxValue(200);
  Speed->SetMaxValue(50);
  Diameter->SetValue(0);
  Speed->SetValue(0);
  EXPECT_EQ(QString(), Diameter->text());
  EXPECT_EQ(QString(), Speed->text());
  Diameter->SetValue(90);
  Speed->SetValue(4);
  EXPECT_EQ(QStringLiteral("90.00"), Diameter->text());
  EXPECT_EQ(QStringLiteral("4"), Speed->text());
  Show();
  for (TValidateEdit* Edit : std::initializer_list<TValidateEdit*>{Diameter, Speed}) {
    EXPECT_TRUE(TypeAndLeave(Edit, QString()));
    EXPECT_EQ(QString(), Edit->text());
    EXPECT_TRUE(TypeAndLeave(Edit, QStringLiteral("0")));
    EXPECT_EQ(QString(), Edit->text());  // 0 is the empty value
  }
  EXPECT_EQ(0.0, Diameter->Value());
  EXPECT_EQ(0, Speed->Value());
  // Texts set by the program follow the same rule.
  Diameter->SetText(QStringLiteral("0"));
  EXPECT_EQ(QString(), Diameter->text());
  Diameter->SetText(QStringLiteral("12.5"));
  EXPECT_EQ(QStringLiteral("12.50"), Diameter->text());
}

}  // namespace
