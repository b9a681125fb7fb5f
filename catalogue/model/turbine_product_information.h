#pragma once

#include <memory>

#include "catalogue/model/mode_information_list.h"
#include "catalogue/model/turbine_info.h"

// A catalogue entry with manufacturer data: per operating mode the sound
// power and the electrical power per wind speed, entered against the speed
// at 10 m height (InputType 0) or at hub height (InputType 1).
//
// Record (1.4 layout): Integer tag 0 (octave) / 1 (one-third octave), Name,
// Manufacturer, WTTYpe, HubHeight, RotorWidth, CutInSpeed, CutOutSpeed,
// Roughness, NrOfModes, ResultType, Spectrum (SpectrumSize Doubles), Boolean
// picture present, Modified, Notes, mode count M, M x 25 x (Lw Double, Power
// Integer, LwHubHeight Double), InputType, then the picture bitmap when
// present.
// The wind speeds the levels of a product entry were entered against
// (stored as an Integer).
enum TInputType {
  itAt10m = 0,        // the wind speed at 10 m height
  itAtHubHeight = 1,  // the wind speed at hub height
};

class TTurbineProductInformation : public TTurbineInfo {
 public:
  // Kind tags of the record.
  static constexpr int32_t kTagOctave = 0;
  static constexpr int32_t kTagThirdOctave = 1;
  // Bytes of one mode in the record: 25 x (8 + 4 + 8).
  static constexpr int kModeRecordBytes = 25 * 20;

  // NrOfModes new modes (all values unset), InputType 0, the defaults.
  TTurbineProductInformation(int SpectrumSize, int NrOfModes);

  TEntryKind Kind() const override { return ekProduct; }

  // NrOfModes := Value and the mode list resized to it (surplus modes at the
  // end dropped, new ones unset).
  void SetNrOfModes(int Value) override;

  TModeInformationList& ModeInformationList() { return FModeInformationList; }
  const TModeInformationList& ModeInformationList() const { return FModeInformationList; }
  // 0: Lw and Power are given per wind speed at 10 m; 1: at hub height.
  int InputType() const { return FInputType; }
  void SetInputType(int Value) { FInputType = Value; }

  void SaveToStream(TBinaryStreamer& FS, TStream& AStream) const override;
  bool LoadFromStream(TBinaryStreamer& FS, TStream& AStream) override;
  int64_t RecordSize(bool AnsiStrings) const override;
  // Over every mode and wind speed, the smallest and largest entered Lw that
  // is 0 or above; both kNoValue when none is.
  void getMinMaxResults(double& Min, double& Max) const override;

  // A new product entry of the same spectrum size with a copy of the general
  // data (name "复制" + name, no direction correction), of every mode and of
  // the InputType, so that the copy's results are the original's.
  std::unique_ptr<TTurbineProductInformation> Clone() const;
  std::unique_ptr<TTurbineInfo> CloneEntry() const override { return Clone(); }

 protected:
  // Reads the record behind the tag; the 1.2 layout lacks InputType.
  bool LoadRecord(TBinaryStreamer& FS, TStream& AStream, bool WithInputType);

 private:
  TModeInformationList FModeInformationList;
  int FInputType = 0;
};
