#pragma once

#include <memory>
#include <vector>

#include "catalogue/model/background_list.h"
#include "catalogue/model/delta_l_list.h"
#include "catalogue/model/fit_table.h"
#include "catalogue/model/measurement_list.h"
#include "catalogue/model/turbine_info.h"
#include "catalogue/model/wind_speeds.h"

// A catalogue entry with a field measurement: measured points, background
// points, LAeq samples, weather and corrections, and the results of the
// evaluation (fitted coefficients, sound power per hub-height wind speed).
// Always one operating mode.
//
// Record (1.4 layout, S = SpectrumSize): Integer tag 2 (octave) / 3 (one-third
// octave), Name, Manufacturer, WTTYpe, HubHeight, RotorWidth, CutInSpeed,
// CutOutSpeed, Roughness, NrOfModes, ResultType, VMax,
// BackgroundCorrectionType, Spectrum (S Doubles), Boolean picture present,
// Modified, Notes, NrOfPoints, Temp, Pressure, Lw (25 Doubles), point count P
// and P x (V10, Lw, S x (LwSpectrum, CorrectedLw)), background count Q and
// Q x (V10, Lw, S x LwSpectrum), sample count D and D x (Distance, LAeq,
// BGLAeq), DirectionCorrection, then the picture bitmap when present.
class TTurbineMeasurementInformation : public TTurbineInfo {
 public:
  static constexpr int32_t kTagOctave = 2;
  static constexpr int32_t kTagThirdOctave = 3;
  // Coefficients (constant term first) of the cubic fit of a corrected band
  // level against hub-height wind speed, and of the quadratic background fit.
  static constexpr int kFitCoefficients = 4;
  static constexpr int kBackgroundFitCoefficients = 3;
  // BackgroundCorrectionType values.
  static constexpr int kNoBackgroundCorrection = 0;
  static constexpr int kBackgroundCorrection3dB = 1;
  static constexpr int kBackgroundCorrection6dB = 2;
  // Air temperature and pressure of a new entry, K and kPa.
  static constexpr double kDefaultTemperature = 288.0;
  static constexpr double kDefaultPressure = 101.3;

  // NrOfPoints 1, Temp 288 K, Pressure 101.3 kPa, VMax 0, correction type 1,
  // the defaults with every Spectrum value kNoValue, SpectrumSize + 1 fit
  // rows of each kind (zeros), empty point lists, one new LAeq sample,
  // results Lw all 0.
  explicit TTurbineMeasurementInformation(int SpectrumSize);

  TEntryKind Kind() const override { return ekMeasurement; }
  // A measurement entry has one mode; the call is ignored.
  void SetNrOfModes(int Value) override;

  // Number of LAeq samples chosen on the DeltaL page.
  int NrOfPoints() const { return FNrOfPoints; }
  void SetNrOfPoints(int Value) { FNrOfPoints = Value; }
  // Air temperature, K.
  double Temp() const { return FT; }
  void SetTemp(double Value) { FT = Value; }
  // Air pressure, kPa.
  double Pressure() const { return FP; }
  void SetPressure(double Value) { FP = Value; }
  // Stored and copied only; the calculations use GetVMax.
  int VMax() const { return FVMax; }
  void SetVMax(int Value) { FVMax = Value; }
  // 0 none, 1 with the 3 dB criterion, 2 with the 6 dB criterion.
  int BackgroundCorrectionType() const { return FBackgroundCorrectionType; }
  void SetBackgroundCorrectionType(int Value) { FBackgroundCorrectionType = Value; }

  TMeasurementList& MeasurementList() { return FMeasurementList; }
  const TMeasurementList& MeasurementList() const { return FMeasurementList; }
  TBackgroundList& BackgroundList() { return FBackgroundList; }
  const TBackgroundList& BackgroundList() const { return FBackgroundList; }
  TDeltaLList& DeltaLList() { return FDeltaLList; }
  const TDeltaLList& DeltaLList() const { return FDeltaLList; }

  // Row b < SpectrumSize: the kFitCoefficients coefficients of band b; last
  // row: those of the total level. Written by the evaluation.
  TFitTable& ResVector() { return FResVector; }
  const TFitTable& ResVector() const { return FResVector; }
  // The same for the background fit, kBackgroundFitCoefficients each.
  TFitTable& BGResVector() { return FBGResVector; }
  const TFitTable& BGResVector() const { return FBGResVector; }
  // Result: A-weighted sound power per hub-height wind speed, dB; kNoValue
  // outside cut-in and cut-out; 0 until computed.
  TWindSpeeds& Lw() { return FLw; }
  const TWindSpeeds& Lw() const { return FLw; }

  // Measured points with V10 > 0.
  int NrOfValidMeasurement() const;
  // Background points with V10 > 0.
  int NrOfValidBackgroundMeasurements() const;
  // Measured points whose CorrectedLw at band Octave (0-based) is above
  // kNoValue; 0 for a band outside the spectrum.
  int NrOfValidMeasurementPerOctave(int Octave) const;
  // Over every measured point (also those with V10 <= 0), the hub-height
  // wind speed V10 * log10(HubHeight / Roughness) / log10(10 / Roughness),
  // m/s: GetVMax is the largest of these and 0 rounded up, GetVMin the
  // smallest of these and 50 rounded down. Speeds that are not finite (a
  // roughness of 0 or less) are left out.
  int GetVMax() const;
  int GetVMin() const;

  void SaveToStream(TBinaryStreamer& FS, TStream& AStream) const override;
  bool LoadFromStream(TBinaryStreamer& FS, TStream& AStream) override;
  int64_t RecordSize(bool AnsiStrings) const override;
  // The smallest and largest result Lw above 0; both kNoValue when none is.
  void getMinMaxResults(double& Min, double& Max) const override;

  // A new measurement entry of the same spectrum size with the general data
  // (name "复制" + name, no direction correction), VMax, NrOfPoints, Temp,
  // Pressure, BackgroundCorrectionType, every point, background point and
  // LAeq sample copied, so that its evaluation gives the original's results.
  // Not copied: the results Lw, ResVector and BGResVector (computed again by
  // the evaluation).
  std::unique_ptr<TTurbineMeasurementInformation> Clone() const;
  std::unique_ptr<TTurbineInfo> CloneEntry() const override { return Clone(); }

  // The hub-height wind speed of a speed at 10 m height, m/s; NaN where the
  // wind profile is undefined (no hub height, roughness not within 0..10 m).
  double HubHeightSpeed(double V10) const;

 protected:
  // Reads the record behind the tag; the 1.2 layout lacks
  // BackgroundCorrectionType.
  bool LoadRecord(TBinaryStreamer& FS, TStream& AStream, bool WithBackgroundCorrectionType);

 private:
  // Reads a point count and that many records into List (appending); false
  // (damaged, List as it was) when the count or the records do not fit.
  template <class TList>
  bool LoadRecords(TBinaryStreamer& FS, TStream& AStream, TList& List);

  int FNrOfPoints;
  double FT;
  double FP;
  int FVMax;
  int FBackgroundCorrectionType;
  TMeasurementList FMeasurementList;
  TBackgroundList FBackgroundList;
  TDeltaLList FDeltaLList;
  TFitTable FResVector;
  TFitTable FBGResVector;
  TWindSpeeds FLw;
};
