/*
 * Keeps entries in a vector and finds them by linear search, by message number or by destination.
 * An index is a plain position: a removal shifts the later entries down, so a search result is
 * good for GetMessage or DeleteMsg only until the list next loses an entry.
 */
#include "servermanager/core/udp_message_list.h"

#include <stdexcept>
#include <utility>

#include "lib/text.h"

TUDPMessageList::~TUDPMessageList() {
  Clear();
}

void TUDPMessageList::AddMessage(std::unique_ptr<TUDPMessage> AMsg, const std::u16string& DestIP,
                                 int32_t DestPort) {
  // A null AMsg makes the entry's constructor throw before push_back runs, so the list stays as it
  // was.
  FItems.push_back(std::make_unique<TUDPMessageInfo>(DestIP, DestPort, std::move(AMsg)));
}

void TUDPMessageList::AddMessage(std::unique_ptr<TUDPMessageInfo> AMsgInfo) {
  if (!AMsgInfo) throw std::invalid_argument("TUDPMessageList::AddMessage needs an entry");
  FItems.push_back(std::move(AMsgInfo));
}

// Must run before the vector is touched, as neither operator[] nor erase checks bounds; the -1 of
// a failed search is caught here too.
void TUDPMessageList::CheckIndex(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) {
    throw std::out_of_range(Format("List index out of bounds (%d)", AIndex));
  }
}

TUDPMessageInfo& TUDPMessageList::GetMessage(int32_t AIndex) {
  CheckIndex(AIndex);
  return *FItems[static_cast<size_t>(AIndex)];
}

const TUDPMessageInfo& TUDPMessageList::GetMessage(int32_t AIndex) const {
  CheckIndex(AIndex);
  return *FItems[static_cast<size_t>(AIndex)];
}

void TUDPMessageList::DeleteMsg(int32_t AIndex) {
  CheckIndex(AIndex);
  FItems.erase(FItems.begin() + AIndex);
}

int32_t TUDPMessageList::MessageIndex(int32_t AMessageID) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (FItems[static_cast<size_t>(i)]->Msg().MessageID() == AMessageID) return i;
  }
  return -1;
}

// Popping from the back fixes the order of destruction, which vector::clear does not promise.
void TUDPMessageList::Clear() {
  while (!FItems.empty()) FItems.pop_back();
}

int32_t TUDPMessageList::DestinationIndex(const std::u16string& DestIP, int32_t DestPort) const {
  for (int32_t i = 0; i < Count(); ++i) {
    const TUDPMessageInfo& e = *FItems[static_cast<size_t>(i)];
    if (e.DestIP() == DestIP && e.DestPort() == DestPort) return i;
  }
  return -1;
}

int32_t TUDPMessageList::RemoveDestination(const std::u16string& DestIP, int32_t DestPort) {
  int32_t removed = 0;
  // Runs backwards so that an erase moves only entries already looked at: with matches at 1 and 2
  // of four, i goes 3, 2, 1, 0 and both are removed.
  for (int32_t i = Count() - 1; i >= 0; --i) {
    const TUDPMessageInfo& e = *FItems[static_cast<size_t>(i)];
    if (e.DestIP() == DestIP && e.DestPort() == DestPort) {
      FItems.erase(FItems.begin() + i);
      ++removed;
    }
  }
  return removed;
}
