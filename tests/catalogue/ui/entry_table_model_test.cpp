#include "catalogue/ui/entry_table_model.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "common/qt_text/qt_text.h"
#include "lib/date_time.h"

namespace {

// Entries for a model to list: owned here, in Rows in their order.
struct TListedRows {
  TTurbineInfo& Add(std::unique_ptr<TTurbineInfo> Entry = std::make_unique<TTurbineProductInformation>(9, 1)) {
    Rows.push_back(Entry.get());
    Owned.push_back(std::move(Entry));
    return *Rows.back();
  }
  std::vector<std::unique_ptr<TTurbineInfo>> Owned;
  std::vector<TTurbineInfo*> Rows;
};

// The entries of Model's rows, top row first.
std::vector<TTurbineInfo*> EntriesInRows(const TEntryTableModel& Model) {
  std::vector<TTurbineInfo*> entries;
  for (int r = 0; r < Model.rowCount(); ++r) entries.push_back(Model.EntryAt(r));
  return entries;
}

struct TListedEntry {
  const char16_t* Name;
  const char16_t* Manufacturer;
  double HubHeight;
  TDateTime Modified;
};

// Four product entries (no results, so "--" in the level columns), in
// catalogue order, listed by a model.
class EntryTableModel : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<TListedEntry> listed = {
        {u"p", u"beta", 80, EncodeDate(2021, 1, 5)},
        {u"q", u"Alpha", 100, EncodeDate(2020, 12, 1)},
        {u"s", u"BETA", 9.5, EncodeDate(2021, 3, 2)},
        {u"n", u"zeta", 120, EncodeDate(2019, 6, 30)},
    };
    std::vector<TTurbineInfo*> rows;
    for (const TListedEntry& e : listed) {
      auto entry = std::make_unique<TTurbineProductInformation>(9, 1);
      entry->SetName(e.Name);
      entry->SetManufacturer(e.Manufacturer);
      entry->SetHubHeight(e.HubHeight);
      entry->SetModified(e.Modified);
      rows.push_back(entry.get());
      entries.push_back(std::move(entry));
    }
    model.SetEntries(rows);
  }
  QStringList Names() const {
    QStringList names;
    for (int r = 0; r < model.rowCount(); ++r) names << ToQString(model.EntryAt(r)->Name());
    return names;
  }

  std::vector<std::unique_ptr<TTurbineInfo>> entries;
  TEntryTableModel model;
};

TEST_F(EntryTableModel, EachColumnSortsByItsOwnRule) {
  struct TCase {
    int Column;
    Qt::SortOrder Order;
    QStringList Expected;
  };
  const TCase cases[] = {
      // The collation of the platform's locale (how it orders letter case
      // and digit runs differs between platforms, so the names here are in
      // lower case without digits).
      {0, Qt::AscendingOrder, {"n", "p", "q", "s"}},
      {0, Qt::DescendingOrder, {"s", "q", "p", "n"}},
      // Plain text ignoring case; equal texts keep the order they had
      // (catalogue order here: a2 before b1).
      {1, Qt::AscendingOrder, {"q", "p", "s", "n"}},
      // Hub height as text: "100" before "120" before "80" before "9.5".
      {3, Qt::AscendingOrder, {"q", "n", "p", "s"}},
      // By date, not by the date's text.
      {6, Qt::AscendingOrder, {"n", "q", "p", "s"}},
  };
  for (const TCase& c : cases) {
    SetUp();  // catalogue order again
    model.sort(c.Column, c.Order);
    EXPECT_EQ(Names(), c.Expected) << "column " << c.Column;
  }
}

TEST_F(EntryTableModel, UpdatedTextsSortByTheirNewValue) {
  model.sort(0, Qt::AscendingOrder);  // keys made for the old names
  model.EntryAt(0)->SetName(u"t");
  model.UpdateTexts(0);
  EXPECT_EQ(model.CellText(0, 0), "t");
  model.sort(0, Qt::AscendingOrder);
  EXPECT_EQ(Names(), (QStringList{"p", "q", "s", "t"}));
}

// The names' keys are made in the background from the names the rows had
// when they were filled; rows changed before the first sort by name sort by
// what they are then.
TEST_F(EntryTableModel, RowsChangedBeforeTheFirstSortSortByWhatTheyAreThen) {
  model.EntryAt(0)->SetName(u"t");  // was "p"
  model.UpdateTexts(0);
  auto added = std::make_unique<TTurbineProductInformation>(9, 1);
  added->SetName(u"a");
  model.AddEntry(added.get());
  entries.push_back(std::move(added));
  model.RemoveRow(1);  // "q"
  model.sort(0, Qt::AscendingOrder);
  EXPECT_EQ(Names(), (QStringList{"a", "n", "s", "t"}));
  model.sort(0, Qt::DescendingOrder);
  EXPECT_EQ(Names(), (QStringList{"t", "s", "n", "a"}));
}

// A new fill drops the keys of the rows before it.
TEST_F(EntryTableModel, ANewFillSortsByItsOwnNames) {
  entries[0]->SetName(u"z");
  entries[3]->SetName(u"m");
  // Keys of the old names in the old places would put "m" (where "q" stood) first.
  std::vector<TTurbineInfo*> rows = {entries[0].get(), entries[3].get()};
  model.SetEntries(rows);
  model.sort(0, Qt::DescendingOrder);
  EXPECT_EQ(Names(), (QStringList{"z", "m"}));
}

// The text columns order as a comparison ignoring letter case does, equal
// texts in the order they had: texts that share their first 8 letters or
// end where another goes on, texts with letters beyond ASCII among them.
TEST(EntryTableModelText, OrdersAsTheComparisonIgnoringCase) {
  const std::vector<std::u16string> makers = {
      u"Generated Wind Turbines", u"generated wind systems", u"GW", u"GW-3000", u"gw",
      u"Ölwerk", u"GENERATED WIND SYSTEMS", u"G", u"", u"Generated", u"Zeta 8", u"zeta 10",
      u"GW-3000", u"Éole", u"generated wind"};
  TListedRows listed;
  for (size_t i = 0; i < makers.size(); ++i) {
    TTurbineInfo& entry = listed.Add();
    entry.SetName(u"e" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
    entry.SetManufacturer(makers[i]);
  }
  const std::vector<TTurbineInfo*>& rows = listed.Rows;
  for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
    TEntryTableModel model;
    model.SetEntries(rows);
    model.sort(1, order);
    std::vector<TTurbineInfo*> expected = rows;
    std::stable_sort(expected.begin(), expected.end(), [order](TTurbineInfo* A, TTurbineInfo* B) {
      const int c = ToQString(A->Manufacturer()).compare(ToQString(B->Manufacturer()),
                                                         Qt::CaseInsensitive);
      return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    EXPECT_EQ(EntriesInRows(model), expected) << "order " << order;
  }
}

// Names of rows filled at once (keys made in the background), renamed
// (keys made at the sort) and added: equal names, whichever way their keys
// were made, keep their rows' order in both directions.
TEST(EntryTableModelName, EqualNamesKeepTheirOrderHoweverTheirKeysWereMade) {
  TListedRows listed;
  for (const char16_t* name : {u"delta", u"alpha", u"charlie", u"alpha", u"bravo", u"echo", u"alpha"})
    listed.Add().SetName(name);
  const std::vector<TTurbineInfo*> e = listed.Rows;
  TEntryTableModel model;
  model.SetEntries(e);
  e[4]->SetName(u"alpha");  // was "bravo"
  model.UpdateTexts(4);
  TTurbineInfo& added = listed.Add();
  added.SetName(u"bravo");
  model.AddEntry(&added);
  const struct {
    Qt::SortOrder Order;
    std::vector<TTurbineInfo*> Expected;
  } cases[] = {
      {Qt::AscendingOrder, {e[1], e[3], e[4], e[6], &added, e[2], e[0], e[5]}},
      {Qt::DescendingOrder, {e[5], e[0], e[2], &added, e[1], e[3], e[4], e[6]}},
  };
  for (const auto& c : cases) {
    model.sort(0, c.Order);
    EXPECT_EQ(EntriesInRows(model), c.Expected) << "order " << c.Order;
  }
}

// A column of a few texts (the kind: product or measurement) sorts by
// counting: each kind's rows stay together in their order, and the other
// direction puts the kinds the other way round with the same order inside.
TEST(EntryTableModelKind, RowsOfOneKindKeepTheirOrder) {
  TListedRows made;
  for (int i = 0; i < 7; ++i)
    if (i % 3 == 0)
      made.Add(std::make_unique<TTurbineMeasurementInformation>(9));
    else
      made.Add();
  const std::vector<TTurbineInfo*>& rows = made.Rows;
  std::vector<TTurbineInfo*> measurements = {rows[0], rows[3], rows[6]};
  std::vector<TTurbineInfo*> products = {rows[1], rows[2], rows[4], rows[5]};
  TEntryTableModel model;
  model.SetEntries(rows);
  model.sort(4, Qt::AscendingOrder);
  const QCollator& collation = TEntryTableModel::NumericCollation();
  const bool measurementsFirst =
      collation.sortKey(TEntryTableModel::ColumnText(*rows[0], 4))
          .compare(collation.sortKey(TEntryTableModel::ColumnText(*rows[1], 4))) < 0;
  std::vector<TTurbineInfo*> ascending = measurementsFirst ? measurements : products;
  const std::vector<TTurbineInfo*>& rest = measurementsFirst ? products : measurements;
  ascending.insert(ascending.end(), rest.begin(), rest.end());
  EXPECT_EQ(EntriesInRows(model), ascending);

  model.sort(4, Qt::DescendingOrder);
  std::vector<TTurbineInfo*> descending = measurementsFirst ? products : measurements;
  const std::vector<TTurbineInfo*>& then = measurementsFirst ? measurements : products;
  descending.insert(descending.end(), then.begin(), then.end());
  EXPECT_EQ(EntriesInRows(model), descending);
}

// Texts shared by rows when filled are what each row shows by itself:
// dates of one day at other times show alike, other days do not, and a row
// rewritten leaves the others' texts alone.
TEST(EntryTableModelTexts, RowsFilledAtOnceShowTheirOwnTexts) {
  struct TListed {
    const char16_t* Maker;
    double HubHeight;
    TDateTime Modified;
  };
  const TListed listed[] = {
      {u"Alpha", 0.0, EncodeDate(2021, 1, 5) + 0.25},
      {u"Alpha", -0.0, EncodeDate(2021, 1, 5) + 0.75},
      {u"Beta", 80, EncodeDate(2021, 1, 6)},
      {u"Alpha", 80, EncodeDate(2021, 1, 5)},
  };
  TListedRows made;
  for (const TListed& e : listed) {
    TTurbineInfo& entry = made.Add();
    entry.SetManufacturer(e.Maker);
    entry.SetHubHeight(e.HubHeight);
    entry.SetModified(e.Modified);
  }
  const std::vector<TTurbineInfo*>& rows = made.Rows;
  TEntryTableModel model;
  model.SetEntries(rows);
  for (int r = 0; r < model.rowCount(); ++r)
    for (int c = 0; c <= 6; ++c)
      EXPECT_EQ(model.CellText(r, c), TEntryTableModel::ColumnText(*rows[static_cast<size_t>(r)], c))
          << "row " << r << " column " << c;
  EXPECT_EQ(model.CellText(0, 6), model.CellText(1, 6));
  EXPECT_NE(model.CellText(0, 6), model.CellText(2, 6));

  rows[0]->SetManufacturer(u"Gamma");
  model.UpdateTexts(0);
  EXPECT_EQ(model.CellText(0, 1), "Gamma");
  EXPECT_EQ(model.CellText(1, 1), "Alpha");
  EXPECT_EQ(model.CellText(3, 1), "Alpha");
}

TEST_F(EntryTableModel, LevelsWithoutResultsShowDashesAndKeepTheirOrder) {
  model.sort(8, Qt::DescendingOrder);
  EXPECT_EQ(model.CellText(0, 7), "--");
  EXPECT_EQ(model.CellText(0, 8), "--");
  EXPECT_EQ(Names(), (QStringList{"p", "q", "s", "n"}));
}

}  // namespace
