/*
 * Saves, loads, measures and copies a catalogue entry whose mode table sits as one bulk array
 * among single fields. SaveToStream and LoadRecord walk the fields in the same order and
 * RecordSize adds up the same layout, so a change to one needs the others. Both directions pass
 * the modes through the thread's shared scratch block, which holds one entry's data at a time.
 */
#include "catalogue/model/turbine_product_information.h"

#include <algorithm>

#include "catalogue/model/model_constants.h"
#include "catalogue/model/value_block.h"

TTurbineProductInformation::TTurbineProductInformation(int SpectrumSize, int NrOfModes)
    : TTurbineInfo(SpectrumSize, NrOfModes) {
  FModeInformationList.Resize(NrOfModes);
  TTurbineProductInformation::Clear();
}

void TTurbineProductInformation::SetNrOfModes(int Value) {
  StoreNrOfModes(Value);
  FModeInformationList.Resize(Value);
}

void TTurbineProductInformation::SaveToStream(TBinaryStreamer& FS, TStream& AStream) const {
  // LoadRecord starts behind this tag, so its caller must have consumed it.
  FS.SetStreamInteger(IsOctave() ? kTagOctave : kTagThirdOctave);
  SaveGeneralFields(FS);
  for (double level : Spectrum()) FS.SetStreamDouble(level);
  const bool withPicture = !EntryImage().Empty();
  FS.SetStreamBoolean(withPicture);
  FS.SetStreamDateTime(Modified());
  FS.WriteStrings(Notes());
  // The list's own count is written because it sizes the rows that follow and can differ from
  // NrOfModes.
  FS.SetStreamInteger(FModeInformationList.Count());
  TValueBlock& block = TValueBlock::Scratch();
  block.Reserve(static_cast<size_t>(FModeInformationList.Count()) * kModeRecordBytes);
  for (const auto& mode : FModeInformationList) {
    uint8_t* out = block.Append(kModeRecordBytes);
    // Store picks its overload by value type, giving 8 + 4 + 8 = 20 bytes per speed and 500 per
    // mode.
    for (size_t v = 0; v < kWindSpeedCount; ++v) {
      TValueBlock::Store(out, mode.Lw().Values()[v]);
      TValueBlock::Store(out, mode.Power().Values()[v]);
      TValueBlock::Store(out, mode.LwHubHeight().Values()[v]);
    }
  }
  block.WriteTo(AStream);
  FS.SetStreamInteger(FInputType);
  if (withPicture) SavePicture(AStream);
}

// With 8 bands and 2 modes the fixed part is 61 + 64 + 1000 = 1125 bytes.
int64_t TTurbineProductInformation::RecordSize(bool AnsiStrings) const {
  // Tag, HubHeight, RotorWidth, CutIn, CutOut, Roughness, NrOfModes,
  // ResultType, the spectrum, picture flag, Modified, mode count, the modes,
  // InputType; then the strings, notes and picture.
  const int64_t fixed = 4 + 8 + 8 + 4 + 4 + 8 + 4 + 4 + 8 * int64_t{SpectrumSize()} + 1 + 8 + 4 +
                        int64_t{kModeRecordBytes} * FModeInformationList.Count() + 4;
  return fixed + CommonVariableSize(AnsiStrings);
}

bool TTurbineProductInformation::LoadFromStream(TBinaryStreamer& FS, TStream& AStream) {
  return LoadRecord(FS, AStream, true);
}

bool TTurbineProductInformation::LoadRecord(TBinaryStreamer& FS, TStream& AStream,
                                            bool WithInputType) {
  SetLoadResult(lsOk);
  LoadGeneralFields(FS);
  FS.StreamDoubles(Spectrum());
  const bool withPicture = FS.StreamBoolean();
  SetModified(FS.StreamDateTime());
  if (FS.ErrorEncountered() || !LoadNotes(FS, AStream)) return FinishLoad(FS);

  const int32_t modes = FS.StreamInteger();
  // The count comes from the file, so it is checked against the stream before it sizes any memory.
  if (FS.ErrorEncountered() || !CountFits(AStream, modes, kModeRecordBytes)) return FinishLoad(FS);
  TValueBlock& block = TValueBlock::Scratch();
  if (modes > 0 && !LoadBlock(FS, block, int64_t{modes} * kModeRecordBytes)) return FinishLoad(FS);
  // Resized only after the block has arrived, so a failed read leaves the earlier modes in place;
  // a count of 0 empties the list.
  FModeInformationList.Resize(modes);
  for (auto& mode : FModeInformationList) {
    const uint8_t* in = block.Take(kModeRecordBytes);
    for (size_t v = 0; v < kWindSpeedCount; ++v) {
      mode.Lw().Values()[v] = TValueBlock::LoadDouble(in);
      mode.Power().Values()[v] = TValueBlock::LoadInteger(in);
      mode.LwHubHeight().Values()[v] = TValueBlock::LoadDouble(in);
    }
  }
  if (WithInputType) FInputType = FS.StreamInteger();
  // The picture comes last and is tried only when the fields before it were read without error.
  if (FS.ErrorEncountered()) return FinishLoad(FS);
  if (withPicture) LoadPicture(AStream);
  return FinishLoad(FS);
}

void TTurbineProductInformation::getMinMaxResults(double& Min, double& Max) const {
  bool found = false;
  Min = kNoValue;
  Max = kNoValue;
  for (const auto& mode : FModeInformationList) {
    for (double level : mode.Lw().Values()) {
      // Negated so that NaN is skipped too: -1, 98, NaN and 104.5 give 98 and 104.5.
      if (!(level >= 0.0)) continue;
      if (!found || level < Min) Min = level;
      if (!found || level > Max) Max = level;
      found = true;
    }
  }
}

std::unique_ptr<TTurbineProductInformation> TTurbineProductInformation::Clone() const {
  // Created without modes: the copy gets exactly the source's modes, also
  // when a damaged file left the stored mode count different from the list.
  auto copy = std::make_unique<TTurbineProductInformation>(SpectrumSize(), 0);
  CopyCommonTo(*copy);
  // The input type says at which height the copied speeds are: without it
  // the copy's results would differ from the original's.
  copy->FInputType = FInputType;
  for (const auto& mode : FModeInformationList)
    copy->FModeInformationList.Add(mode);
  return copy;
}
