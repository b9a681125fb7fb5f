#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "servermanager/core/client_info.h"

// The known clients, largest computing capacity (CPUSpeed x NrCores) first;
// records of equal capacity stay in the order they were added. A record's
// capacity is taken when it is added: a record updated in place later keeps
// its place. Owns its records. An index outside 0..Count()-1 raises
// std::out_of_range.
class TClientList {
 public:
  TClientList() = default;
  ~TClientList();  // destroys the records from the last to the first
  TClientList(const TClientList&) = delete;
  TClientList& operator=(const TClientList&) = delete;

  // Takes ownership and inserts before the first record of strictly smaller
  // capacity (at the end when there is none). Always true.
  bool AddClient(std::unique_ptr<TClientInfo> AClient);
  // Index of the first record with exactly this address (case-sensitive) and
  // port; -1 if none.
  int32_t ClientIndex(const std::u16string& ClientIP, int32_t ClientPort) const;
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TClientInfo& GetClientInfo(int32_t AIndex);
  const TClientInfo& GetClientInfo(int32_t AIndex) const;
  void DeleteClient(int32_t AIndex);
  void Clear();

  // Sum of NrCores over the first min(Count, MaxClients) records; 0 when that
  // number is 0 or less. Saturates at the largest 32-bit value.
  int32_t GetNrOfCores(int32_t MaxClients) const;
  // The client for one more job: among the first min(Count, MaxAllowed)
  // records the one with the smallest JobQueueLength - NrCores, the first of
  // equals winning; record 0 when MaxAllowed is 0 or less. Raises the chosen
  // record's JobQueueLength by 1 and returns its index; -1 on an empty list.
  int32_t GetAvailableClientIdx(int32_t MaxAllowed);

  // A new list holding a clone of every record, added with AddClient.
  std::unique_ptr<TClientList> Clone() const;

 private:
  struct TEntry {
    std::unique_ptr<TClientInfo> Client;
    double Capacity;  // CPUSpeed x NrCores when added, MHz x cores
  };
  void CheckIndex(int32_t AIndex) const;
  std::vector<TEntry> FItems;
};
