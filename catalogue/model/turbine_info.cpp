/*
 * Gives product and measurement entries their shared part: defaults, spectrum and band
 * frequencies, copying, and the steps from which a record is read and written. Each entry owns its
 * spectrum, while the frequencies are one table per size that entries share. CountFits, LoadBlock
 * and LoadPicture record a failure in the load status at once; LoadGeneralFields and the string
 * reads of LoadNotes leave it pending in the streamer, so FinishLoad has to run after them. Saving
 * and loading must keep the same field order, because the record holds bare values.
 */
#include "catalogue/model/turbine_info.h"

#include <array>
#include <ctime>
#include <map>
#include <mutex>
#include <stdexcept>

#include "catalogue/model/bmp_codec.h"
#include "catalogue/model/catalogue_texts.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/value_block.h"
#include "lib/text.h"

namespace {

// Defaults of a new entry.
constexpr double kDefaultHubHeight = 80.0;   // m
constexpr int kDefaultCutInSpeed = 1;        // m/s
constexpr int kDefaultCutOutSpeed = 25;      // m/s
constexpr double kDefaultRoughness = 0.05;   // m
constexpr double kDefaultRotorWidth = 60.0;  // m

// Relative A-weighted spectrum of a typical turbine, dB per octave band; the
// one-third-octave default repeats each octave's value for its three bands.
constexpr std::array<double, kOctaveBandCount> kDefaultOctaveSpectrum = {
    -10.0, -16.6, -11.0, -7.4, -6.1, -5.8, -8.4, -12.0, -24.0};
constexpr std::array<double, kOctaveBandCount> kDefaultThirdOctaveGroups = {
    -14.7, -20.3, -15.7, -12.1, -10.8, -10.5, -13.1, -16.7, -28.7};
constexpr int kBandsPerOctave = 3;

constexpr std::array<double, kOctaveBandCount> kOctaveFrequencies = {31.5, 63,   125,  250, 500,
                                                                     1000, 2000, 4000, 8000};
constexpr std::array<double, kThirdOctaveBandCount> kThirdOctaveFrequencies = {
    25,  31.5, 40,   50,   63,   80,   100,  125,  160,  200,  250,  315,  400,  500,
    630, 800,  1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000};

constexpr char kCountTooLarge[] = "Count %lld exceeds the data left in the stream.";

// Today's date for new entries. Working out the local date takes a time-zone
// conversion; a catalogue being loaded creates thousands of entries within
// the same second, so the date is worked out once per second.
TDateTime Today() {
  // Each thread has its own cached date, so no lock is needed; -1 matches no current clock
  // reading, which makes the first call work the date out.
  thread_local std::time_t second = -1;
  thread_local TDateTime today = 0.0;
  const std::time_t now = std::time(nullptr);
  // Tested for any difference, so a clock set back also renews the date.
  if (now != second) {
    today = Date();
    second = now;
  }
  return today;
}

size_t SizeOf(int SpectrumSize) {
  // A negative size gives an empty spectrum; cast directly it would become a huge unsigned count.
  return static_cast<size_t>(SpectrumSize > 0 ? SpectrumSize : 0);
}

// The band centre frequencies of an entry of SpectrumSize bands, Hz: the
// octave bands for 9, otherwise the one-third-octave bands as far as they go
// and 0 beyond. Made once per size and kept for the program's run, shared by
// every entry of that size.
const std::vector<double>* SharedFrequencies(int SpectrumSize) {
  static std::mutex guard;
  static std::map<int, std::vector<double>> made;
  const std::lock_guard<std::mutex> lock(guard);
  // A map never moves its elements when others are added, so the address returned stays valid
  // after the lock is released. A table is filled once under the lock and only read afterwards.
  auto [at, added] = made.try_emplace(SpectrumSize);
  if (added) {
    std::vector<double>& frequencies = at->second;
    frequencies.assign(SizeOf(SpectrumSize), 0.0);
    const bool octave = SpectrumSize == kOctaveBandCount;
    // A size of 30, for example, gets the 27 one-third-octave frequencies followed by three zeros.
    for (size_t i = 0; i < frequencies.size(); ++i) {
      if (octave)
        frequencies[i] = kOctaveFrequencies[i];
      else if (i < kThirdOctaveFrequencies.size())
        frequencies[i] = kThirdOctaveFrequencies[i];
    }
  }
  return &at->second;
}

}  // namespace

// The spectrum starts as zeros; the default levels and general values come only with Clear.
TTurbineInfo::TTurbineInfo(int SpectrumSize, int NrOfModes)
    : FNrOfModes(NrOfModes),
      FSpectrumSize(SpectrumSize),
      FResultType(mtAWeighted),
      FSpectrum(SizeOf(SpectrumSize), 0.0),
      FFreqSpectrum(SharedFrequencies(SpectrumSize)) {}

TTurbineInfo::~TTurbineInfo() = default;

bool TTurbineInfo::IsOctave() const {
  return FSpectrumSize == kOctaveBandCount;
}

void TTurbineInfo::SetSpectrum(const std::vector<double>& Value) {
  // Keeps the spectrum as long as the frequency table; on a mismatch the old levels stay
  // untouched.
  if (Value.size() != FSpectrum.size())
    throw std::invalid_argument(Format("Spectrum of %zu bands given for an entry of %zu bands.",
                                       Value.size(), FSpectrum.size()));
  FSpectrum = Value;
}

// Returns 9 or 27 values whatever the size asked for, so for an entry of, say, 12 bands
// SetSpectrum would throw on the result. Clear therefore fills the spectrum itself.
std::vector<double> TTurbineInfo::DefaultSpectrum(int SpectrumSize) {
  if (SpectrumSize == kOctaveBandCount)
    return {kDefaultOctaveSpectrum.begin(), kDefaultOctaveSpectrum.end()};
  std::vector<double> result;
  result.reserve(kThirdOctaveBandCount);
  for (double level : kDefaultThirdOctaveGroups)
    for (int i = 0; i < kBandsPerOctave; ++i) result.push_back(level);
  return result;
}

std::vector<double> TTurbineInfo::CentreFrequencies(int SpectrumSize) {
  if (SpectrumSize == kOctaveBandCount)
    return {kOctaveFrequencies.begin(), kOctaveFrequencies.end()};
  return {kThirdOctaveFrequencies.begin(), kThirdOctaveFrequencies.end()};
}

// Leaves the spectrum size, number of modes and result type as they are.
void TTurbineInfo::Clear() {
  FName = FromUtf8(Translate("CatalogueTexts", kTextNewTurbine));
  FManufacturer.clear();
  FWTType.clear();
  FHubHeight = kDefaultHubHeight;
  FCutInSpeed = kDefaultCutInSpeed;
  FCutOutSpeed = kDefaultCutOutSpeed;
  FRoughness = kDefaultRoughness;
  FEntryImage = TPicture();
  FNotes.clear();
  FModified = Today();
  FDirectionCorrection = 0.0;
  FRotorWidth = kDefaultRotorWidth;
  // The tables hold 9 or 27 values; an entry of another size takes the
  // one-third-octave values as far as they go.
  const bool octave = IsOctave();
  // Dividing the band index by 3 finds its octave: band 4 takes group 1, -20.3 dB, and band 26
  // takes group 8, the last. Bands from 27 on get kNoValue.
  for (size_t i = 0; i < FSpectrum.size(); ++i) {
    if (octave)
      FSpectrum[i] = kDefaultOctaveSpectrum[i];
    else if (i < kThirdOctaveFrequencies.size())
      FSpectrum[i] = kDefaultThirdOctaveGroups[i / kBandsPerOctave];
    else
      FSpectrum[i] = kNoValue;
  }
}

// Discards the levels even when the size stays the same, and switches the frequency table along
// with them so that both keep equal length.
void TTurbineInfo::SetSpectrumSize(int Value) {
  FSpectrumSize = Value;
  FSpectrum.assign(SizeOf(Value), 0.0);
  FFreqSpectrum = SharedFrequencies(Value);
}

std::u16string TTurbineInfo::getSpectrumDescription() const {
  return FromUtf8(Translate("CatalogueTexts", IsOctave() ? kTextOctave : kTextThirdOctave));
}

std::u16string TTurbineInfo::getClassType() const {
  return FromUtf8(Translate("CatalogueTexts",
                            Kind() == ekProduct ? kTextProductInformation : kTextMeasurement));
}

// Copies the spectrum but neither its size nor its frequency table, so Target must already have
// the same spectrum size. The prefix is added on every call, so a copy of a copy carries it twice.
void TTurbineInfo::CopyCommonTo(TTurbineInfo& Target) const {
  Target.FName = FromUtf8(Translate("CatalogueTexts", kTextCopyPrefix)) + FName;
  Target.FManufacturer = FManufacturer;
  Target.FWTType = FWTType;
  Target.FHubHeight = FHubHeight;
  Target.FCutInSpeed = FCutInSpeed;
  Target.FCutOutSpeed = FCutOutSpeed;
  Target.FRoughness = FRoughness;
  Target.FModified = FModified;
  Target.FRotorWidth = FRotorWidth;
  Target.FResultType = FResultType;
  Target.FNrOfModes = FNrOfModes;
  Target.FSpectrum = FSpectrum;
  Target.FEntryImage = FEntryImage;
  Target.FNotes = FNotes;
  Target.FDirectionCorrection = 0.0;
}

void TTurbineInfo::SetLoadResult(TLoadStatus Status, std::string Error) {
  FLoadStatus = Status;
  FLoadError = std::move(Error);
}

bool TTurbineInfo::FinishLoad(TBinaryStreamer& FS) {
  // Only an ok status is changed, so a refusal or an earlier, more precise damage message
  // survives. No message is set here.
  if (FLoadStatus == lsOk && FS.ErrorEncountered()) FLoadStatus = lsDamaged;
  return FLoadStatus == lsOk;
}

bool TTurbineInfo::CountFits(TStream& AStream, int64_t Count, int64_t BytesEach) {
  // Zero and negative counts pass, so a caller must treat them as nothing to read, as the loop in
  // LoadNotes does.
  if (Count <= 0) return true;
  const int64_t left = AStream.Size() - AStream.Position();
  // Dividing the bytes left avoids the overflow that Count * BytesEach could cause: with 10 bytes
  // left and 4 each, 2 items fit and 3 are refused. BytesEach must be above zero.
  if (left >= 0 && Count <= left / BytesEach) return true;
  SetLoadResult(lsDamaged, Format(kCountTooLarge, static_cast<long long>(Count)));
  return false;
}

// Bytes must be non-negative and should have passed CountFits first, since the block is asked for
// its memory before anything is read.
bool TTurbineInfo::LoadBlock(TBinaryStreamer& FS, TValueBlock& Block, int64_t Bytes) {
  const auto size = static_cast<size_t>(Bytes);
  FS.StreamBytes(Block.Receive(size), size);
  if (!FS.ErrorEncountered()) return true;
  SetLoadResult(lsDamaged, FS.ErrorMessage());
  return false;
}

// Reads past the streamer, directly from the stream, so the codec's error has to be recorded here
// for FinishLoad to see it.
bool TTurbineInfo::LoadPicture(TStream& AStream) {
  std::string error;
  if (TBmpCodec::ReadBitmap(AStream, FEntryImage, error)) return true;
  SetLoadResult(lsDamaged, error);
  return false;
}

// Counts the three strings, the notes with their 4-byte count, and the picture; the fixed-size
// fields are left to the caller. "AB" takes 4 + 2 = 6 bytes in single-byte form and 8 + 4 = 12
// otherwise; an empty string takes 4 in both.
int64_t TTurbineInfo::CommonVariableSize(bool AnsiStrings) const {
  constexpr int64_t kIntegerBytes = 4;
  auto stringSize = [AnsiStrings](const std::u16string& Text) -> int64_t {
    const auto n = static_cast<int64_t>(Text.size());
    if (AnsiStrings) return kIntegerBytes + n;
    return n == 0 ? kIntegerBytes : 2 * kIntegerBytes + 2 * n;
  };
  int64_t size =
      stringSize(FName) + stringSize(FManufacturer) + stringSize(FWTType) + kIntegerBytes;
  for (const auto& line : FNotes) size += stringSize(line);
  if (!FEntryImage.Empty()) size += TBmpCodec::EncodedSize(FEntryImage);
  return size;
}

void TTurbineInfo::SavePicture(TStream& AStream) const {
  TBmpCodec::WriteBitmap(AStream, FEntryImage);
}

bool TTurbineInfo::LoadNotes(TBinaryStreamer& FS, TStream& AStream) {
  // Every string takes at least its 4-byte length.
  constexpr int64_t kMinStringBytes = 4;
  const int32_t count = FS.StreamInteger();
  // The error is tested first because a count from a failed read means nothing. With 100 bytes
  // left, more than 25 lines are refused before the loop starts.
  if (FS.ErrorEncountered() || !CountFits(AStream, count, kMinStringBytes)) return false;
  for (int32_t i = 0; i < count; ++i) {
    std::u16string line = FS.StreamString();
    if (FS.ErrorEncountered()) return false;
    // Lines are appended to the notes already there, and those read before a fault remain.
    FNotes.push_back(std::move(line));
  }
  return true;
}

// Any change of order or type here must be mirrored in LoadGeneralFields, and it alters the file
// format.
void TTurbineInfo::SaveGeneralFields(TBinaryStreamer& FS) const {
  FS.SetStreamString(Name());
  FS.SetStreamString(Manufacturer());
  FS.SetStreamString(WTTYpe());
  FS.SetStreamDouble(HubHeight());
  FS.SetStreamDouble(RotorWidth());
  FS.SetStreamInteger(CutInSpeed());
  FS.SetStreamInteger(CutOutSpeed());
  FS.SetStreamDouble(Roughness());
  FS.SetStreamInteger(NrOfModes());
  FS.SetStreamInteger(ResultType());
}

// Nothing is checked between the reads, so after a fault the fields hold unusable values until the
// caller tests the streamer.
void TTurbineInfo::LoadGeneralFields(TBinaryStreamer& FS) {
  SetName(FS.StreamString());
  SetManufacturer(FS.StreamString());
  SetWTTYpe(FS.StreamString());
  SetHubHeight(FS.StreamDouble());
  SetRotorWidth(FS.StreamDouble());
  SetCutInSpeed(FS.StreamInteger());
  SetCutOutSpeed(FS.StreamInteger());
  SetRoughness(FS.StreamDouble());
  StoreNrOfModes(FS.StreamInteger());
  // The enum's fixed 32-bit type lets a value other than 0 or 1 pass through and be saved again
  // unchanged.
  SetResultType(static_cast<TResultType>(FS.StreamInteger()));
}
