// The rules of an entry's edits, without a window: every field's edit and its
// undo through the document, measured on the bytes the catalogue saves.

#include "catalogue/document/entry_edits.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/calc/decibel.h"
#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/document/catalogue_document.h"
#include "catalogue/document/entry_results.h"
#include "catalogue/model/turbine_database.h"
#include "lib/binary_streamer.h"
#include "lib/date_time.h"
#include "lib/memory_stream.h"
#include "tests/catalogue/model/sample_entries.h"

namespace {

// SetUp adds the entries in this order, and Product() and Measurement() cast by these rows without
// a check, so the constants must change together with the order of the Add calls.
constexpr int kProduct = 0;      // row of the product entry
constexpr int kMeasurement = 1;  // row of the measurement entry

// Two catalogues count as equal in these tests when they serialize to the same bytes, so a side
// effect on another saved field shows as well, not just the field under test.
std::vector<uint8_t> Saved(const TTurbineDatabase& Catalogue) {
  TMemoryStream memory;
  Catalogue.SaveToMemory(memory, "edits.wt");
  return memory.Bytes();
}

// Builds a second catalogue, separate from the one in the document, by reading saved bytes back.
// The check is an EXPECT because an ASSERT returns without a value and so does not compile in a
// function that returns one.
std::unique_ptr<TTurbineDatabase> Loaded(const std::vector<uint8_t>& Bytes) {
  auto catalogue = std::make_unique<TTurbineDatabase>();
  TMemoryStream stream(Bytes);
  TBinaryStreamer streamer(&stream);
  EXPECT_TRUE(catalogue->LoadFromStream(streamer, stream));
  return catalogue;
}

// A document with a product entry (third octaves, three modes) and a
// measurement entry (octaves, points, background points and samples), both
// prepared as the window shows them; the product entry is current.
class EntryEditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto catalogue = std::make_unique<TTurbineDatabase>();
    catalogue->Add(MakeProduct(kThirdOctaveBandCount, 3));
    catalogue->Add(MakeMeasurement(kOctaveBandCount, 4, 3, 3));
    for (int row = 0; row < catalogue->Count(); ++row) EvaluateEntry(*catalogue->GetItems(row));
    FDocument.SetCatalogue(std::move(catalogue), QStringLiteral("edits.wt"));
    FDocument.SelectEntry(Entry(kProduct));
    // Taken last, after the evaluation and the selection, so that whatever these do to the entries
    // is part of the baseline and is not mistaken for the effect of an edit.
    FBefore = Saved(*FDocument.Catalogue());
  }

  TTurbineInfo* Entry(int Row) const { return FDocument.Catalogue()->GetItems(Row); }
  TTurbineProductInformation& Product() const {
    return static_cast<TTurbineProductInformation&>(*Entry(kProduct));
  }
  TTurbineMeasurementInformation& Measurement() const {
    return static_cast<TTurbineMeasurementInformation&>(*Entry(kMeasurement));
  }
  std::vector<uint8_t> Now() const { return Saved(*FDocument.Catalogue()); }

  TCatalogueDocument FDocument;
  std::vector<uint8_t> FBefore;
};

// One row per field: the entry that has it, a value it takes, values it
// refuses, and how the value is set on an entry directly (the reference).
struct TFieldCase {
  const char* Name;
  TEntryField Field;
  int Row;
  TFieldValue Value;
  std::vector<TFieldValue> Refused;
  // Stated here apart from FieldRule, so that the first test can compare the two and a wrong flag
  // in the rule shows.
  bool Recalculates;  // the entry's results follow the field
  std::function<void(TTurbineInfo&)> SetDirectly;
};

void PrintTo(const TFieldCase& Case, std::ostream* Stream) {
  *Stream << Case.Name;
}

TTurbineMeasurementInformation& AsMeasurement(TTurbineInfo& Entry) {
  return static_cast<TTurbineMeasurementInformation&>(Entry);
}

std::vector<TFieldCase> FieldCases() {
  using V = std::vector<TFieldValue>;
  // The stored type counts as well as the range: the name refuses the number 1.0, and the cut-in
  // speed takes the integer 4 but refuses 4.0, which is a double. Each Value must also differ from
  // what the sample entry holds, or there would be no edit to test.
  return {
      {"Name", TEntryField::Name, kProduct, std::u16string(u"E-82 neu"), {1.0},
       false,
       [](TTurbineInfo& E) { E.SetName(u"E-82 neu"); }},
      {"Manufacturer", TEntryField::Manufacturer, kMeasurement, std::u16string(u"Vesk"), {},
       false,
       [](TTurbineInfo& E) { E.SetManufacturer(u"Vesk"); }},
      {"Type", TEntryField::Type, kProduct, std::u16string(u"T-3"), {},
       false,
       [](TTurbineInfo& E) { E.SetWTTYpe(u"T-3"); }},
      {"Date", TEntryField::Date, kMeasurement, EncodeDate(2024, 2, 29), {},
       false,
       [](TTurbineInfo& E) { E.SetModified(EncodeDate(2024, 2, 29)); }},
      {"Roughness", TEntryField::Roughness, kMeasurement, 0.25, V{0.0, 5.5, -0.1},
       true,
       [](TTurbineInfo& E) { E.SetRoughness(0.25); }},
      {"HubHeight", TEntryField::HubHeight, kProduct, 120.0, V{200.5, -1.0},
       true,
       [](TTurbineInfo& E) { E.SetHubHeight(120.0); }},
      {"RotorDiameter", TEntryField::RotorDiameter, kMeasurement, 90.0, V{-1.0, 201.0},
       false,
       [](TTurbineInfo& E) { E.SetRotorWidth(90.0); }},
      {"CutInSpeed", TEntryField::CutInSpeed, kProduct, 4, V{51, -1, 4.0},
       true,
       [](TTurbineInfo& E) { E.SetCutInSpeed(4); }},
      {"CutOutSpeed", TEntryField::CutOutSpeed, kMeasurement, 25, V{51},
       true,
       [](TTurbineInfo& E) { E.SetCutOutSpeed(25); }},
      {"Notes", TEntryField::Notes, kProduct, std::vector<std::u16string>{u"a", u"b"}, {},
       false,
       [](TTurbineInfo& E) { E.SetNotes({u"a", u"b"}); }},
      {"R1", TEntryField::R1, kMeasurement, 150.0, V{250.0},
       true,
       [](TTurbineInfo& E) { AsMeasurement(E).DeltaLList()[0].SetDistance(150.0); }},
      {"Temperature", TEntryField::Temperature, kMeasurement, 290.0, V{501.0},
       true,
       [](TTurbineInfo& E) { AsMeasurement(E).SetTemp(290.0); }},
      {"Pressure", TEntryField::Pressure, kMeasurement, 101.0, V{1000.0},
       true,
       [](TTurbineInfo& E) { AsMeasurement(E).SetPressure(101.0); }},
      {"ResultType", TEntryField::ResultType, kMeasurement, static_cast<int>(mtAWeighted), V{2},
       true,
       [](TTurbineInfo& E) { E.SetResultType(mtAWeighted); }},
      {"BackgroundCorrection", TEntryField::BackgroundCorrection, kMeasurement, 1, V{3, -1},
       true,
       [](TTurbineInfo& E) { AsMeasurement(E).SetBackgroundCorrectionType(1); }},
      {"InputType", TEntryField::InputType, kProduct, 0, V{2},
       true,
       [](TTurbineInfo& E) { static_cast<TTurbineProductInformation&>(E).SetInputType(0); }},
  };
}

class EveryField : public EntryEditsTest, public ::testing::WithParamInterface<TFieldCase> {};

TEST_P(EveryField, EditSavesWhatSettingTheFieldSavesAndUndoRestoresTheBytes) {
  const TFieldCase& c = GetParam();
  TTurbineInfo& entry = *Entry(c.Row);

  // The reference: the field set on a copy of the saved catalogue, the
  // entry recalculated exactly when the field's rule says so.
  auto reference = Loaded(FBefore);
  c.SetDirectly(*reference->GetItems(c.Row));
  if (c.Recalculates) EvaluateEntry(*reference->GetItems(c.Row));
  EXPECT_EQ(FieldRule(c.Field).Recalculates, c.Recalculates);
  const std::vector<uint8_t> expected = Saved(*reference);
  // Guards the comparisons below: with a value the entry already had, an edit that did nothing
  // would also match.
  ASSERT_NE(expected, FBefore) << "the case's value must change the entry";

  // SetField works out the edit or refuses it with an empty optional; Apply makes the change and
  // puts it on the history. The new visit number keeps it from merging with an earlier command.
  ASSERT_TRUE(FDocument.Apply(entry, SetField(entry, c.Field, c.Value), FDocument.NewVisit()));
  EXPECT_EQ(Now(), expected);
  EXPECT_TRUE(FDocument.IsModified());
  EXPECT_EQ(FDocument.UndoText(), QCoreApplication::translate("TEntryEdits",
                                                              FieldRule(c.Field).UndoText));
  FDocument.Undo();
  EXPECT_EQ(Now(), FBefore);
  EXPECT_FALSE(FDocument.IsModified());
  FDocument.Redo();
  EXPECT_EQ(Now(), expected);
}

TEST_P(EveryField, TheSameValueAndValuesOutOfRangeAreNoEdit) {
  const TFieldCase& c = GetParam();
  const TTurbineInfo& entry = *Entry(c.Row);
  // Writing back the value just read must give no edit, or confirming an untouched field would put
  // an empty step on the history. The entry is const here: SetField itself does not change it.
  EXPECT_FALSE(SetField(entry, c.Field, FieldValue(entry, c.Field)));
  for (const TFieldValue& refused : c.Refused) {
    // The number in the message is the index of the variant's alternative, so it tells the type of
    // the refused value and not its place in the list.
    EXPECT_FALSE(SetField(entry, c.Field, refused)) << "value #" << refused.index();
  }
  // The other kind of entry has the field, or the edit is refused.
  const TTurbineInfo& other = *Entry(c.Row == kProduct ? kMeasurement : kProduct);
  if (!HasField(other, c.Field)) {
    EXPECT_FALSE(SetField(other, c.Field, c.Value));
  }
}

TEST_P(EveryField, EditsInOneVisitMergeAndTypingBackLeavesNoCommand) {
  const TFieldCase& c = GetParam();
  TTurbineInfo& entry = *Entry(c.Row);
  const TFieldValue original = FieldValue(entry, c.Field);
  // One number for two edits of a field tells the document that they belong together. The second
  // edit then joins the first command, finds the value back at the original, and the command goes
  // away entirely instead of staying as a step that does nothing.
  const qint64 visit = FDocument.NewVisit();
  ASSERT_TRUE(FDocument.Apply(entry, SetField(entry, c.Field, c.Value), visit));
  // Back to where the visit began ("q", BackSpace): nothing was edited.
  ASSERT_TRUE(FDocument.Apply(entry, SetField(entry, c.Field, original), visit));
  EXPECT_EQ(FDocument.UndoStack().count(), 0);
  EXPECT_FALSE(FDocument.IsModified());
  EXPECT_EQ(Now(), FBefore);

  // Twice within another visit: one step, whose undo goes back to the start.
  const qint64 next = FDocument.NewVisit();
  ASSERT_TRUE(FDocument.Apply(entry, SetField(entry, c.Field, c.Value), next));
  if (const double* number = std::get_if<double>(&c.Value)) {
    const TValueRange& range = FieldRule(c.Field).Range;
    // The second value has to differ from the first and stay in range: a roughness of 0.25 becomes
    // 0.75, a hub height of 120 becomes 120.5, and a value equal to the maximum goes down by 1,
    // since adding 0.5 would leave the range.
    const double again = *number == range.Max ? range.Max - 1 : *number + 0.5;
    FDocument.Apply(entry, SetField(entry, c.Field, again), next);
  }
  EXPECT_EQ(FDocument.UndoStack().count(), 1);
  FDocument.Undo();
  EXPECT_EQ(Now(), FBefore);
}

// GoogleTest builds the test names from these, so a case's Name must be unique and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fields, EveryField, ::testing::ValuesIn(FieldCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(EntryFieldRules, OneRuleForEachFieldInItsOrderAndDistinctMergeKeys) {
  std::vector<int> keys;
  for (size_t i = 0; i < FieldRules().size(); ++i) {
    // The position in the table must equal the enumerator's value, so a rule inserted in the wrong
    // place fails here.
    EXPECT_EQ(static_cast<size_t>(FieldRules()[i].Field), i);
    keys.push_back(FieldRules()[i].MergeKey);
  }
  // adjacent_find compares neighbours, so the keys are sorted first: 3, 5, 3 shows no duplicate
  // until it becomes 3, 3, 5. Distinct keys let edits of two fields within one visit be told
  // apart.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
  EXPECT_EQ(FieldCases().size(), FieldRules().size()) << "a field without a case";
}

// The operations beyond single fields: each changes the saved bytes, its
// undo brings them back and its redo makes the change again.
struct TOperationCase {
  const char* Name;
  // Kept as a function because the table is built before a fixture exists; the test calls it with
  // the entries SetUp made. Row must name the one of the two that Make edits, as Apply is given
  // the entry separately.
  std::function<std::optional<TEntryEdit>(TTurbineProductInformation&,
                                          TTurbineMeasurementInformation&)>
      Make;
  int Row;
};

void PrintTo(const TOperationCase& Case, std::ostream* Stream) {
  *Stream << Case.Name;
}

class EveryOperation : public EntryEditsTest,
                       public ::testing::WithParamInterface<TOperationCase> {};

TEST_P(EveryOperation, UndoRestoresTheSavedBytesAndRedoTheChange) {
  const TOperationCase& c = GetParam();
  std::optional<TEntryEdit> edit = c.Make(Product(), Measurement());
  ASSERT_TRUE(edit);
  ASSERT_TRUE(FDocument.Apply(*Entry(c.Row), std::move(edit), FDocument.NewVisit()));
  // There is no reference catalogue here as there is for the fields: the bytes after the edit are
  // themselves what redo must reproduce, and the check that they differ from the baseline keeps an
  // operation without effect from passing.
  const std::vector<uint8_t> after = Now();
  EXPECT_NE(after, FBefore);
  FDocument.Undo();
  EXPECT_EQ(Now(), FBefore);
  FDocument.Redo();
  EXPECT_EQ(Now(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, EveryOperation,
    ::testing::Values(
        TOperationCase{"FewerModes", [](auto& P, auto&) { return SetModeCount(P, 1); }, kProduct},
        TOperationCase{"MoreModes", [](auto& P, auto&) { return SetModeCount(P, 6); }, kProduct},
        TOperationCase{"AddMeasuredPoint",
                       [](auto&, auto& M) { return AddPoint(M, pkMeasured); }, kMeasurement},
        TOperationCase{"AddBackgroundPoint",
                       [](auto&, auto& M) { return AddPoint(M, pkBackground); }, kMeasurement},
        TOperationCase{"RemoveMeasuredPoint",
                       [](auto&, auto& M) { return RemovePoint(M, pkMeasured, 1); },
                       kMeasurement},
        TOperationCase{"RemoveBackgroundPoint",
                       [](auto&, auto& M) { return RemovePoint(M, pkBackground, 0); },
                       kMeasurement},
        TOperationCase{"PointBand",
                       [](auto&, auto& M) { return SetPoint(M, pkMeasured, 2, 3, 61.5); },
                       kMeasurement},
        TOperationCase{"PointV10",
                       [](auto&, auto& M) { return SetPoint(M, pkBackground, 1, kPointV10, 7.5); },
                       kMeasurement},
        TOperationCase{"FewerSamples", [](auto&, auto& M) { return SetSampleCount(M, 1); },
                       kMeasurement},
        TOperationCase{"MoreSamples", [](auto&, auto& M) { return SetSampleCount(M, 6); },
                       kMeasurement},
        TOperationCase{"SampleLAeq",
                       [](auto&, auto& M) { return SetSample(M, 1, TSampleValue::LAeq, 52.25); },
                       kMeasurement},
        TOperationCase{"ModeLw",
                       [](auto& P, auto&) { return SetModeValue(P, 2, 8, TModeValue::Lw, 101.5); },
                       kProduct},
        TOperationCase{"ModePower",
                       [](auto& P, auto&) {
                         return SetModeValue(P, 0, 12, TModeValue::Power, 2300);
                       },
                       kProduct},
        TOperationCase{"SpectrumCell", [](auto& P, auto&) { return SetSpectrumCell(P, 26, -7.25); },
                       kProduct},
        TOperationCase{"Picture",
                       [](auto& P, auto&) {
                         TPicture picture(3, 2);
                         picture.SetPixel(1, 1, 0xFF102030u);
                         return SetPicture(P, picture);
                       },
                       kProduct}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The cases lie outside a limit or repeat what the entry already has. Indices count from 0, so
// with 3 modes, 4 measured points and 3 samples the first refused ones are 3, 4 and 3.
TEST_F(EntryEditsTest, OperationsRefuseWhatLiesOutsideTheirLimits) {
  EXPECT_FALSE(SetModeCount(Product(), 0));
  EXPECT_FALSE(SetModeCount(Product(), kMaxModes + 1));
  EXPECT_FALSE(SetModeCount(Product(), Product().NrOfModes()));
  EXPECT_FALSE(SetSampleCount(Measurement(), kMinSamples - 1));
  EXPECT_FALSE(SetSampleCount(Measurement(), kMaxSamples + 1));
  EXPECT_FALSE(SetSampleCount(Measurement(), Measurement().NrOfPoints()));
  EXPECT_FALSE(RemovePoint(Measurement(), pkMeasured, 4));
  EXPECT_FALSE(RemovePoint(Measurement(), pkBackground, -1));
  EXPECT_FALSE(SetPoint(Measurement(), pkMeasured, 0, kOctaveBandCount, 50.0));
  EXPECT_FALSE(SetPoint(Measurement(), pkMeasured, 0, 0, 200.5));
  // The limit for kPointV10 depends on the kind of point: the same 40.5 is refused for a
  // background point and taken for a measured one. The constant stands where a band index
  // otherwise goes, so it must not equal one.
  EXPECT_FALSE(SetPoint(Measurement(), pkBackground, 0, kPointV10, 40.5));
  EXPECT_TRUE(SetPoint(Measurement(), pkMeasured, 0, kPointV10, 40.5));
  EXPECT_FALSE(SetSample(Measurement(), 3, TSampleValue::Distance, 10.0));
  EXPECT_FALSE(SetSample(Measurement(), 0, TSampleValue::LAeq, 200.5));
  EXPECT_FALSE(SetModeValue(Product(), 3, 8, TModeValue::Lw, 100.0));
  EXPECT_FALSE(SetModeValue(Product(), 0, kMaxWindSpeed + 1, TModeValue::Lw, 100.0));
  EXPECT_FALSE(SetModeValue(Product(), 0, 8, TModeValue::Power, 2300.5));
  EXPECT_FALSE(SetSpectrumCell(Product(), kThirdOctaveBandCount, 1.0));
  // Band 0 exists, so the refusal is due to the kind of entry: a measurement's spectrum is not
  // edited through this function.
  EXPECT_FALSE(SetSpectrumCell(Measurement(), 0, 1.0));
  EXPECT_FALSE(SetPicture(Product(), Product().EntryImage()));
}

TEST_F(EntryEditsTest, PointTotalIsTheEnergeticSumOfItsBands) {
  ASSERT_TRUE(FDocument.Apply(Measurement(), SetPoint(Measurement(), pkMeasured, 1, 4, 70.0),
                              FDocument.NewVisit()));
  const TConstPointRef point = Measurement().MeasurementList()[1];
  EXPECT_EQ(point.LwSpectrum()[4], 70.0);
  // The total must follow the edit of a single band. Levels add as energies, so two bands of 70 dB
  // give about 73 dB, and the total lies above the loudest band as long as another one
  // contributes.
  EXPECT_EQ(point.Lw(), TDecibel::Add(point.LwSpectrum().ToVector()));
  EXPECT_GT(point.Lw(), 70.0);
}

TEST_F(EntryEditsTest, FewerModesDropTheLastOnesAndUndoBringsThemBackWhole) {
  // A copy, taken before the edit, because the mode at index 2 is gone from the list once the
  // count drops to 2.
  const TModeInfo third = Product().ModeInformationList()[2];
  ASSERT_TRUE(FDocument.Apply(Product(), SetModeCount(Product(), 2), 0));
  EXPECT_EQ(Product().ModeInformationList().Count(), 2);
  FDocument.Undo();
  ASSERT_EQ(Product().ModeInformationList().Count(), 3);
  EXPECT_EQ(Product().ModeInformationList()[2].Lw().Values(), third.Lw().Values());
  EXPECT_EQ(Product().ModeInformationList()[2].Power().Values(), third.Power().Values());
}

// A paste into one row edits two cells of one point in one turn: one command,
// whose undo takes back the later cell first, so both come back.
TEST_F(EntryEditsTest, UndoOfAPastedRowRestoresBothCellsInReverseOrder) {
  const qint64 paste = FDocument.NewVisit();
  FDocument.SelectEntry(&Measurement());
  const std::vector<uint8_t> before = Now();
  ASSERT_TRUE(FDocument.Apply(Measurement(), SetPoint(Measurement(), pkMeasured, 0, 0, 55.0), paste));
  // Same visit and same point, so this joins the command before it. Both edits move the point's
  // total, and the second started from the state with 55.0 in band 0; taking it back first returns
  // to that state, from which the first can be undone.
  ASSERT_TRUE(FDocument.Apply(Measurement(), SetPoint(Measurement(), pkMeasured, 0, 1, 56.0), paste));
  EXPECT_EQ(FDocument.UndoStack().count(), 1);
  FDocument.Undo();
  EXPECT_EQ(Now(), before);
}

TEST_F(EntryEditsTest, UndoingAnAddedEntryRemovesItsRowAndItsCurrency) {
  QSignalSpy removing(&FDocument, &TCatalogueDocument::EntryRemoving);
  auto added = MakeProduct(kOctaveBandCount, 1);
  // The raw pointer is taken before the move and stays valid after it, since moving a unique_ptr
  // hands over the object without relocating it. After the undo it serves for comparison and is
  // not dereferenced.
  TTurbineInfo* entry = added.get();
  FDocument.AddEntry(std::move(added), QStringLiteral("新项目"));
  FDocument.SelectEntry(entry);
  ASSERT_EQ(FDocument.Catalogue()->Count(), 3);
  FDocument.Undo();
  EXPECT_EQ(FDocument.Catalogue()->Count(), 2);
  // No other row takes its place: undoing the addition of the current entry leaves the document
  // without a current one.
  EXPECT_EQ(FDocument.CurrentEntry(), nullptr);
  ASSERT_EQ(removing.count(), 1);
  EXPECT_EQ(removing[0][0].value<TTurbineInfo*>(), entry);
  EXPECT_EQ(Now(), FBefore);
}

TEST_F(EntryEditsTest, UndoingAnEditOfAnEntryNotShownShowsIt) {
  ASSERT_TRUE(FDocument.Apply(Measurement(),
                              SetField(Measurement(), TEntryField::Name, std::u16string(u"West")),
                              FDocument.NewVisit()));
  FDocument.SelectEntry(&Product());
  // The spies start after the product is selected, so the counts of 1 belong to the undo alone. It
  // has to move the current entry to the one it changes, so that the user sees what was taken
  // back.
  QSignalSpy current(&FDocument, &TCatalogueDocument::CurrentEntryChanged);
  QSignalSpy changed(&FDocument, &TCatalogueDocument::EntryChanged);
  FDocument.Undo();
  EXPECT_EQ(FDocument.CurrentEntry(), &Measurement());
  ASSERT_EQ(current.count(), 1);
  EXPECT_EQ(current[0][0].value<TTurbineInfo*>(), &Measurement());
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(Now(), FBefore);
}

}  // namespace
