/*
 * Checks the walk that validates the input controls of a window, marks the invalid ones and moves
 * the focus to the first of them. ComponentValidator() gives access to shared state:
 * FirstInvalidControl reports the result of the latest walk, so it is read after ValidateControls.
 * The fixture supplies a text field and, nested in a group box, a number field; tests make either
 * invalid or add a grid.
 */
#include "controls/component_validator.h"

#include <QDialog>
#include <QGroupBox>

#include "controls/vesk_double_edit.h"
#include "controls/vesk_grid.h"
#include "controls/vesk_string_edit.h"
#include "tests/controls/widget_test_fixture.h"

namespace {

class TComponentValidatorTest : public TWidgetTest {
 protected:
  // The base set-up runs first, before controls are added. The number field goes in through the
  // box's layout, which makes it a child of the box, so the walk reaches it only by descending
  // into containers.
  void SetUp() override {
    TWidgetTest::SetUp();
    FName = Add(new TveskStringEdit);
    auto* Box = Add(new QGroupBox);
    auto* BoxLayout = new QVBoxLayout(Box);
    FHubHeight = new TVeskDoubleEdit;
    BoxLayout->addWidget(FHubHeight);
    FHubHeight->SetMaxValue(200);
  }

  TveskStringEdit* FName = nullptr;
  TVeskDoubleEdit* FHubHeight = nullptr;
};

TEST_F(TComponentValidatorTest, InvalidFieldInAContainerFailsAndGetsErrorAndFocus) {
  FName->setText(QStringLiteral("E-82"));
  FHubHeight->SetText(QStringLiteral("250"));
  Show();
  // The focus starts on the valid field, so finding it on the other one afterwards is the work of
  // the validation.
  Focus(FName);
  EXPECT_FALSE(ComponentValidator().ValidateControls(FWindow.get()));
  ProcessEvents();
  EXPECT_EQ(FHubHeight, ComponentValidator().FirstInvalidControl());
  EXPECT_EQ(FHubHeight, QApplication::focusWidget());
  EXPECT_EQ(ErrorColor(), Background(FHubHeight));
  EXPECT_EQ(QString::fromUtf8("最大值是200.00"), FHubHeight->toolTip());

  FHubHeight->SetText(QStringLiteral("80"));
  EXPECT_TRUE(ComponentValidator().ValidateControls(FWindow.get()));
  EXPECT_EQ(nullptr, ComponentValidator().FirstInvalidControl());
}

TEST_F(TComponentValidatorTest, ValidationFocusWinsOverAPendingFocusBackRequest) {
  auto* Ok = Add(new QLineEdit);
  Show();
  TypeOver(FHubHeight, QStringLiteral("250"));
  // Makes the empty name field invalid too. It comes before the number field in the walk and
  // should get the focus; were the queued request still to run, the focus would end on the number
  // field.
  FName->SetMustBeFilled(true);
  // The field is left (its focus-back request is queued) and the form is
  // validated before the request runs.
  Ok->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(ErrorColor(), Background(FHubHeight));
  EXPECT_FALSE(ComponentValidator().ValidateControls(FWindow.get()));
  ProcessEvents();
  EXPECT_EQ(FName, QApplication::focusWidget());
  EXPECT_EQ(ErrorColor(), Background(FName));
  EXPECT_EQ(ErrorColor(), Background(FHubHeight));
}

TEST_F(TComponentValidatorTest, HiddenDisabledAndReadOnlyFieldsTakeNoPart) {
  // Both fields would fail if they were checked: one is required but empty, the other holds 250
  // with a maximum of 200.
  FName->SetMustBeFilled(true);
  FHubHeight->SetText(QStringLiteral("250"));
  FName->hide();
  FHubHeight->setEnabled(false);
  EXPECT_TRUE(ComponentValidator().ValidateControls(FWindow.get()));
  // Enabled again first, so that only the read-only state can keep the field out of the second
  // walk.
  FHubHeight->setEnabled(true);
  FHubHeight->SetReadOnly(true);
  EXPECT_TRUE(ComponentValidator().ValidateControls(FWindow.get()));
}

TEST_F(TComponentValidatorTest, CancelledFormSkipsValidation) {
  FName->SetMustBeFilled(true);
  const QColor Normal = Background(FName);
  // A rejected dialog passes without its fields being looked at, hence the unchanged colour; the
  // same empty field fails once the result is Accepted.
  EXPECT_TRUE(ComponentValidator().ValidateForm(FWindow.get(), QDialog::Rejected));
  EXPECT_EQ(Normal, Background(FName));
  EXPECT_FALSE(ComponentValidator().ValidateForm(FWindow.get(), QDialog::Accepted));
  EXPECT_EQ(ErrorColor(), Background(FName));
}

TEST_F(TComponentValidatorTest, InvalidGridFailsTheWalk) {
  auto* Grid = Add(new TveskGrid);
  auto* Link = new TveskGridDoubleEdit(Grid);
  Link->SetMaxValue(200);
  // Only column 1 has an edit link, and so a range to check; the row plays no part.
  Grid->OnGetEditLink = [Link](int ACol, int) { return ACol == 1 ? Link : nullptr; };
  // The commit leaves the value above 200 in the grid for the walk to find. The two fixture fields
  // are valid here, so the grid alone decides both results.
  Grid->CommitCellText(1, 1, QStringLiteral("250"));
  EXPECT_FALSE(ComponentValidator().ValidateControls(FWindow.get()));
  Grid->CommitCellText(1, 1, QStringLiteral("150"));
  EXPECT_TRUE(ComponentValidator().ValidateControls(FWindow.get()));
}

}  // namespace
