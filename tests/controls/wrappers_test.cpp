#include "controls/vesk_button.h"
#include "controls/vesk_radio_group.h"
#include "tests/controls/widget_test_fixture.h"

namespace {

class TWrappersTest : public TWidgetTest {};

TEST_F(TWrappersTest, ButtonHasTheDialogSizeAndGrowsForLongCaptions) {
  TVeskButton Short(QString::fromUtf8("确定"));
  EXPECT_EQ(QSize(TVeskButton::kDefaultWidth, TVeskButton::kDefaultHeight), Short.sizeHint());
  EXPECT_EQ(Short.sizeHint(), Short.size());
  TVeskButton Long(QStringLiteral("A caption far longer than the standard width"));
  EXPECT_GT(Long.sizeHint().width(), TVeskButton::kDefaultWidth);
}

TEST_F(TWrappersTest, RadioGroupReportsTheClickedItem) {
  auto* Group = Add(new TveskRadioGroup);
  Group->SetItems({QStringLiteral("Lw"), QString::fromUtf8("功率"), QString::fromUtf8("模式  0")});
  Group->SetItemIndex(0);
  int Clicks = 0;
  QObject::connect(Group, &TveskRadioGroup::Click, [&Clicks] { ++Clicks; });
  EXPECT_EQ(0, Clicks);
  Show();
  auto* Second = Group->findChildren<QAbstractButton*>().at(1);
  QTest::mouseClick(Second, Qt::LeftButton, Qt::NoModifier, QPoint(8, Second->height() / 2));
  EXPECT_EQ(1, Group->ItemIndex());
  EXPECT_EQ(1, Clicks);
  Group->SetItemIndex(-1);
  EXPECT_EQ(-1, Group->ItemIndex());
}

}  // namespace
