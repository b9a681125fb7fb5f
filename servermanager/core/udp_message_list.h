#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "servermanager/core/udp_message_info.h"

// Messages waiting for something, in order of addition. Owns its entries:
// removing an entry, clearing or destroying the list destroys the entries and
// their messages. An index outside 0..Count()-1 raises std::out_of_range.
class TUDPMessageList {
 public:
  TUDPMessageList() = default;
  ~TUDPMessageList();  // destroys the entries from the last to the first
  TUDPMessageList(const TUDPMessageList&) = delete;
  TUDPMessageList& operator=(const TUDPMessageList&) = delete;

  // Wraps AMsg in a new entry (which then owns it) and appends it.
  void AddMessage(std::unique_ptr<TUDPMessage> AMsg, const std::u16string& DestIP,
                  int32_t DestPort);
  // Appends an existing entry, taking ownership.
  void AddMessage(std::unique_ptr<TUDPMessageInfo> AMsgInfo);

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TUDPMessageInfo& GetMessage(int32_t AIndex);
  const TUDPMessageInfo& GetMessage(int32_t AIndex) const;
  void DeleteMsg(int32_t AIndex);
  // Index of the first entry whose message has AMessageID; -1 if none.
  int32_t MessageIndex(int32_t AMessageID) const;
  void Clear();

  // Index of the first entry sent to exactly this address and port; -1 if
  // none.
  int32_t DestinationIndex(const std::u16string& DestIP, int32_t DestPort) const;
  // Destroys every entry sent to exactly this address and port, from the
  // last to the first; returns how many there were.
  int32_t RemoveDestination(const std::u16string& DestIP, int32_t DestPort);

 private:
  void CheckIndex(int32_t AIndex) const;
  std::vector<std::unique_ptr<TUDPMessageInfo>> FItems;
};
