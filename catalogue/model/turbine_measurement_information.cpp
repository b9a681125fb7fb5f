/*
 * Holds a field measurement's points, settings and results, and moves them to and from the
 * catalogue stream. Saving writes the tag and fields through the streamer and puts the point
 * records, samples and picture directly into the underlying stream, so the order of the calls is
 * the record layout. LoadRecord follows that order behind the tag, and RecordSize adds up the same
 * fields, so a change to one has to be made in all three. The helpers used while loading note
 * damage in the entry's load status, which FinishLoad turns into the return value. The speed
 * limits are derived from the measured points on each call and are independent of the stored VMax.
 */
#include "catalogue/model/turbine_measurement_information.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/model/model_constants.h"
#include "catalogue/model/value_block.h"
#include "catalogue/model/wind_profile.h"

namespace {

constexpr double kLowestVMin = 50.0;  // m/s; GetVMin of an entry without points

// Clamps a whole number of m/s into the Integer range.
int ToWholeSpeed(double Value) {
  // Both Integer limits are exact as doubles. Clamping comes before the cast because converting an
  // out-of-range double to int is undefined; a NaN would pass through the clamp, so callers must
  // filter it out first.
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(Value, kLow, kHigh));
}

}  // namespace

TTurbineMeasurementInformation::TTurbineMeasurementInformation(int SpectrumSize)
    : TTurbineInfo(SpectrumSize, 1),
      FNrOfPoints(1),
      FT(kDefaultTemperature),
      FP(kDefaultPressure),
      FVMax(0),
      FBackgroundCorrectionType(kBackgroundCorrection3dB),
      FMeasurementList(SpectrumSize),
      FBackgroundList(SpectrumSize),
      FResVector(Spectrum().size() + 1, kFitCoefficients),
      FBGResVector(Spectrum().size() + 1, kBackgroundFitCoefficients) {
  // Clear sets the default relative spectrum, so it has to run before the fill below, which
  // replaces those levels with kNoValue.
  TTurbineMeasurementInformation::Clear();
  std::fill(Spectrum().begin(), Spectrum().end(), kNoValue);
  // One sample, to agree with the initial FNrOfPoints of 1.
  FDeltaLList.Resize(1);
}

void TTurbineMeasurementInformation::SetNrOfModes(int /*Value*/) {}

int TTurbineMeasurementInformation::NrOfValidMeasurement() const {
  return static_cast<int>(std::count_if(FMeasurementList.begin(), FMeasurementList.end(),
                                        [](const auto& p) { return p.V10() > 0.0; }));
}

int TTurbineMeasurementInformation::NrOfValidBackgroundMeasurements() const {
  return static_cast<int>(std::count_if(FBackgroundList.begin(), FBackgroundList.end(),
                                        [](const auto& p) { return p.V10() > 0.0; }));
}

int TTurbineMeasurementInformation::NrOfValidMeasurementPerOctave(int Octave) const {
  // Also keeps a negative band from turning into a huge index in the cast below.
  if (Octave < 0 || Octave >= SpectrumSize()) return 0;
  const auto band = static_cast<size_t>(Octave);
  return static_cast<int>(
      std::count_if(FMeasurementList.begin(), FMeasurementList.end(), [band](const auto& p) {
        return p.CorrectedLw()[band] > kNoValue;
      }));
}

double TTurbineMeasurementInformation::HubHeightSpeed(double V10) const {
  // NaN marks an undefined profile; GetVMax and GetVMin drop it through their isfinite tests.
  if (!WindProfileDefined(HubHeight(), Roughness())) return std::numeric_limits<double>::quiet_NaN();
  return V10 * WindProfileFactor(HubHeight(), Roughness());
}

int TTurbineMeasurementInformation::GetVMax() const {
  double result = 0.0;
  for (const auto point : FMeasurementList) {
    const double v = HubHeightSpeed(point.V10());
    if (std::isfinite(v)) result = std::max(result, v);
  }
  // With hub height 80 m and roughness 0.05 m the factor is about 1.39, so a highest V10 of 8 m/s
  // gives 11.14 and the result 12.
  return ToWholeSpeed(std::ceil(result));
}

int TTurbineMeasurementInformation::GetVMin() const {
  // The start value is also the upper bound: if every point lies above 50 m/s, the result is still
  // 50.
  double result = kLowestVMin;
  for (const auto point : FMeasurementList) {
    const double v = HubHeightSpeed(point.V10());
    if (std::isfinite(v)) result = std::min(result, v);
  }
  return ToWholeSpeed(std::floor(result));
}

void TTurbineMeasurementInformation::SaveToStream(TBinaryStreamer& FS, TStream& AStream) const {
  FS.SetStreamInteger(IsOctave() ? kTagOctave : kTagThirdOctave);
  SaveGeneralFields(FS);
  FS.SetStreamInteger(FVMax);
  FS.SetStreamInteger(FBackgroundCorrectionType);
  for (double level : Spectrum()) FS.SetStreamDouble(level);
  const bool withPicture = !EntryImage().Empty();
  // Only the flag is stored here; the bitmap itself follows as the last item of the record.
  FS.SetStreamBoolean(withPicture);
  FS.SetStreamDateTime(Modified());
  FS.WriteStrings(Notes());
  FS.SetStreamInteger(FNrOfPoints);
  FS.SetStreamDouble(FT);
  FS.SetStreamDouble(FP);
  for (double level : FLw.Values()) FS.SetStreamDouble(level);

  // The points' records are the file's bytes of the two lists.
  const auto writeRecords = [&](int Count, std::span<const double> Records) {
    FS.SetStreamInteger(Count);
    TValueBlock::WriteBytes(AStream, Records.data(), Records.size_bytes());
  };
  writeRecords(FMeasurementList.Count(), FMeasurementList.Records());
  writeRecords(FBackgroundList.Count(), FBackgroundList.Records());
  TValueBlock& block = TValueBlock::Scratch();
  FS.SetStreamInteger(FDeltaLList.Count());
  block.Reserve(static_cast<size_t>(FDeltaLList.Count()) * 3 * sizeof(double));
  for (const auto& sample : FDeltaLList) {
    block.PutDouble(sample.Distance());
    block.PutDouble(sample.LAeq());
    block.PutDouble(sample.BGLAeq());
  }
  block.WriteTo(AStream);
  FS.SetStreamDouble(DirectionCorrection());
  if (withPicture) SavePicture(AStream);
}

int64_t TTurbineMeasurementInformation::RecordSize(bool AnsiStrings) const {
  // A negative spectrum size counts as no bands, so it can't reduce the total.
  const int64_t bands = SpectrumSize() > 0 ? SpectrumSize() : 0;
  // Tag, HubHeight, RotorWidth, CutIn, CutOut, Roughness, NrOfModes,
  // ResultType, VMax, BackgroundCorrectionType, the spectrum, picture flag,
  // Modified, NrOfPoints, Temp, Pressure, Lw, the three counts with their
  // records, DirectionCorrection; then the strings, notes and picture.
  const int64_t fixed = 4 + 8 + 8 + 4 + 4 + 8 + 4 + 4 + 4 + 4 + 8 * bands + 1 + 8 + 4 + 8 + 8 +
                        8 * kWindSpeedCount + 4 + FMeasurementList.Count() * 8 * (2 + 2 * bands) +
                        4 + FBackgroundList.Count() * 8 * (2 + bands) + 4 +
                        FDeltaLList.Count() * 8 * 3 + 8;
  // A new octave entry (9 bands, no points, one sample) has 397 fixed bytes; each measured point
  // adds 160 and each background point 88.
  return fixed + CommonVariableSize(AnsiStrings);
}

// Reads the records straight into the list's own storage. The record length comes from the list,
// so one body serves both kinds of point.
template <class TList>
bool TTurbineMeasurementInformation::LoadRecords(TBinaryStreamer& FS, TStream& AStream,
                                                 TList& List) {
  const int64_t recordBytes = static_cast<int64_t>(List.RecordDoubles() * sizeof(double));
  const int32_t count = FS.StreamInteger();
  // The count is checked against the bytes left before the list grows, so a corrupt count can't
  // cause a huge allocation.
  if (FS.ErrorEncountered() || !CountFits(AStream, count, recordBytes)) return false;
  if (count <= 0) return true;
  const int before = List.Count();
  const std::span<double> records = List.AppendRecords(count);
  FS.StreamBytes(records.data(), records.size_bytes());
  if (!FS.ErrorEncountered()) return true;
  // Takes off the appended records again, as a failed read may have filled only some of them.
  List.Truncate(before);
  SetLoadResult(lsDamaged, FS.ErrorMessage());
  return false;
}

bool TTurbineMeasurementInformation::LoadFromStream(TBinaryStreamer& FS, TStream& AStream) {
  return LoadRecord(FS, AStream, true);
}

bool TTurbineMeasurementInformation::LoadRecord(TBinaryStreamer& FS, TStream& AStream,
                                                bool WithBackgroundCorrectionType) {
  // Resets the status left by an earlier load, since the helpers below only ever report damage.
  SetLoadResult(lsOk);
  LoadGeneralFields(FS);
  FVMax = FS.StreamInteger();
  // Without the field in the record, the entry keeps the type it already has, which is 1 after
  // construction.
  if (WithBackgroundCorrectionType) FBackgroundCorrectionType = FS.StreamInteger();
  FS.StreamDoubles(Spectrum());
  const bool withPicture = FS.StreamBoolean();
  SetModified(FS.StreamDateTime());
  if (FS.ErrorEncountered() || !LoadNotes(FS, AStream)) return FinishLoad(FS);
  FNrOfPoints = FS.StreamInteger();
  FT = FS.StreamDouble();
  FP = FS.StreamDouble();
  FS.StreamDoubles(FLw.Values());

  constexpr int64_t kSampleBytes = 8 * 3;
  if (!LoadRecords(FS, AStream, FMeasurementList)) return FinishLoad(FS);
  FBackgroundList.Clear();
  if (!LoadRecords(FS, AStream, FBackgroundList)) return FinishLoad(FS);

  TValueBlock& block = TValueBlock::Scratch();
  const int32_t samples = FS.StreamInteger();
  if (FS.ErrorEncountered() || !CountFits(AStream, samples, kSampleBytes)) return FinishLoad(FS);
  if (samples > 0 && !LoadBlock(FS, block, samples * kSampleBytes)) return FinishLoad(FS);
  FDeltaLList.Reserve(samples);
  // Gives the list exactly the stored number of samples, so the one made by the constructor isn't
  // counted on top.
  FDeltaLList.Resize(samples);
  for (auto& sample : FDeltaLList) {
    sample.SetDistance(block.GetDouble());
    sample.SetLAeq(block.GetDouble());
    sample.SetBGLAeq(block.GetDouble());
  }
  SetDirectionCorrection(FS.StreamDouble());
  // The picture is read directly from AStream and must start right behind the direction
  // correction, so it isn't attempted after a failed read.
  if (FS.ErrorEncountered()) return FinishLoad(FS);
  // The return value isn't needed: a bad picture marks the entry damaged, and FinishLoad reports
  // that.
  if (withPicture) LoadPicture(AStream);
  return FinishLoad(FS);
}

void TTurbineMeasurementInformation::getMinMaxResults(double& Min, double& Max) const {
  bool found = false;
  Min = kNoValue;
  Max = kNoValue;
  for (double level : FLw.Values()) {
    // Written as a negated test so that NaN is skipped along with 0, the value of a result not yet
    // computed. Levels 0, 98.5 and 103.2 give Min 98.5 and Max 103.2.
    if (!(level > 0.0)) continue;
    if (!found || level < Min) Min = level;
    if (!found || level > Max) Max = level;
    found = true;
  }
}

std::unique_ptr<TTurbineMeasurementInformation> TTurbineMeasurementInformation::Clone() const {
  auto copy = std::make_unique<TTurbineMeasurementInformation>(SpectrumSize());
  CopyCommonTo(*copy);
  copy->FVMax = FVMax;
  copy->FNrOfPoints = FNrOfPoints;
  copy->FT = FT;
  copy->FP = FP;
  copy->FBackgroundCorrectionType = FBackgroundCorrectionType;
  copy->FMeasurementList = FMeasurementList;
  copy->FBackgroundList = FBackgroundList;
  // The constructor has already put one sample into the copy; without this, three samples would
  // become four.
  copy->FDeltaLList.Clear();
  for (const auto& sample : FDeltaLList)
    copy->FDeltaLList.Add(sample);
  return copy;
}
