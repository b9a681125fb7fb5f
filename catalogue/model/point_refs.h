#pragma once

#include <cstddef>
#include <type_traits>

#include "catalogue/model/strided_span.h"

// Views of one point of a measurement entry inside its list's records (see
// TPointRecords): a record is the point's V10 and Lw, then its band values.
// A view does not own the point; it stays valid while the list is not
// changed in length. T is double for a view that edits the point, const
// double for one that reads it; an editing view converts to a reading one.

// A background point, and the part every measured point shares with it: the
// wind speed, the overall level and the band levels (BandStride apart).
template <class T>
class TBasicPointRef {
 public:
  // Places of the values in a record.
  static constexpr size_t kV10 = 0;
  static constexpr size_t kLw = 1;
  static constexpr size_t kFirstBand = 2;

  TBasicPointRef(T* Record, size_t Bands, size_t BandStride = 1)
      : FRecord(Record), FBands(Bands), FBandStride(BandStride) {}
  template <class U>
    requires(std::is_same_v<const U, T> && !std::is_same_v<U, T>)
  TBasicPointRef(const TBasicPointRef<U>& Other)  // NOLINT(google-explicit-constructor)
      : TBasicPointRef(Other.Record(), Other.Bands(), Other.BandStride()) {}

  // Wind speed at 10 m height, m/s; a point counts when it is above 0.
  double V10() const { return FRecord[kV10]; }
  void SetV10(double Value) const
    requires(!std::is_const_v<T>)
  {
    FRecord[kV10] = Value;
  }
  // Overall level of the point, dB.
  double Lw() const { return FRecord[kLw]; }
  void SetLw(double Value) const
    requires(!std::is_const_v<T>)
  {
    FRecord[kLw] = Value;
  }
  // Band levels, dB, one per band of the entry's spectrum (0-based band order).
  TStridedSpan<T> LwSpectrum() const { return {FRecord + kFirstBand, FBands, FBandStride}; }

  T* Record() const { return FRecord; }
  size_t Bands() const { return FBands; }
  size_t BandStride() const { return FBandStride; }

 private:
  T* FRecord;
  size_t FBands;
  size_t FBandStride;
};

// A measured point: its band levels and, beside each, the level after
// background correction (the record holds them in pairs).
template <class T>
class TBasicMeasurementRef : public TBasicPointRef<T> {
 public:
  static constexpr size_t kValuesPerBand = 2;

  TBasicMeasurementRef(T* Record, size_t Bands)
      : TBasicPointRef<T>(Record, Bands, kValuesPerBand) {}
  template <class U>
    requires(std::is_same_v<const U, T> && !std::is_same_v<U, T>)
  TBasicMeasurementRef(const TBasicMeasurementRef<U>& Other)  // NOLINT(google-explicit-constructor)
      : TBasicMeasurementRef(Other.Record(), Other.Bands()) {}

  // Band levels after background correction, dB (written by the evaluation).
  TStridedSpan<T> CorrectedLw() const {
    return {this->Record() + TBasicPointRef<T>::kFirstBand + 1, this->Bands(), kValuesPerBand};
  }
};

using TPointRef = TBasicPointRef<double>;
using TConstPointRef = TBasicPointRef<const double>;
using TMeasurementRef = TBasicMeasurementRef<double>;
using TConstMeasurementRef = TBasicMeasurementRef<const double>;
