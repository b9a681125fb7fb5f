#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <type_traits>
#include <vector>

// A view of Count values that lie Stride elements apart in an array the view
// does not own (the band levels of a point inside its list's records). T is
// double for a view that writes, const double for one that only reads; a
// writing view converts to a reading one. The view stays valid while its
// array is neither grown nor freed.
template <class T>
class TStridedSpan {
 public:
  using value_type = std::remove_const_t<T>;

  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::remove_const_t<T>;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    iterator() = default;
    iterator(T* At, std::ptrdiff_t Stride) : FAt(At), FStride(Stride) {}
    T& operator*() const { return *FAt; }
    T& operator[](difference_type N) const { return FAt[N * FStride]; }
    iterator& operator++() { FAt += FStride; return *this; }
    iterator operator++(int) { iterator before = *this; ++*this; return before; }
    iterator& operator--() { FAt -= FStride; return *this; }
    iterator operator--(int) { iterator before = *this; --*this; return before; }
    iterator& operator+=(difference_type N) { FAt += N * FStride; return *this; }
    iterator& operator-=(difference_type N) { FAt -= N * FStride; return *this; }
    friend iterator operator+(iterator I, difference_type N) { return I += N; }
    friend iterator operator+(difference_type N, iterator I) { return I += N; }
    friend iterator operator-(iterator I, difference_type N) { return I -= N; }
    friend difference_type operator-(const iterator& A, const iterator& B) {
      return (A.FAt - B.FAt) / A.FStride;
    }
    friend bool operator==(const iterator& A, const iterator& B) { return A.FAt == B.FAt; }
    friend auto operator<=>(const iterator& A, const iterator& B) { return A.FAt <=> B.FAt; }

   private:
    T* FAt = nullptr;
    std::ptrdiff_t FStride = 1;
  };

  TStridedSpan() = default;
  TStridedSpan(T* First, size_t Count, size_t Stride)
      : FFirst(First), FCount(Count), FStride(Stride) {}
  // A reading view of a writing one.
  template <class U>
    requires(std::is_same_v<const U, T> && !std::is_same_v<U, T>)
  TStridedSpan(const TStridedSpan<U>& Other)  // NOLINT(google-explicit-constructor)
      : TStridedSpan(Other.data(), Other.size(), Other.stride()) {}

  size_t size() const { return FCount; }
  // The first value and the distance between values, in elements.
  T* data() const { return FFirst; }
  size_t stride() const { return FStride; }
  bool empty() const { return FCount == 0; }
  T& operator[](size_t Index) const { return FFirst[Index * FStride]; }
  iterator begin() const { return {FFirst, static_cast<std::ptrdiff_t>(FStride)}; }
  iterator end() const {
    return {FFirst + FCount * FStride, static_cast<std::ptrdiff_t>(FStride)};
  }

  // The values as an array of their own.
  std::vector<value_type> ToVector() const { return {begin(), end()}; }
  // Copies the values into Into (at least size() elements) and returns the
  // first size() of them, for code that needs them side by side.
  std::span<const value_type> CopyTo(std::span<value_type> Into) const {
    for (size_t i = 0; i < FCount; ++i) Into[i] = (*this)[i];
    return Into.first(FCount);
  }
  // Writes Values into the view, as many as both hold; the rest of the view
  // gets Missing.
  void Assign(std::span<const value_type> Values, value_type Missing) const
    requires(!std::is_const_v<T>)
  {
    for (size_t i = 0; i < FCount; ++i) (*this)[i] = i < Values.size() ? Values[i] : Missing;
  }
  void Fill(value_type Value) const
    requires(!std::is_const_v<T>)
  {
    for (size_t i = 0; i < FCount; ++i) (*this)[i] = Value;
  }

 private:
  T* FFirst = nullptr;
  size_t FCount = 0;
  size_t FStride = 1;
};

// Whether two views hold the same values in the same order.
template <class A, class B>
bool operator==(const TStridedSpan<A>& Left, const TStridedSpan<B>& Right) {
  if (Left.size() != Right.size()) return false;
  for (size_t i = 0; i < Left.size(); ++i)
    if (!(Left[i] == Right[i])) return false;
  return true;
}
