#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "catalogue/model/model_constants.h"

// An allocator whose elements made without a value stay unset, so that room
// for records about to be read from a file is not first filled with zeros.
template <class T>
struct TUnsetAllocator : std::allocator<T> {
  TUnsetAllocator() = default;
  template <class U>
  TUnsetAllocator(const TUnsetAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)
  template <class U>
  void construct(U* At) noexcept {
    ::new (static_cast<void*>(At)) U;
  }
  template <class U, class... TArgs>
  void construct(U* At, TArgs&&... Args) {
    ::new (static_cast<void*>(At)) U(std::forward<TArgs>(Args)...);
  }
};

// The points of one list of a measurement entry as records of Doubles, one
// after the other in the catalogue file's own layout: V10, Lw, then per band
// TValuesPerBand values (the record's size is fixed by the entry's spectrum
// size). The file's bytes of a list are these records as they are in memory
// (the host is little-endian, value_block.h), so the load and the save of
// points are copies. Points are reached through views (TRef, TConstRef)
// that stay valid until the list changes in length, and leave or enter the
// list as values (TValue) that own their arrays. Indexes are 0-based and
// must be valid where one is taken.
template <class TRef, class TConstRef, class TValue, size_t TValuesPerBand>
class TPointRecords {
 public:
  template <class TView, class TDouble>
  class TIterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = TView;
    using difference_type = std::ptrdiff_t;
    using reference = TView;

    TIterator() = default;
    TIterator(TDouble* At, size_t Bands) : FAt(At), FBands(Bands) {}
    TView operator*() const { return TView(FAt, FBands); }
    TIterator& operator++() {
      FAt += RecordDoubles(FBands);
      return *this;
    }
    TIterator operator++(int) {
      TIterator before = *this;
      ++*this;
      return before;
    }
    friend difference_type operator-(const TIterator& A, const TIterator& B) {
      return (A.FAt - B.FAt) / static_cast<difference_type>(RecordDoubles(A.FBands));
    }
    friend bool operator==(const TIterator& A, const TIterator& B) { return A.FAt == B.FAt; }

   private:
    TDouble* FAt = nullptr;
    size_t FBands = 0;
  };
  using iterator = TIterator<TRef, double>;
  using const_iterator = TIterator<TConstRef, const double>;

  // An empty list of points with Bands bands each.
  explicit TPointRecords(int Bands) : FBands(static_cast<size_t>(Bands > 0 ? Bands : 0)) {}

  // Doubles of one record of a point with Bands bands.
  static constexpr size_t RecordDoubles(size_t Bands) { return 2 + TValuesPerBand * Bands; }
  size_t RecordDoubles() const { return RecordDoubles(FBands); }
  int Bands() const { return static_cast<int>(FBands); }

  int Count() const { return static_cast<int>(FValues.size() / RecordDoubles()); }
  bool IsEmpty() const { return FValues.empty(); }

  TRef operator[](int Index) { return TRef(At(Index), FBands); }
  TConstRef operator[](int Index) const { return TConstRef(At(Index), FBands); }

  // Appends a point with every value kNoValue and returns it.
  TRef Add() {
    FValues.resize(FValues.size() + RecordDoubles(), kNoValue);
    return (*this)[Count() - 1];
  }
  // Appends a point with the values of Point (see TValue::StoreInto).
  void Add(const TValue& Point) { Point.StoreInto(Add()); }
  // Inserts a point with the values of Point before Index (Index = Count
  // appends).
  void Insert(int Index, const TValue& Point) {
    FValues.insert(FValues.begin() + static_cast<std::ptrdiff_t>(Offset(Index)), RecordDoubles(),
                   kNoValue);
    Point.StoreInto((*this)[Index]);
  }
  // Removes the point at Index.
  void Delete(int Index) {
    const auto first = FValues.begin() + static_cast<std::ptrdiff_t>(Offset(Index));
    FValues.erase(first, first + static_cast<std::ptrdiff_t>(RecordDoubles()));
  }
  // Removes the point at Index and hands its values to the caller.
  TValue Extract(int Index) {
    TValue point((*this)[Index]);
    Delete(Index);
    return point;
  }
  void Clear() { FValues.clear(); }
  // Room for Capacity points without growing.
  void Reserve(int Capacity) {
    if (Capacity > 0) FValues.reserve(static_cast<size_t>(Capacity) * RecordDoubles());
  }
  // Drops points at the end until Count <= NewCount (NewCount <= 0 empties).
  void Truncate(int NewCount) {
    if (NewCount < 0) NewCount = 0;
    if (NewCount < Count()) FValues.resize(Offset(NewCount));
  }

  // The records of every point, Count() * RecordDoubles() values.
  std::span<const double> Records() const { return FValues; }
  // Appends Points records whose values are not set yet and returns them,
  // for the caller to fill (a load reads them from the file).
  std::span<double> AppendRecords(int Points) {
    const size_t first = FValues.size();
    FValues.resize(first + static_cast<size_t>(Points) * RecordDoubles());
    return std::span<double>(FValues).subspan(first);
  }

  iterator begin() { return {FValues.data(), FBands}; }
  iterator end() { return {FValues.data() + FValues.size(), FBands}; }
  const_iterator begin() const { return {FValues.data(), FBands}; }
  const_iterator end() const { return {FValues.data() + FValues.size(), FBands}; }

 private:
  size_t Offset(int Index) const { return static_cast<size_t>(Index) * RecordDoubles(); }
  double* At(int Index) { return FValues.data() + Offset(Index); }
  const double* At(int Index) const { return FValues.data() + Offset(Index); }

  size_t FBands;
  std::vector<double, TUnsetAllocator<double>> FValues;
};
