/*
 * Drives the product page through its real grids and combo boxes and checks both what the cells
 * show and what reaches the entry. A test adds an entry, which makes it current, sets values
 * directly if it needs them, and then opens the page. Input goes through key presses and the
 * clipboard, and the resulting undo commands are collected by name in Calls. Exact comparisons of
 * Calls therefore also show that filling the page makes no command. In each grid row 0 and column
 * 0 are titles, so row m + 1 belongs to mode m and column v to wind speed v.
 */
#include "catalogue/ui/pages/product_info_form.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>

#include "catalogue/ui/pages/general_form.h"
#include "tests/catalogue/ui/pages/product_page_fixture.h"

namespace {

class ProductInfoForm : public TProductPageTest {
 protected:
  // Recording starts before the page is filled, so a command made by DisplayItem would show up in
  // Calls. Show comes last because it marks the document as saved.
  std::unique_ptr<TProductInfoForm> Open(TTurbineInfo* Entry) {
    State.SetCurrent(Entry);
    auto page = std::make_unique<TProductInfoForm>(State);
    Record(page.get());
    page->DisplayItem(Entry);
    Show(*page);
    return page;
  }
};

TEST_F(ProductInfoForm, ShowsOneRowPerModeWithTitlesAndValues) {
  auto* entry = AddProduct(kOctaveBandCount, 3);
  // These values survive Open because the entry is already current and SetCurrent then does not
  // select it again, which would recalculate it.
  entry->ModeInformationList()[1].Lw()[5] = 97.25;
  entry->ModeInformationList()[2].Power()[25] = 2300;
  // Zero power is a real value and must show as 0, unlike an unset one, which shows dashes.
  entry->ModeInformationList()[0].Power()[1] = 0;
  auto page = Open(entry);
  auto* lw = Child<TveskGrid>(*page, "LwGrid");
  auto* power = Child<TveskGrid>(*page, "PowerGrid");
  for (TveskGrid* grid : {lw, power}) {
    EXPECT_EQ(grid->ColCount(), 26);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Cells(0, 0), "V10米 [m/s]");
    EXPECT_EQ(grid->Cells(1, 0), "1");
    EXPECT_EQ(grid->Cells(25, 0), "25");
    EXPECT_GE(grid->ColWidths(0), 112);  // wider when the titles need it
    EXPECT_GE(grid->ColWidths(0), grid->fontMetrics().horizontalAdvance(grid->Cells(0, 1)));
    EXPECT_EQ(grid->ColWidths(7), 48);
    // Four rows (titles and three modes) plus one more row height, and the frame at top and
    // bottom.
    EXPECT_EQ(grid->height(), 5 * grid->DefaultRowHeight() + 2 * grid->frameWidth());
    EXPECT_FALSE(grid->CanEditCell(0, 1));
    EXPECT_FALSE(grid->CanEditCell(1, 0));
    EXPECT_TRUE(grid->CanEditCell(1, 1));
  }
  EXPECT_EQ(lw->Cells(0, 1), "Lw  模式 0 [dB(A)]");
  EXPECT_EQ(lw->Cells(0, 3), "Lw  模式 2 [dB(A)]");
  EXPECT_EQ(power->Cells(0, 2), "功率 模式 1 kW");
  // 97.25 is exact in binary, so this is a true tie; rounding to even would give 97.2.
  EXPECT_EQ(lw->Cells(5, 2), "97.3");  // one decimal, half away from zero
  EXPECT_EQ(lw->Cells(4, 2), "--");    // no value
  EXPECT_EQ(power->Cells(25, 3), "2300");
  EXPECT_EQ(power->Cells(1, 1), "0");
  EXPECT_EQ(power->Cells(2, 1), "--");
}

TEST_F(ProductInfoForm, TypedCellsGoIntoTheirModeAndWindSpeed) {
  auto* entry = AddProduct(kOctaveBandCount, 3);
  auto page = Open(entry);
  TypeIntoCell(Child<TveskGrid>(*page, "LwGrid"), 5, 2, "101.4");
  ExpectNear(101.4, entry->ModeInformationList()[1].Lw()[5]);
  EXPECT_TRUE(CatalogueModified());
  EXPECT_EQ(Calls, std::vector<std::string>{"Lw"});

  TypeIntoCell(Child<TveskGrid>(*page, "PowerGrid"), 12, 3, "1500");
  EXPECT_EQ(entry->ModeInformationList()[2].Power()[12], 1500);
  EXPECT_EQ(Calls, (std::vector<std::string>{"Lw", "功率"}));

  // Out of range: marked in the cell, not taken.
  TypeIntoCell(Child<TveskGrid>(*page, "LwGrid"), 6, 1, "250");
  // This cell was never set, so a rejected input leaves it without a value and makes no third
  // command.
  EXPECT_EQ(entry->ModeInformationList()[0].Lw()[6], kNoValue);
  EXPECT_EQ(Calls.size(), 2u);
}

TEST_F(ProductInfoForm, PastedCellsGoTheSameWay) {
  auto* entry = AddProduct(kOctaveBandCount, 2);
  auto page = Open(entry);
  auto* grid = Child<TveskGrid>(*page, "LwGrid");
  grid->setFocus();
  ASSERT_TRUE(grid->SetCurrentCell(3, 1));
  // Tabs go right and line ends go down from cell (3, 1): 90 and 91.5 land in mode 0 at speeds 3
  // and 4, 92 and the dashes in mode 1.
  QApplication::clipboard()->setText("90\t91.5\n92\t--\n");
  QTest::keySequence(grid, QKeySequence::Paste);
  const TModeInfo& first = entry->ModeInformationList()[0];
  const TModeInfo& second = entry->ModeInformationList()[1];
  ExpectNear(90, first.Lw()[3]);
  ExpectNear(91.5, first.Lw()[4]);
  ExpectNear(92, second.Lw()[3]);
  EXPECT_EQ(second.Lw()[4], kNoValue);
  // One command for the paste.
  EXPECT_EQ(Calls, std::vector<std::string>{"Lw"});
  EXPECT_EQ(State.Document().UndoStack().count(), 1);
  EXPECT_TRUE(CatalogueModified());
}

TEST_F(ProductInfoForm, WindSpeedReferenceChangesInputTypeAndTitles) {
  auto* entry = AddProduct();
  auto page = Open(entry);
  auto* box = Child<QComboBox>(*page, "ResultTypeBox");
  EXPECT_EQ(box->itemText(0), "V10米");
  EXPECT_EQ(box->itemText(1), "V水平轴");
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(entry->InputType(), 1);
  EXPECT_EQ(Child<TveskGrid>(*page, "LwGrid")->Cells(0, 0), "V 水平轴 [m/s]");
  EXPECT_EQ(Child<TveskGrid>(*page, "PowerGrid")->Cells(0, 0), "V 水平轴 [m/s]");
  EXPECT_EQ(Calls, std::vector<std::string>{"风速"});

  // Filling the page for another entry changes nothing in that entry.
  auto* other = AddProduct();
  // Cleared so that the check below covers DisplayItem alone. The box has to go back from 1 to 0
  // without this counting as a user's choice.
  Calls.clear();
  page->DisplayItem(other);
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(other->InputType(), 0);
  EXPECT_TRUE(Calls.empty());
}

TEST_F(ProductInfoForm, ModeCountChangedOnTheGeneralPageShowsWhenComingBack) {
  auto* entry = AddProduct(kOctaveBandCount, 3);
  auto page = Open(entry);
  TGeneralForm general(State);
  general.DisplayItem(entry);
  Show(general);
  auto* modes = Child<QComboBox>(general, "cmbNrOfModes");
  modes->setFocus();
  QTest::keyClick(modes, Qt::Key_Up);  // 3 -> 2 modes
  ASSERT_EQ(entry->ModeInformationList().Count(), 2);
  page->DisplayItem(entry);  // the tab is selected again
  // Two modes and the title row.
  EXPECT_EQ(Child<TveskGrid>(*page, "LwGrid")->RowCount(), 3);
  EXPECT_EQ(Child<TveskGrid>(*page, "PowerGrid")->RowCount(), 3);
}

}  // namespace
