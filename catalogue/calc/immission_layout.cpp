/*
 * Holds a wind-farm layout in memory and checks whether its values can be evaluated. Edits go
 * through insert, remove and set operations that share three row templates for turbines and
 * receivers; remove and set hand back the old value, so a caller can undo a change by applying the
 * opposite one. Storing a value does not judge it: LayoutProblems does that separately over a
 * whole layout, and LayoutProblemText turns each kind it finds into the user's words.
 * ReceiverLimit reads the limit that applies at one wind speed.
 */
#include "catalogue/calc/immission_layout.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "catalogue/calc/immission_texts.h"

namespace {

// The row operations of both lists; out-of-range rows raise std::out_of_range.
template <typename T>
void InsertRow(std::vector<T>& List, int Index, T Value) {
  // An Index equal to the size is allowed and appends: with three rows, 3 appends and 4 throws.
  // The test must come before the iterator arithmetic, which is undefined outside the list.
  if (Index < 0 || Index > static_cast<int>(List.size()))
    throw std::out_of_range("layout row out of range");
  List.insert(List.begin() + Index, std::move(Value));
}

template <typename T>
T RemoveRow(std::vector<T>& List, int Index) {
  // A negative Index becomes a huge size_t, so at() throws for it as well. That check also covers
  // the erase below, which has none of its own.
  T Old = std::move(List.at(static_cast<size_t>(Index)));
  List.erase(List.begin() + Index);
  return Old;
}

template <typename T>
T SetRow(std::vector<T>& List, int Index, T Value) {
  // at() throws before anything is exchanged, so a bad Index leaves the list unchanged.
  return std::exchange(List.at(static_cast<size_t>(Index)), std::move(Value));
}

}  // namespace

std::string TImmissionLayout::SetCatalogueFile(std::string Value) {
  std::string Old = std::exchange(FCatalogueFile, std::move(Value));
  return Old;
}

TLayoutGeoreference TImmissionLayout::SetGeoreference(TLayoutGeoreference Value) {
  return std::exchange(FGeoreference, std::move(Value));
}

void TImmissionLayout::InsertTurbine(int Index, TLayoutTurbine Value) {
  InsertRow(FTurbines, Index, std::move(Value));
}

TLayoutTurbine TImmissionLayout::RemoveTurbine(int Index) {
  TLayoutTurbine Old = RemoveRow(FTurbines, Index);
  return Old;
}

TLayoutTurbine TImmissionLayout::SetTurbine(int Index, TLayoutTurbine Value) {
  TLayoutTurbine Old = SetRow(FTurbines, Index, std::move(Value));
  return Old;
}

void TImmissionLayout::InsertReceiver(int Index, TLayoutReceiver Value) {
  InsertRow(FReceivers, Index, std::move(Value));
}

TLayoutReceiver TImmissionLayout::RemoveReceiver(int Index) {
  TLayoutReceiver Old = RemoveRow(FReceivers, Index);
  return Old;
}

TLayoutReceiver TImmissionLayout::SetReceiver(int Index, TLayoutReceiver Value) {
  TLayoutReceiver Old = SetRow(FReceivers, Index, std::move(Value));
  return Old;
}

TImmissionConditions TImmissionLayout::SetConditions(TImmissionConditions Value) {
  TImmissionConditions Old = std::exchange(FConditions, Value);
  return Old;
}

void TImmissionLayout::Assign(const TImmissionLayout& Other) {
  if (&Other == this) return;
  FCatalogueFile = Other.FCatalogueFile;
  FGeoreference = Other.FGeoreference;
  FTurbines = Other.FTurbines;
  FReceivers = Other.FReceivers;
  FConditions = Other.FConditions;
}

// Row order counts, and doubles are compared exactly. A layout that holds a NaN differs even from
// itself.
bool TImmissionLayout::SameContent(const TImmissionLayout& Other) const {
  return FCatalogueFile == Other.FCatalogueFile && FGeoreference == Other.FGeoreference &&
         FTurbines == Other.FTurbines &&
         FReceivers == Other.FReceivers && FConditions == Other.FConditions;
}

std::optional<double> ReceiverLimit(const TLayoutReceiver& Receiver, int WindSpeed) {
  std::optional<double> Result = Receiver.Limit;
  // Runs through all steps without stopping, so the last one that fits wins; this relies on
  // ascending speeds. With Limit 45 and steps of 40 from 4 m/s and 43 from 8 m/s, speed 3 gives
  // 45, speed 6 gives 40 and speed 9 gives 43.
  for (const TSpeedLimit& Step : Receiver.SpeedLimits)
    if (Step.WindSpeed <= WindSpeed) Result = Step.Limit;
  return Result;
}

// Collects every problem instead of stopping at the first: conditions, then turbines, then
// receivers, each in row order.
std::vector<TLayoutProblem> LayoutProblems(const TImmissionLayout& Layout) {
  std::vector<TLayoutProblem> Problems;
  auto Add = [&](TLayoutProblemKind Kind, int Index = -1) {
    Problems.push_back(TLayoutProblem{Kind, Index});
  };
  const TImmissionConditions& C = Layout.Conditions();
  const double Numbers[] = {
      C.Air.Temperature, C.Air.RelativeHumidity, C.Air.Pressure, C.Ground.Source,
      C.Ground.Middle,   C.Ground.Receiver,      C.C0,           C.UncertaintyMargin};
  bool Finite = true;
  for (const double N : Numbers) Finite = Finite && std::isfinite(N);
  // Finiteness is settled before the ranges, because a NaN humidity or ground factor would pass
  // comparisons such as below 0 or above 100. One bad number therefore gives a single problem and
  // skips the range checks of the conditions.
  if (!Finite) {
    Add(TLayoutProblemKind::lpConditionsNotFinite);
  } else {
    if (!(C.Air.Temperature + kCelsiusToKelvin > 0.0)) Add(TLayoutProblemKind::lpTemperature);
    if (C.Air.RelativeHumidity < 0.0 || C.Air.RelativeHumidity > 100.0)
      Add(TLayoutProblemKind::lpHumidity);
    if (!(C.Air.Pressure > 0.0)) Add(TLayoutProblemKind::lpPressure);
    for (const double G : {C.Ground.Source, C.Ground.Middle, C.Ground.Receiver}) {
      if (G < 0.0 || G > 1.0) {
        Add(TLayoutProblemKind::lpGroundFactor);
        // One problem stands for all three regions, so factors of 1.2 and -0.1 together are
        // reported once.
        break;
      }
    }
  }
  for (int I = 0; I < Layout.TurbineCount(); ++I) {
    const TLayoutTurbine& T = Layout.Turbine(I);
    // A turbine without its own hub height gets 1.0 here, which passes both tests, so only an
    // overridden height can be reported.
    const double Hub = T.HubHeight.value_or(1.0);
    if (!std::isfinite(T.X) || !std::isfinite(T.Y) || !std::isfinite(T.Elevation.value_or(0.0)) ||
        !std::isfinite(Hub))
      Add(TLayoutProblemKind::lpTurbineNotFinite, I);
    else if (!(Hub > 0.0))
      Add(TLayoutProblemKind::lpTurbineHubHeight, I);
    // Tested apart from the chain above, so one turbine can give two problems. The upper bound
    // depends on the catalogue entry and is checked in TurbineSoundPower.
    if (T.Mode < 1) Add(TLayoutProblemKind::lpTurbineMode, I);
  }
  for (int I = 0; I < Layout.ReceiverCount(); ++I) {
    const TLayoutReceiver& R = Layout.Receiver(I);
    bool ReceiverFinite = std::isfinite(R.X) && std::isfinite(R.Y) && std::isfinite(R.Height) &&
                          std::isfinite(R.Elevation.value_or(0.0)) &&
                          std::isfinite(R.Limit.value_or(0.0));
    // One step with a limit that is not finite marks the whole receiver, which is still reported
    // only once.
    for (const TSpeedLimit& Step : R.SpeedLimits)
      ReceiverFinite = ReceiverFinite && std::isfinite(Step.Limit);
    if (!ReceiverFinite)
      Add(TLayoutProblemKind::lpReceiverNotFinite, I);
    else if (R.Height < 0.0)
      Add(TLayoutProblemKind::lpReceiverHeight, I);
  }
  return Problems;
}

std::u16string LayoutProblemText(TLayoutProblemKind Kind) {
  switch (Kind) {
    case TLayoutProblemKind::lpTemperature:
      return immission_texts::ProblemTemperature();
    case TLayoutProblemKind::lpHumidity:
      return immission_texts::ProblemHumidity();
    case TLayoutProblemKind::lpPressure:
      return immission_texts::ProblemPressure();
    case TLayoutProblemKind::lpGroundFactor:
      return immission_texts::ProblemGroundFactor();
    case TLayoutProblemKind::lpTurbineHubHeight:
      return immission_texts::ProblemHubHeight();
    case TLayoutProblemKind::lpTurbineMode:
      return immission_texts::ProblemMode();
    case TLayoutProblemKind::lpReceiverHeight:
      return immission_texts::ProblemReceiverHeight();
    case TLayoutProblemKind::lpConditionsNotFinite:
    case TLayoutProblemKind::lpTurbineNotFinite:
    case TLayoutProblemKind::lpReceiverNotFinite:
      return immission_texts::ProblemNotFinite();
  }
  // Reached only by a value that is none of the enumerators; the switch has no default, so
  // compilers can warn when a new kind is not handled.
  return immission_texts::ProblemNotFinite();
}
