#include "controls/vesk_combo_box.h"

#include <QImage>
#include <cstdlib>

#include "tests/controls/widget_test_fixture.h"

namespace {

class TComboBoxTest : public TWidgetTest {
 protected:
  void SetUp() override {
    TWidgetTest::SetUp();
    FBox = Add(new TveskComboBox);
    FBox->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  }

  static QColor BoxColor(const QWidget* Widget) {
    return Widget->palette().color(QPalette::Active, QPalette::Button);
  }
  static QColor BoxTextColor(const QWidget* Widget) {
    return Widget->palette().color(QPalette::Active, QPalette::ButtonText);
  }

  TveskComboBox* FBox = nullptr;
};

TEST_F(TComboBoxTest, UserChoiceEndsTheDifferenceAndMarksModified) {
  FBox->SetValue(0);
  FBox->AddMultiEditValue(0);
  FBox->AddMultiEditValue(2);
  ASSERT_TRUE(FBox->DifferentValues());
  EXPECT_EQ(DifferenceColor(), BoxColor(FBox));
  EXPECT_EQ(DifferenceColor(), BoxTextColor(FBox));
  int Changes = 0;
  QObject::connect(FBox, &TveskCustomComboBox::Change, [&Changes] { ++Changes; });
  Show();
  Focus(FBox);
  QTest::keyClick(FBox, Qt::Key_Down);
  EXPECT_EQ(1, FBox->Value());
  EXPECT_EQ(1, Changes);
  EXPECT_FALSE(FBox->DifferentValues());
  EXPECT_TRUE(FBox->Modified());
  EXPECT_EQ(ComponentVisualizer().DifferenceFontColor(), BoxTextColor(FBox));
}

TEST_F(TComboBoxTest, EnterAcceptsTheShownChoiceAndProgramChangesAreNoUserChange) {
  FBox->AddMultiEditValue(2);
  FBox->SetValue(1);
  EXPECT_TRUE(FBox->DifferentValues());
  EXPECT_FALSE(FBox->Modified());
  Show();
  Focus(FBox);
  QTest::keyClick(FBox, Qt::Key_Return);
  EXPECT_FALSE(FBox->DifferentValues());
  EXPECT_TRUE(FBox->Modified());
}

TEST_F(TComboBoxTest, ReadOnlyDisablesTheList) {
  FBox->SetReadOnly(true);
  EXPECT_FALSE(FBox->isEnabled());
  EXPECT_EQ(ComponentVisualizer().ReadOnlyColor(), BoxColor(FBox));
  FBox->SetReadOnly(false);
  EXPECT_TRUE(FBox->isEnabled());
  // Disabled from outside, the list counts as read-only.
  FBox->setEnabled(false);
  EXPECT_TRUE(FBox->ReadOnly());
  EXPECT_EQ(ComponentVisualizer().ReadOnlyColor(), BoxColor(FBox));
}

TEST_F(TComboBoxTest, ReadOnlyListHidesADifferingChoiceOnScreen) {
  FBox->SetValue(0);
  FBox->AddMultiEditValue(1);
  FBox->SetReadOnly(true);
  Show();
  // The disabled box paints the read-only colour and no text in another
  // colour: every pixel left of the arrow is close to the background.
  const QColor Face = ComponentVisualizer().ReadOnlyColor();
  const QImage Image = FBox->grab().toImage();
  constexpr int kArrowWidth = 30;  // pixels at the right end, arrow and frame
  constexpr int kFrame = 3;        // pixels of the frame at the other sides
  constexpr int kMaxShade = 24;    // grey levels of the style's gradient
  int TextPixels = 0;
  for (int Y = kFrame; Y < Image.height() - kFrame; ++Y) {
    for (int X = kFrame; X < Image.width() - kArrowWidth; ++X) {
      if (std::abs(qGray(Image.pixel(X, Y)) - qGray(Face.rgb())) > kMaxShade) ++TextPixels;
    }
  }
  EXPECT_EQ(0, TextPixels);
}

}  // namespace
