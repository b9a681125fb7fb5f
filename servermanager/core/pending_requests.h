#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "servermanager/core/endpoint.h"

// The information requests that wait for their answer, at most one per
// endpoint, found by endpoint and by message number in constant time.
//
// An answer belongs to a request only when it really comes from the port
// that was asked, and either from the address that was asked or carrying the
// request's MessageID as its ReplyID (a client with several addresses may
// answer from another one). A request counts as missed only once it has
// really gone out and its grace time has passed: one still waiting in the
// send queue, or sent just before a refresh tick, stays pending.
class TPendingRequests {
 public:
  // Adds a request to Dest with that number; false (and nothing changes)
  // when Dest already has one pending.
  bool Add(const TEndpoint& Dest, int32_t MessageID);
  // The request to Dest with that number left the send queue at NowMs.
  void MarkSent(const TEndpoint& Dest, int32_t MessageID, int64_t NowMs);
  // The endpoint asked that a datagram from PeerIP:PeerPort with ReplyID
  // answers; its request is removed. Empty when it answers none.
  std::optional<TEndpoint> TakeAnswer(const std::u16string& PeerIP, int32_t PeerPort,
                                      int32_t ReplyID);
  // Removes and returns the endpoints whose request went out at least
  // GraceMs before NowMs and was not answered.
  std::vector<TEndpoint> TakeMissed(int64_t NowMs, int64_t GraceMs);
  // Forgets the request to Dest, if any.
  void Remove(const TEndpoint& Dest);
  void Clear();
  bool Contains(const TEndpoint& Dest) const { return FByEndpoint.count(Dest) != 0; }
  int32_t Count() const { return static_cast<int32_t>(FByEndpoint.size()); }

 private:
  struct TRequest {
    int32_t MessageID = 0;
    bool Sent = false;
    int64_t SentAt = 0;  // ms, of the clock given to MarkSent
  };
  void Erase(std::unordered_map<TEndpoint, TRequest, TEndpointHash>::iterator Position);

  std::unordered_map<TEndpoint, TRequest, TEndpointHash> FByEndpoint;
  std::unordered_map<int32_t, TEndpoint> FByMessageID;
};
