/*
 * Checks the behaviour the input fields share: multi-edit, colours, validity, focus after an error
 * and the Change signal. Tests build fields in the fixture's window, show it, then drive them with
 * key strokes and compare text, state and colours. Values are set before the window is shown in
 * most tests, because program changes and user input are treated differently. Colours and the
 * focus rule come from the shared ComponentVisualizer and ComponentValidator.
 */
#include "controls/validate_edit.h"

#include <QClipboard>

#include "controls/vesk_integer_edit.h"
#include "controls/vesk_memo.h"
#include "controls/vesk_string_edit.h"
#include "tests/controls/widget_test_fixture.h"

namespace {

class TValidateEditTest : public TWidgetTest {};

TEST_F(TValidateEditTest, MultiEditHidesDifferingValueUntilTypedAndCtrlZBringsItBack) {
  auto* Edit = Add(new TVeskIntegerEdit);
  auto* Next = Add(new QLineEdit);
  Edit->SetMaxValue(100);
  Edit->SetValue(3);
  // Adding the value already shown changes nothing; only the 4 that follows makes the values
  // differ.
  Edit->AddMultiEditValue(3);
  EXPECT_FALSE(Edit->DifferentValues());
  Edit->AddMultiEditValue(4);
  EXPECT_TRUE(Edit->InMultiEditMode());
  EXPECT_TRUE(Edit->DifferentValues());
  EXPECT_EQ(DifferenceColor(), Background(Edit));
  // Text and background have the same colour, which hides the 3 although it is still the field's
  // text.
  EXPECT_EQ(DifferenceColor(), TextColor(Edit));

  Show();
  Focus(Edit);
  // Puts the cursor behind the text without selecting it, so the 5 is appended to the hidden 3
  // instead of replacing it.
  Edit->end(false);
  QTest::keyClick(Edit, Qt::Key_5);
  EXPECT_EQ(QStringLiteral("35"), Edit->text());
  EXPECT_FALSE(Edit->DifferentValues());
  EXPECT_TRUE(Edit->isModified());
  // Typing settles the value but the field stays in multi-edit mode: the background remains and
  // only the font colour changes, making the text readable.
  EXPECT_EQ(DifferenceColor(), Background(Edit));
  EXPECT_EQ(ComponentVisualizer().DifferenceFontColor(), TextColor(Edit));

  // Undo brings back more than the text: the values count as different again and the field as
  // unmodified, so leaving it hides the 3 once more.
  QTest::keyClick(Edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(QStringLiteral("3"), Edit->text());
  EXPECT_TRUE(Edit->DifferentValues());
  EXPECT_FALSE(Edit->isModified());
  LeaveWithTab();
  EXPECT_EQ(Next, QApplication::focusWidget());
  EXPECT_EQ(DifferenceColor(), TextColor(Edit));
}

TEST_F(TValidateEditTest, EnterAcceptsTheShownValueForAllObjects) {
  auto* Edit = Add(new TveskStringEdit);
  Edit->setText(QStringLiteral("Vestas"));
  // The two texts differ only in the case of the first letter, which is enough to count as
  // different.
  Edit->AddMultiEditValue(QStringLiteral("vestas"));
  ASSERT_TRUE(Edit->DifferentValues());
  Show();
  Focus(Edit);
  QTest::keyClick(Edit, Qt::Key_Return);
  // Nothing was typed, yet the field must count as modified, or the accepted value could not be
  // told from an untouched one.
  EXPECT_FALSE(Edit->DifferentValues());
  EXPECT_TRUE(Edit->isModified());
}

TEST_F(TValidateEditTest, EnteringAValidFieldShowsItsNormalColours) {
  auto* Edit = Add(new TVeskIntegerEdit);
  Edit->SetMaxValue(10);
  // One added value is enough here, since it differs from what the field holds without any
  // SetValue.
  Edit->AddMultiEditValue(1);
  ASSERT_EQ(DifferenceColor(), TextColor(Edit));
  const QColor NormalText = QApplication::palette().color(QPalette::Active, QPalette::Text);
  Show();
  Focus(Edit);
  EXPECT_EQ(NormalText, TextColor(Edit));
}

TEST_F(TValidateEditTest, PaintsTheErrorColourOnScreen) {
  auto* Edit = Add(new TveskStringEdit);
  Add(new QLineEdit);
  Edit->SetMustBeFilled(true);
  Show();
  Focus(Edit);
  LeaveWithTab();
  EXPECT_EQ(QString::fromUtf8("值无效"), Edit->toolTip());
  const QImage Picture = Edit->grab().toImage();
  // The field is empty, so the pixel in its middle shows the background and no part of a letter.
  EXPECT_EQ(ErrorColor(), Picture.pixelColor(Picture.width() / 2, Picture.height() / 2));
}

TEST_F(TValidateEditTest, ReadOnlyFieldIsAlwaysValidAndOutOfTheTabOrder) {
  auto* Edit = Add(new TVeskIntegerEdit);
  Edit->SetMaxValue(5);
  // Above the maximum of 5, so the field is valid below only because it is read-only.
  Edit->SetText(QStringLiteral("99"));
  Edit->SetReadOnly(true);
  EXPECT_TRUE(Edit->IsValid());
  EXPECT_EQ(ComponentVisualizer().ReadOnlyColor(), Background(Edit));
  EXPECT_EQ(ComponentVisualizer().ReadOnlyFontColor(), TextColor(Edit));
  EXPECT_FALSE(Edit->focusPolicy() & Qt::TabFocus);
  Edit->AddMultiEditValue(7);
  // Differing values are hidden here as well, but by giving the text the read-only background
  // colour instead of the difference colour.
  EXPECT_EQ(ComponentVisualizer().ReadOnlyColor(), TextColor(Edit));
  EXPECT_TRUE(ComponentValidator().ValidateControls(FWindow.get()));
}

TEST_F(TValidateEditTest, TwoInvalidFieldsDoNotPassTheFocusBackAndForth) {
  auto* First = Add(new TveskStringEdit);
  auto* Second = Add(new TveskStringEdit);
  First->SetMustBeFilled(true);
  Second->SetMustBeFilled(true);
  Show();
  Focus(First);
  // Leaving the first field asks for the focus back, which in turn makes the second, also empty
  // and required, lose it.
  LeaveWithTab();
  // Several rounds give queued focus requests the chance to trigger one another; the focus must
  // have settled on the first field by then.
  for (int Round = 0; Round < 5; ++Round) ProcessEvents();
  EXPECT_EQ(First, QApplication::focusWidget());
  EXPECT_EQ(ErrorColor(), Background(First));
  EXPECT_EQ(ErrorColor(), Background(Second));
}

TEST_F(TValidateEditTest, WithoutErrorKeepsFocusTheFocusMovesOn) {
  auto* Edit = Add(new TveskStringEdit);
  auto* Next = Add(new QLineEdit);
  Edit->SetMustBeFilled(true);
  // A setting of the shared validator, not of the field. The error is still shown afterwards; only
  // the return of the focus is dropped.
  ComponentValidator().SetErrorKeepsFocus(false);
  Show();
  Focus(Edit);
  LeaveWithTab();
  EXPECT_EQ(Next, QApplication::focusWidget());
  EXPECT_EQ(ErrorColor(), Background(Edit));
}

TEST_F(TValidateEditTest, PastingMarksTheFieldModified) {
  auto* Edit = Add(new TveskStringEdit);
  Show();
  Focus(Edit);
  QApplication::clipboard()->setText(QStringLiteral("E-82"));
  QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(QStringLiteral("E-82"), Edit->text());
  EXPECT_TRUE(Edit->isModified());
}

// Change is what a page turns into an edit of its object: texts the
// program shows are none; the text Ctrl+Z brings back is one, so that the
// object follows the field back.
TEST_F(TValidateEditTest, ChangeReportsOnlyWhatTheUserDoes) {
  auto* Text = Add(new TveskStringEdit);
  auto* Number = Add(new TVeskIntegerEdit);
  Number->SetMaxValue(100);
  int TextChanges = 0;
  int NumberChanges = 0;
  // The counters are connected before any value is set, so a signal sent by the program's own
  // changes would be counted.
  QObject::connect(Text, &TValidateEdit::Change, [&TextChanges] { ++TextChanges; });
  QObject::connect(Number, &TValidateEdit::Change, [&NumberChanges] { ++NumberChanges; });
  Text->setText(QStringLiteral("Acme"));
  Text->SetValue(QStringLiteral("Nord"));
  Number->SetValue(42);
  EXPECT_EQ(0, TextChanges);
  EXPECT_EQ(0, NumberChanges);

  Show();
  Focus(Text);
  Text->end(false);
  QTest::keyClicks(Text, QStringLiteral("ab"));
  // One signal for each typed character; undo, Backspace and paste then add one each, which gives
  // 5 in the end.
  EXPECT_EQ(2, TextChanges);
  QTest::keyClick(Text, Qt::Key_Z, Qt::ControlModifier);
  // Asks only that undo changed the text, leaving open how many of the typed characters one undo
  // takes back.
  EXPECT_NE(QStringLiteral("Nordab"), Text->text());
  EXPECT_EQ(3, TextChanges);
  QTest::keyClick(Text, Qt::Key_Backspace);
  EXPECT_EQ(4, TextChanges);
  // Two characters pasted at once count as a single change.
  QApplication::clipboard()->setText(QStringLiteral("-7"));
  QTest::keyClick(Text, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(5, TextChanges);

  Focus(Number);
  Number->end(false);
  // The 1 goes behind 42 and makes 421, above the maximum of 100: Change reports typing whether or
  // not the result is valid.
  QTest::keyClick(Number, Qt::Key_1);
  EXPECT_EQ(1, NumberChanges);
  // Leaving shows the value in its own form: the program's text again.
  LeaveWithTab();
  Number->SetValue(7);
  EXPECT_EQ(1, NumberChanges);
}

TEST_F(TValidateEditTest, MemoShowsReadOnlyColours) {
  auto* Memo = Add(new TVeskMemo);
  // Taken before the switch, to show that ending read-only restores the earlier background.
  const QColor Normal = Background(Memo);
  Memo->SetReadOnly(true);
  EXPECT_TRUE(Memo->isReadOnly());
  EXPECT_EQ(ComponentVisualizer().ReadOnlyColor(), Background(Memo));
  EXPECT_EQ(ComponentVisualizer().ReadOnlyFontColor(), TextColor(Memo));
  Memo->SetReadOnly(false);
  EXPECT_EQ(Normal, Background(Memo));
}

}  // namespace
