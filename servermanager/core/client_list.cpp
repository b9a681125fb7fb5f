#include "servermanager/core/client_list.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "lib/text.h"

TClientList::~TClientList() {
  Clear();
}

bool TClientList::AddClient(std::unique_ptr<TClientInfo> AClient) {
  if (!AClient) throw std::invalid_argument("TClientList::AddClient needs a record");
  const double capacity = AClient->Capacity();
  // Before the first record of strictly smaller capacity, so that equal
  // capacities keep the order of addition.
  auto at = std::find_if(FItems.begin(), FItems.end(),
                         [capacity](const TEntry& e) { return e.Capacity < capacity; });
  FItems.insert(at, TEntry{std::move(AClient), capacity});
  return true;
}

int32_t TClientList::ClientIndex(const std::u16string& ClientIP, int32_t ClientPort) const {
  for (int32_t i = 0; i < Count(); ++i) {
    const TClientInfo& c = *FItems[static_cast<size_t>(i)].Client;
    if (c.IPAddress() == ClientIP && c.IPPort() == ClientPort) return i;
  }
  return -1;
}

void TClientList::CheckIndex(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) {
    throw std::out_of_range(Format("List index out of bounds (%d)", AIndex));
  }
}

TClientInfo& TClientList::GetClientInfo(int32_t AIndex) {
  CheckIndex(AIndex);
  return *FItems[static_cast<size_t>(AIndex)].Client;
}

const TClientInfo& TClientList::GetClientInfo(int32_t AIndex) const {
  CheckIndex(AIndex);
  return *FItems[static_cast<size_t>(AIndex)].Client;
}

void TClientList::DeleteClient(int32_t AIndex) {
  CheckIndex(AIndex);
  FItems.erase(FItems.begin() + AIndex);
}

void TClientList::Clear() {
  while (!FItems.empty()) FItems.pop_back();
}

int32_t TClientList::GetNrOfCores(int32_t MaxClients) const {
  const int32_t n = std::min(Count(), MaxClients);
  // Summed wide: the core counts come from the network.
  int64_t sum = 0;
  for (int32_t i = 0; i < n; ++i) sum += FItems[static_cast<size_t>(i)].Client->NrCores();
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t TClientList::GetAvailableClientIdx(int32_t MaxAllowed) {
  if (FItems.empty()) return -1;
  // Load = jobs queued beyond the cores that can run them; computed wide
  // because both values come from the network.
  auto load = [this](int32_t i) {
    const TClientInfo& c = *FItems[static_cast<size_t>(i)].Client;
    return static_cast<int64_t>(c.JobQueueLength()) - c.NrCores();
  };
  int32_t best = 0;
  int64_t bestLoad = load(0);
  const int32_t n = std::min(Count(), MaxAllowed);
  for (int32_t i = 0; i < n; ++i) {
    if (load(i) < bestLoad) {
      best = i;
      bestLoad = load(i);
    }
  }
  TClientInfo& chosen = *FItems[static_cast<size_t>(best)].Client;
  if (chosen.JobQueueLength() < std::numeric_limits<int32_t>::max()) {
    chosen.SetJobQueueLength(chosen.JobQueueLength() + 1);
  }
  return best;
}

std::unique_ptr<TClientList> TClientList::Clone() const {
  auto copy = std::make_unique<TClientList>();
  for (const TEntry& e : FItems) copy->AddClient(e.Client->Clone());
  return copy;
}
