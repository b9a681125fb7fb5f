#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// An ordered list of values held side by side in one array: the modes of a
// product entry, the LAeq samples of a measurement entry. Indexes are
// 0-based and must be valid where one is taken; a reference to an element
// stays valid until the list changes in length.
template <class T>
class TValueList {
 public:
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  int Count() const { return static_cast<int>(FItems.size()); }
  bool IsEmpty() const { return FItems.empty(); }

  T& operator[](int Index) { return FItems[static_cast<size_t>(Index)]; }
  const T& operator[](int Index) const { return FItems[static_cast<size_t>(Index)]; }

  // Appends a copy of Item.
  void Add(T Item) { FItems.push_back(std::move(Item)); }
  void Clear() { FItems.clear(); }
  // Room for Capacity elements without growing.
  void Reserve(int Capacity) {
    if (Capacity > 0) FItems.reserve(static_cast<size_t>(Capacity));
  }
  // Drops elements at the end while the list is longer than NewCount, then
  // appends new elements (T's defaults) up to NewCount. Elements that stay
  // keep their values; NewCount <= 0 empties the list.
  void Resize(int NewCount) { FItems.resize(static_cast<size_t>(NewCount > 0 ? NewCount : 0)); }

  iterator begin() { return FItems.begin(); }
  iterator end() { return FItems.end(); }
  const_iterator begin() const { return FItems.begin(); }
  const_iterator end() const { return FItems.end(); }

 private:
  std::vector<T> FItems;
};
