#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// An ordered list that owns its elements: removing an element (Delete,
// Remove, Clear, shrinking) frees it. The catalogue's list of entries (each
// of its own kind, so held by pointer); the lists inside an entry hold
// values (TValueList, TPointRecords). Indexes are 0-based and must be valid
// where an index is taken.
template <class T>
class TOwningList {
 public:
  using value_type = std::unique_ptr<T>;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  TOwningList() = default;
  TOwningList(const TOwningList&) = delete;
  TOwningList& operator=(const TOwningList&) = delete;
  TOwningList(TOwningList&&) noexcept = default;
  TOwningList& operator=(TOwningList&&) noexcept = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  bool IsEmpty() const { return FItems.empty(); }

  // The element at Index (not null once added).
  T* Items(int Index) const { return FItems[static_cast<size_t>(Index)].get(); }
  T& operator[](int Index) const { return *FItems[static_cast<size_t>(Index)]; }

  // Appends and takes ownership; returns the new element's index.
  int Add(std::unique_ptr<T> Item) {
    FItems.push_back(std::move(Item));
    return Count() - 1;
  }
  // Inserts before Index (Index = Count appends).
  void Insert(int Index, std::unique_ptr<T> Item) {
    FItems.insert(FItems.begin() + Index, std::move(Item));
  }
  // Removes and frees the element at Index.
  void Delete(int Index) { FItems.erase(FItems.begin() + Index); }
  // Removes the element at Index and hands it to the caller.
  std::unique_ptr<T> Extract(int Index) {
    std::unique_ptr<T> item = std::move(FItems[static_cast<size_t>(Index)]);
    FItems.erase(FItems.begin() + Index);
    return item;
  }
  // Index of Item, or -1.
  int IndexOf(const T* Item) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i].get() == Item) return static_cast<int>(i);
    return -1;
  }
  // Frees Item when it is in the list; returns its former index or -1.
  int Remove(const T* Item) {
    const int index = IndexOf(Item);
    if (index >= 0) Delete(index);
    return index;
  }
  void Clear() { FItems.clear(); }
  // Room for Capacity elements without growing.
  void Reserve(int Capacity) {
    if (Capacity > 0) FItems.reserve(static_cast<size_t>(Capacity));
  }
  // Drops elements at the end until Count <= NewCount (NewCount <= 0 empties).
  void Truncate(int NewCount) {
    if (NewCount < 0) NewCount = 0;
    if (static_cast<size_t>(NewCount) < FItems.size()) FItems.resize(static_cast<size_t>(NewCount));
  }

  const_iterator begin() const { return FItems.begin(); }
  const_iterator end() const { return FItems.end(); }

 private:
  std::vector<value_type> FItems;
};
