/*
 * Turns a requested change of a catalogue entry into an undoable edit without touching the entry.
 * The setters read the entry as const, answer nullopt when a change is refused or would alter
 * nothing, and otherwise return a TEntryChange with its undo text and a recalculation flag. The
 * entry changes when the functions in that TEntryChange run, so an edit belongs to the entry and
 * the state it was made from. Two tables indexed by TEntryField and TEntryCell hold the ranges,
 * and the merge keys let TEntryEditCommand recognise repeated edits of the same thing within a
 * visit.
 */
#include "catalogue/document/entry_edits.h"

#include <QtGlobal>
#include <algorithm>
#include <memory>

#include "catalogue/calc/decibel.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"

namespace {

// Merge keys: one per field below kFirstCellKey; cells and points above it,
// each in a block of its own so that no two things share a key.
constexpr int kModesKey = 90;
// The field rules take the keys 1 to 16, so the single keys from 90 on stay clear of them. Key 0
// is left out on purpose: mergeWith treats it as "never the same thing".
constexpr int kPictureKey = 91;
constexpr int kSampleCountKey = 92;
// The next block starts at 2000, which leaves room for spectrum indexes 0 to 999.
constexpr int kFirstSpectrumKey = 1000;             // + spectrum index
// Three values per sample use a stride of four: sample 0 starts at 2000, sample 3 at 2012.
constexpr int kFirstSampleKey = 2000;               // + sample index * 4 + value
constexpr int kFirstPointKey = 1 << 20;             // + kind, point and band below
constexpr int kPointKeyBands = kThirdOctaveBandCount + 2;  // V10, the bands, one spare

// Ranges of the fields.
constexpr double kMaxHeight = 200.0;  // m: hub height, rotor diameter and R1
constexpr TValueRange kLength{.Min = 0.0, .Max = kMaxHeight, .Decimals = 2};
// A roughness length of 0 is none: refused like a value out of range.
constexpr TValueRange kRoughness{.Min = 0.0, .Max = 5.0, .Decimals = 3, .MinExclusive = true};  // m
constexpr TValueRange kWindSpeedSetting{.Min = 0.0, .Max = 50.0};  // m/s, cut-in and cut-out
constexpr TValueRange kTemperature{.Min = 0.0, .Max = 500.0, .Decimals = 2};  // K
constexpr TValueRange kPressure{.Min = 0.0, .Max = 999.0, .Decimals = 2};     // kPa
constexpr TValueRange kNoRange{};

// The undo texts are translated where they are shown, in this context.

constexpr TFieldRule kFieldRules[] = {
    {TEntryField::Name, QT_TRANSLATE_NOOP("TEntryEdits", "名称"), 1, false, TEntryKinds::All, kNoRange},
    {TEntryField::Manufacturer, QT_TRANSLATE_NOOP("TEntryEdits", "制造商"), 2, false, TEntryKinds::All, kNoRange},
    {TEntryField::Type, QT_TRANSLATE_NOOP("TEntryEdits", "类型"), 3, false, TEntryKinds::All, kNoRange},
    {TEntryField::Date, QT_TRANSLATE_NOOP("TEntryEdits", "输入日期"), 4, false, TEntryKinds::All, kNoRange},
    {TEntryField::Roughness, QT_TRANSLATE_NOOP("TEntryEdits", "粗糙度系数"), 5, true, TEntryKinds::All, kRoughness},
    {TEntryField::HubHeight, QT_TRANSLATE_NOOP("TEntryEdits", "水平轴的高度"), 6, true, TEntryKinds::All, kLength},
    // The rotor diameter enters no result (R0 is shown from it on the page).
    {TEntryField::RotorDiameter, QT_TRANSLATE_NOOP("TEntryEdits", "转子直径"), 7, false, TEntryKinds::All, kLength},
    {TEntryField::CutInSpeed, QT_TRANSLATE_NOOP("TEntryEdits", "切入速度"), 8, true, TEntryKinds::All, kWindSpeedSetting},
    {TEntryField::CutOutSpeed, QT_TRANSLATE_NOOP("TEntryEdits", "切出速度"), 9, true, TEntryKinds::All, kWindSpeedSetting},
    {TEntryField::Notes, QT_TRANSLATE_NOOP("TEntryEdits", "备注"), 10, false, TEntryKinds::All, kNoRange},
    {TEntryField::R1, QT_TRANSLATE_NOOP("TEntryEdits", "R1"), 11, true, TEntryKinds::Measurement, kLength},
    {TEntryField::Temperature, QT_TRANSLATE_NOOP("TEntryEdits", "温度"), 12, true, TEntryKinds::Measurement, kTemperature},
    {TEntryField::Pressure, QT_TRANSLATE_NOOP("TEntryEdits", "气压"), 13, true, TEntryKinds::Measurement, kPressure},
    // Stored values outside the lists are kept as they are until chosen anew.
    {TEntryField::ResultType, QT_TRANSLATE_NOOP("TEntryEdits", "测量类型"), 14, true, TEntryKinds::All,
     {.Min = mtAWeighted, .Max = mtLinear}},
    {TEntryField::BackgroundCorrection, QT_TRANSLATE_NOOP("TEntryEdits", "修正"), 15, true, TEntryKinds::Measurement,
     {.Min = TTurbineMeasurementInformation::kNoBackgroundCorrection,
      .Max = TTurbineMeasurementInformation::kBackgroundCorrection6dB}},
    {TEntryField::InputType, QT_TRANSLATE_NOOP("TEntryEdits", "风速"), 16, true, TEntryKinds::Product,
     {.Min = itAt10m, .Max = itAtHubHeight}},
};
// FieldRule indexes the table by the enumerator's value, so the rows must stand in the order of
// TEntryField. This check catches a missing or surplus row, but not two rows that have changed
// places.
static_assert(std::size(kFieldRules) == static_cast<size_t>(TEntryField::InputType) + 1);

// In the order of TEntryCell, by which CellRule indexes. Empty is the value of a cell without an
// entry and passes even when it lies outside Min to Max.
constexpr TValueRange kCellRules[] = {
    {.Min = -200.0, .Max = 200.0, .Decimals = 2, .Empty = kNoValue},  // ReferenceSpectrum, dB
    {.Min = 0.0, .Max = 50.0, .Decimals = 1, .Empty = kNoValue},      // MeasuredV10, m/s
    {.Min = 0.0, .Max = 40.0, .Decimals = 1, .Empty = kNoValue},      // BackgroundV10, m/s
    {.Min = 0.0, .Max = 200.0, .Decimals = 1, .Empty = kNoValue},     // PointLevel, dB
    {.Min = 0.0, .Max = 99999.0, .Decimals = 2, .Empty = 0.0},        // SampleDistance, m
    {.Min = 0.0, .Max = 200.0, .Decimals = 2, .Empty = kNoValue},     // SampleLAeq, dB(A)
    {.Min = kNoValue, .Max = 200.0, .Decimals = 2, .Empty = kNoValue},  // SampleBackground
    {.Min = 0.0, .Max = 200.0, .Decimals = 1, .Empty = kNoValue},       // ModeLw, dB(A)
    {.Min = 0.0, .Max = 99999.0, .Decimals = 0, .Empty = kNoPower},     // ModePower, kW
    {.Min = 0.0, .Max = 200.0, .Decimals = 1, .Empty = kNoValue},       // ResultLw, dB(A)
    {.Min = -99999.0, .Max = 99999.0, .Decimals = 5},                    // DirectionCorrection, dB
};
static_assert(std::size(kCellRules) == static_cast<size_t>(TEntryCell::DirectionCorrection) + 1);

// 1 << 19 is 524288, half of kFirstPointKey (1048576), so the mode keys have the 524288 numbers
// between the two blocks to themselves.
constexpr int kFirstModeKey = 1 << 19;  // + value kind, mode and speed below

// Null for an entry that is not a measurement; callers use this as their test of the kind.
const TTurbineMeasurementInformation* AsMeasurement(const TTurbineInfo& Entry) {
  return dynamic_cast<const TTurbineMeasurementInformation*>(&Entry);
}

// Sets Field of Entry, which has it (HasField) and gets a value of its type.
void Store(TTurbineInfo& Entry, TEntryField Field, const TFieldValue& Value) {
  // Null for other kinds of entry. The measurement cases below use it unchecked, because SetField
  // has asked HasField before it builds the edit that ends here.
  auto* measurement = dynamic_cast<TTurbineMeasurementInformation*>(&Entry);
  switch (Field) {
    case TEntryField::Name:
      return Entry.SetName(std::get<std::u16string>(Value));
    case TEntryField::Manufacturer:
      return Entry.SetManufacturer(std::get<std::u16string>(Value));
    case TEntryField::Type:
      return Entry.SetWTTYpe(std::get<std::u16string>(Value));
    case TEntryField::Date:
      return Entry.SetModified(std::get<double>(Value));
    case TEntryField::Roughness:
      return Entry.SetRoughness(std::get<double>(Value));
    case TEntryField::HubHeight:
      return Entry.SetHubHeight(std::get<double>(Value));
    case TEntryField::RotorDiameter:
      return Entry.SetRotorWidth(std::get<double>(Value));
    case TEntryField::CutInSpeed:
      return Entry.SetCutInSpeed(std::get<int>(Value));
    case TEntryField::CutOutSpeed:
      return Entry.SetCutOutSpeed(std::get<int>(Value));
    case TEntryField::Notes:
      return Entry.SetNotes(std::get<std::vector<std::u16string>>(Value));
    case TEntryField::R1:
      // Needs at least one sample in the list. HasField refuses R1 for an empty one.
      return measurement->DeltaLList()[0].SetDistance(std::get<double>(Value));
    case TEntryField::Temperature:
      return measurement->SetTemp(std::get<double>(Value));
    case TEntryField::Pressure:
      return measurement->SetPressure(std::get<double>(Value));
    case TEntryField::ResultType:
      // The variant carries enumerations as int, here and in FieldValue, so that old and new value
      // have the same alternative and can be compared.
      return Entry.SetResultType(static_cast<TResultType>(std::get<int>(Value)));
    case TEntryField::BackgroundCorrection:
      return measurement->SetBackgroundCorrectionType(std::get<int>(Value));
    case TEntryField::InputType:
      // The cast is unchecked: the field's rule has Kinds Product, and HasField tests that with a
      // dynamic_cast.
      return static_cast<TTurbineProductInformation&>(Entry).SetInputType(std::get<int>(Value));
  }
}

// Checks numbers against the rule's range. A Max of 0 means that the rule sets no range, so a new
// rule that really ends at 0 could not be expressed this way.
bool InFieldRange(const TFieldRule& Rule, const TFieldValue& Value) {
  if (const double* number = std::get_if<double>(&Value))
    return Rule.Range.Max == 0 || Rule.Range.Contains(*number);
  if (const int* number = std::get_if<int>(&Value))
    return Rule.Range.Max == 0 || Rule.Range.Contains(*number);
  // Texts and note lines have no range and pass.
  return true;
}

TEntryEdit MakeEdit(TEntryChange Change, const char* UndoText, bool Recalculates) {
  return TEntryEdit{std::move(Change), UndoText, Recalculates};
}

// A point's place in its list, and the point's values while it is out of
// the list (before it is added and after it is removed; a background point
// leaves CorrectedLw unused).
struct TPlacedPoint {
  // Chooses between the measurement list and the background list; it must stay the same for the
  // life of the change, or undo would reach into the other list.
  TPointKind Kind;
  int Index;
  // Filled by Extract and read by Insert. While the point is in its list, this is merely the copy
  // from the last move and may be out of date.
  TMeasurement Held;
};

// Puts the held values back at Index, which moves the later points up by one. For a background
// point the list takes the TBackgroundMeasurement part of Held.
void Insert(TTurbineMeasurementInformation& Entry, TPlacedPoint& Point) {
  if (Point.Kind == pkMeasured)
    Entry.MeasurementList().Insert(Point.Index, Point.Held);
  else
    Entry.BackgroundList().Insert(Point.Index, Point.Held);
}

// Takes the point out of its list and keeps its values in Held, so that a following Insert brings
// back exactly what was there at that moment.
void Extract(TTurbineMeasurementInformation& Entry, TPlacedPoint& Point) {
  if (Point.Kind == pkMeasured) {
    Point.Held = Entry.MeasurementList().Extract(Point.Index);
  } else {
    // The background list returns the smaller type, so just that part of Held is assigned and the
    // rest keeps its value.
    static_cast<TBackgroundMeasurement&>(Point.Held) =
        Entry.BackgroundList().Extract(Point.Index);
  }
}

// Builds adding and removing from the same pair of functions. Both share one TPlacedPoint, and so
// do copies of the change made in a merge, so what one step extracts is what the next one inserts.
// Key 0 keeps two additions in one visit apart: each stays a change of its own.
TEntryChange PointChange(std::shared_ptr<TPlacedPoint> Point, bool Adding) {
  const auto insert = [Point](TTurbineInfo& E) {
    Insert(static_cast<TTurbineMeasurementInformation&>(E), *Point);
  };
  const auto extract = [Point](TTurbineInfo& E) {
    Extract(static_cast<TTurbineMeasurementInformation&>(E), *Point);
  };
  // Redo of an addition inserts and its undo extracts; a removal below is the same pair with the
  // roles exchanged.
  if (Adding) return TEntryChange{insert, extract, 0, nullptr};
  return TEntryChange{extract, insert, 0, nullptr};
}

}  // namespace

bool TValueRange::Contains(double Value) const {
  // Tested before the bounds, since the empty value may lie outside them.
  if (Value == Empty) return true;
  // Max always belongs to the range, Min only without MinExclusive. A NaN passes this line,
  // because its comparisons are false, and is refused by the one below for the same reason.
  if (MinExclusive ? Value <= Min : Value < Min) return false;
  return Value <= Max;
}

// The span refers to the constant table, so it stays valid for the whole run of the program.
std::span<const TFieldRule> FieldRules() {
  return kFieldRules;
}

// Field is not checked; it must be one of the enumerators the table has rows for.
const TFieldRule& FieldRule(TEntryField Field) {
  return kFieldRules[static_cast<size_t>(Field)];
}

const TValueRange& CellRule(TEntryCell Cell) {
  return kCellRules[static_cast<size_t>(Cell)];
}

// Tells whether the entry can carry the field at all: first by the kind the rule names, then, for
// R1, by whether there is a sample to hold it. Store relies on this answer for its casts.
bool HasField(const TTurbineInfo& Entry, TEntryField Field) {
  const TTurbineMeasurementInformation* measurement = AsMeasurement(Entry);
  switch (FieldRule(Field).Kinds) {
    case TEntryKinds::All:
      break;
    case TEntryKinds::Product:
      if (dynamic_cast<const TTurbineProductInformation*>(&Entry) == nullptr) return false;
      break;
    case TEntryKinds::Measurement:
      if (measurement == nullptr) return false;
      break;
  }
  // R1 is carried by the first LAeq sample.
  if (Field == TEntryField::R1) return !measurement->DeltaLList().IsEmpty();
  return true;
}

// Can be asked for a field the entry does not have: the fields of one kind then read as 0 instead
// of failing. A caller that must tell this 0 from a stored one has to ask HasField.
TFieldValue FieldValue(const TTurbineInfo& Entry, TEntryField Field) {
  const TTurbineMeasurementInformation* measurement = AsMeasurement(Entry);
  switch (Field) {
    case TEntryField::Name:
      return Entry.Name();
    case TEntryField::Manufacturer:
      return Entry.Manufacturer();
    case TEntryField::Type:
      return Entry.WTTYpe();
    case TEntryField::Date:
      return Entry.Modified();
    case TEntryField::Roughness:
      return Entry.Roughness();
    case TEntryField::HubHeight:
      return Entry.HubHeight();
    case TEntryField::RotorDiameter:
      return Entry.RotorWidth();
    case TEntryField::CutInSpeed:
      return Entry.CutInSpeed();
    case TEntryField::CutOutSpeed:
      return Entry.CutOutSpeed();
    case TEntryField::Notes:
      return Entry.Notes();
    case TEntryField::R1:
      // The list may be empty even in a measurement, so both are tested before the first sample is
      // read.
      return measurement != nullptr && !measurement->DeltaLList().IsEmpty()
                 ? measurement->DeltaLList()[0].Distance()
                 : 0.0;
    case TEntryField::Temperature:
      return measurement != nullptr ? measurement->Temp() : 0.0;
    case TEntryField::Pressure:
      return measurement != nullptr ? measurement->Pressure() : 0.0;
    case TEntryField::ResultType:
      return static_cast<int>(Entry.ResultType());
    case TEntryField::BackgroundCorrection:
      return measurement != nullptr ? measurement->BackgroundCorrectionType() : 0;
    case TEntryField::InputType: {
      const auto* product = dynamic_cast<const TTurbineProductInformation*>(&Entry);
      return product != nullptr ? product->InputType() : 0;
    }
  }
  return {};
}

// Makes the edit of one field. It returns nullopt when the entry lacks the field, the value has
// the wrong type or is out of range, or nothing would change. The old value is not held to the
// range, so undo can bring back one that could not be entered today.
std::optional<TEntryEdit> SetField(const TTurbineInfo& Entry, TEntryField Field,
                                   TFieldValue Value) {
  const TFieldRule& rule = FieldRule(Field);
  if (!HasField(Entry, Field)) return std::nullopt;
  TFieldValue old = FieldValue(Entry, Field);
  // The type comes first: an int given for HubHeight, which is a double, is refused here. Without
  // this, std::get in Store would throw when the edit is carried out.
  if (old.index() != Value.index() || !InFieldRange(rule, Value) || old == Value)
    return std::nullopt;
  // The value type of the change is the whole variant, so one setter serves all fields. It
  // captures just Field and receives the old or new value from ValueChange.
  return MakeEdit(ValueChange<TTurbineInfo>(
                      rule.MergeKey, std::move(old), std::move(Value),
                      [Field](TTurbineInfo& E, const TFieldValue& V) { Store(E, Field, V); }),
                  rule.UndoText, rule.Recalculates);
}

std::optional<TEntryEdit> SetModeCount(const TTurbineProductInformation& Entry, int Count) {
  if (Count < 1 || Count > kMaxModes) return std::nullopt;
  const TModeInformationList& modes = Entry.ModeInformationList();
  // The stored number and the length of the list are compared separately; if either differs from
  // Count, there is something to set.
  if (Count == Entry.NrOfModes() && Count == modes.Count()) return std::nullopt;
  // Fewer modes drop the last ones: undo brings them back whole.
  auto dropped = std::make_shared<std::vector<TModeInfo>>();
  // Going from 5 modes to 3 keeps copies of modes 3 and 4. When the number grows the loop does not
  // run and undo has nothing to copy back.
  for (int m = Count; m < modes.Count(); ++m) dropped->push_back(modes[m]);
  const int oldCount = Entry.NrOfModes();
  TEntryChange change{[Count](TTurbineInfo& I) { I.SetNrOfModes(Count); },
                      [oldCount, Count, dropped](TTurbineInfo& I) {
                        // The number is set back first, so that the places exist before the
                        // dropped modes are assigned to them, starting at index Count.
                        auto& entry = static_cast<TTurbineProductInformation&>(I);
                        entry.SetNrOfModes(oldCount);
                        for (size_t d = 0; d < dropped->size(); ++d)
                          entry.ModeInformationList()[Count + static_cast<int>(d)] = (*dropped)[d];
                      },
                      kModesKey, nullptr};
  // The flag is true: the results are evaluated anew after redo, and undo restores the earlier
  // ones.
  return MakeEdit(std::move(change), QT_TRANSLATE_NOOP("TEntryEdits", "噪音模式"), true);
}

// The new point goes to the end: its index is the present number of points. It has as many bands
// as the entry's spectrum. There is nothing to refuse, so the result always holds an edit.
std::optional<TEntryEdit> AddPoint(const TTurbineMeasurementInformation& Entry, TPointKind Kind) {
  auto point = std::make_shared<TPlacedPoint>(
      TPlacedPoint{Kind, PointCount(Entry, Kind), TMeasurement(Entry.SpectrumSize())});
  return MakeEdit(PointChange(std::move(point), true),
                  Kind == pkMeasured ? QT_TRANSLATE_NOOP("TEntryEdits", "增加测量点") : QT_TRANSLATE_NOOP("TEntryEdits", "增加背景点"), true);
}

std::optional<TEntryEdit> RemovePoint(const TTurbineMeasurementInformation& Entry, TPointKind Kind,
                                      int Index) {
  // Indexes count from 0, so with 4 points the last valid one is 3.
  if (Index < 0 || Index >= PointCount(Entry, Kind)) return std::nullopt;
  // The held measurement is a blank for now; redo fills it with the real values when it extracts
  // the point.
  auto point = std::make_shared<TPlacedPoint>(
      TPlacedPoint{Kind, Index, TMeasurement(Entry.SpectrumSize())});
  return MakeEdit(PointChange(std::move(point), false),
                  Kind == pkMeasured ? QT_TRANSLATE_NOOP("TEntryEdits", "删除测量点") : QT_TRANSLATE_NOOP("TEntryEdits", "删除背景点"), true);
}

// Sets either the wind speed of a point (Band is kPointV10) or one of its band levels. The change
// holds all values of the point before and after, because a new band level alters the total as
// well and undo must bring back both.
std::optional<TEntryEdit> SetPoint(const TTurbineMeasurementInformation& Entry, TPointKind Kind,
                                   int Index, int Band, double Value) {
  if (Index < 0 || Index >= PointCount(Entry, Kind)) return std::nullopt;
  const TConstPointRef point = PointOf(Entry, Kind, Index);
  struct TValues {
    double V10;
    std::vector<double> Bands;
    double Lw;
    // TValuePair compares the old values of the first edit with the new ones of a later edit by
    // this operator, to find out that a merge came back to its start.
    bool operator==(const TValues&) const = default;
  };
  TValues old{point.V10(), point.LwSpectrum().ToVector(), point.Lw()};
  TValues now = old;
  if (Band == kPointV10) {
    if (!CellRule(Kind == pkMeasured ? TEntryCell::MeasuredV10 : TEntryCell::BackgroundV10)
             .Contains(Value))
      return std::nullopt;
    now.V10 = Value;
  } else {
    if (Band < 0 || Band >= static_cast<int>(now.Bands.size())) return std::nullopt;
    if (!CellRule(TEntryCell::PointLevel).Contains(Value))
      return std::nullopt;
    // The cast is fine after the check above, which has refused negative bands.
    now.Bands[static_cast<size_t>(Band)] = Value;
    // The total is the energetic sum of the bands.
    now.Lw = TDecibel::Add(now.Bands);
  }
  // Lw is left out because it follows from the bands. Entering the level a band already has is
  // therefore no edit, even where the stored total differs from the sum.
  if (now.V10 == old.V10 && now.Bands == old.Bands) return std::nullopt;
  const auto set = [Kind, Index](TTurbineMeasurementInformation& E, const TValues& V) {
    // The point is looked up by its index at each step. A reference kept from an earlier step
    // could dangle once points are added or removed; the index holds because the undo stack runs
    // the steps in order.
    const TPointRef P = PointOf(E, Kind, Index);
    P.SetV10(V.V10);
    P.LwSpectrum().Assign(V.Bands, kNoValue);
    P.SetLw(V.Lw);
  };
  // A block of kPointKeyBands keys for each point, with Band + 1 as the place in it: band 4 of a
  // point takes place 5. The kinds lie 1 << 14 (16384) points apart, so keys stay distinct for
  // indexes below that.
  const int key = kFirstPointKey + ((Kind * (1 << 14) + Index) * kPointKeyBands) + Band + 1;
  return MakeEdit(ValueChange<TTurbineMeasurementInformation>(key, old, now, set),
                  Kind == pkMeasured ? QT_TRANSLATE_NOOP("TEntryEdits", "测量数据") : QT_TRANSLATE_NOOP("TEntryEdits", "背景数据"), true);
}

// Changes the number of samples by keeping the whole list before and after. That costs more than
// the dropped samples alone, but undo needs no other state, even after several changes of the
// number have merged.
std::optional<TEntryEdit> SetSampleCount(const TTurbineMeasurementInformation& Entry, int Count) {
  if (Count < kMinSamples || Count > kMaxSamples) return std::nullopt;
  // As in SetModeCount, both the stored number and the real length must agree with Count before
  // the request counts as no change.
  if (Count == Entry.NrOfPoints() && Count == Entry.DeltaLList().Count()) return std::nullopt;
  // Fewer samples drop the last ones: undo brings them back whole.
  struct TSamples {
    int NrOfPoints;
    std::vector<TLaEQSample> Samples;
  };
  TSamples old{Entry.NrOfPoints(), {}};
  for (const auto& sample : Entry.DeltaLList()) old.Samples.push_back(sample);
  TSamples now{Count, old.Samples};
  // Cuts the copy at the end or fills it up with default samples: from 5 to 3, samples 0 to 2 stay
  // as they are.
  now.Samples.resize(static_cast<size_t>(Count));
  const auto set = [](TTurbineMeasurementInformation& E, const TSamples& V) {
    E.SetNrOfPoints(V.NrOfPoints);
    // Before the loop, which assigns by index and needs the places to exist.
    E.DeltaLList().Resize(static_cast<int>(V.Samples.size()));
    for (size_t i = 0; i < V.Samples.size(); ++i)
      E.DeltaLList()[static_cast<int>(i)] = V.Samples[i];
  };
  // ΔL is the mean over the samples, so it changes with their number; the
  // results follow it. (A sample list has no comparison: never "as it was".)
  auto values = std::make_shared<const std::pair<TSamples, TSamples>>(std::move(old), std::move(now));
  // Built by hand, since ValueChange would need the comparison. With Values null, Restored stays
  // false, so a visit that returns to the first number still leaves a command on the stack.
  TEntryChange change{
      [values, set](TTurbineInfo& E) {
        set(static_cast<TTurbineMeasurementInformation&>(E), values->second);
      },
      [values, set](TTurbineInfo& E) {
        set(static_cast<TTurbineMeasurementInformation&>(E), values->first);
      },
      kSampleCountKey, nullptr};
  return MakeEdit(std::move(change), QT_TRANSLATE_NOOP("TEntryEdits", "点的数目"), true);
}

std::optional<TEntryEdit> SetSample(const TTurbineMeasurementInformation& Entry, int Index,
                                    TSampleValue Which, double Value) {
  const TDeltaLList& samples = Entry.DeltaLList();
  // The upper limit kMaxSamples also bounds the keys made below from Index.
  if (Index < 0 || Index >= samples.Count() || Index >= kMaxSamples) return std::nullopt;
  using TSetter = void (*)(TLaEQSample&, double);
  // A plain function pointer: the setters capture nothing, so the change below can keep a copy of
  // it after this method has returned.
  TSetter set = nullptr;
  double old = 0;
  TEntryCell cell = TEntryCell::SampleDistance;
  switch (Which) {
    case TSampleValue::Distance:
      set = [](TLaEQSample& S, double V) { S.SetDistance(V); };
      old = samples[Index].Distance();
      break;
    case TSampleValue::LAeq:
      set = [](TLaEQSample& S, double V) { S.SetLAeq(V); };
      old = samples[Index].LAeq();
      cell = TEntryCell::SampleLAeq;
      break;
    case TSampleValue::Background:
      set = [](TLaEQSample& S, double V) { S.SetBGLAeq(V); };
      old = samples[Index].BGLAeq();
      cell = TEntryCell::SampleBackground;
      break;
  }
  // The cell was chosen together with the setter above, so each value is tested against its own
  // rule.
  if (!CellRule(cell).Contains(Value) || Value == old) return std::nullopt;
  // The distance of sample 0 is also the field R1. The two ways of entering it have different keys
  // (2000 and up here, 11 there), so a merge keeps them as separate changes, and each applies its
  // own range.
  const int key = kFirstSampleKey + Index * 4 + static_cast<int>(Which);
  return MakeEdit(ValueChange<TTurbineMeasurementInformation>(
                      key, old, Value,
                      [set, Index](TTurbineMeasurementInformation& E, double V) {
                        set(E.DeltaLList()[Index], V);
                      }),
                  QT_TRANSLATE_NOOP("TEntryEdits", "方向修正"), true);
}

// Edits a spectrum value of a product entry and refuses other kinds. No recalculation is asked
// for, so the command keeps no results to restore.
std::optional<TEntryEdit> SetSpectrumCell(const TTurbineInfo& Entry, int Index, double Value) {
  if (Entry.Kind() != ekProduct || Index < 0 || Index >= static_cast<int>(Entry.Spectrum().size()))
    return std::nullopt;
  if (!CellRule(TEntryCell::ReferenceSpectrum).Contains(Value)) return std::nullopt;
  const double old = Entry.Spectrum()[static_cast<size_t>(Index)];
  if (Value == old) return std::nullopt;
  return MakeEdit(ValueChange<TTurbineInfo>(
                      kFirstSpectrumKey + Index, old, Value,
                      [Index](TTurbineInfo& I, double V) {
                        I.Spectrum()[static_cast<size_t>(Index)] = V;
                      }),
                  QT_TRANSLATE_NOOP("TEntryEdits", "参考频谱"), false);
}

// An empty picture removes the present one. Replacing a picture by another gets the same undo text
// as adding one, since just the new picture is looked at.
std::optional<TEntryEdit> SetPicture(const TTurbineInfo& Entry, TPicture Picture) {
  if (Picture == Entry.EntryImage()) return std::nullopt;
  // Chosen before Picture is moved into the change below; afterwards its content could not be
  // relied on.
  const char* text = Picture.Empty() ? QT_TRANSLATE_NOOP("TEntryEdits", "删除图片") : QT_TRANSLATE_NOOP("TEntryEdits", "增加图片");
  return MakeEdit(ValueChange<TTurbineInfo>(
                      kPictureKey, Entry.EntryImage(), std::move(Picture),
                      [](TTurbineInfo& I, const TPicture& V) { I.SetEntryImage(V); }),
                  text, false);
}

// Sets the level or the power of one mode at one wind speed. Both are indexed by the wind speed
// itself, not by an offset from kMinWindSpeed.
std::optional<TEntryEdit> SetModeValue(const TTurbineProductInformation& Entry, int Mode,
                                       int Speed, TModeValue Which, double Value) {
  const TModeInformationList& modes = Entry.ModeInformationList();
  if (Mode < 0 || Mode >= modes.Count() || Speed < kMinWindSpeed || Speed > kMaxWindSpeed)
    return std::nullopt;
  const TModeInfo& info = modes[Mode];
  // Each mode has kMaxWindSpeed + 1 keys, so the highest speed does not run into the next mode,
  // and each kind of value has kMaxModes + 1 such rows.
  const int key = kFirstModeKey +
                  ((static_cast<int>(Which) * (kMaxModes + 1) + Mode) * (kMaxWindSpeed + 1)) + Speed;
  if (Which == TModeValue::Lw) {
    if (!CellRule(TEntryCell::ModeLw).Contains(Value) || Value == info.Lw()[Speed])
      return std::nullopt;
    return MakeEdit(ValueChange<TTurbineProductInformation>(
                        key, info.Lw()[Speed], Value,
                        [Mode, Speed](TTurbineProductInformation& I, double V) {
                          I.ModeInformationList()[Mode].Lw()[Speed] = V;
                        }),
                    QT_TRANSLATE_NOOP("TEntryEdits", "Lw"), true);
  }
  const auto power = static_cast<int32_t>(Value);
  // Power is stored as a whole number: 1500.5 becomes 1500 in the cast, differs from Value and is
  // refused rather than silently rounded.
  if (power != Value || !CellRule(TEntryCell::ModePower).Contains(Value) ||
      power == info.Power()[Speed])
    return std::nullopt;
  return MakeEdit(ValueChange<TTurbineProductInformation>(
                      key, info.Power()[Speed], power,
                      [Mode, Speed](TTurbineProductInformation& I, int32_t V) {
                        I.ModeInformationList()[Mode].Power()[Speed] = V;
                      }),
                  QT_TRANSLATE_NOOP("TEntryEdits", "功率"), true);
}

// Gives access to a point of either list through one type, by which SetPoint reads and writes both
// alike. Index is not checked here; callers compare it with PointCount first.
TPointRef PointOf(TTurbineMeasurementInformation& Entry, TPointKind Kind, int Index) {
  if (Kind == pkMeasured) return Entry.MeasurementList()[Index];
  return Entry.BackgroundList()[Index];
}

TConstPointRef PointOf(const TTurbineMeasurementInformation& Entry, TPointKind Kind, int Index) {
  if (Kind == pkMeasured) return Entry.MeasurementList()[Index];
  return Entry.BackgroundList()[Index];
}

// The number of points in the list Kind names: the limit for Index in SetPoint and RemovePoint,
// and the place where AddPoint appends.
int PointCount(const TTurbineMeasurementInformation& Entry, TPointKind Kind) {
  return Kind == pkMeasured ? Entry.MeasurementList().Count() : Entry.BackgroundList().Count();
}
