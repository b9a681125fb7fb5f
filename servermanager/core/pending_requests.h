#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "servermanager/core/endpoint.h"

// The information requests that wait for their answer, at most one per
// endpoint, found by endpoint and by message number in constant time.
//
// A request waits for its answer only from the moment it has really been
// sent: an answer that arrives while it is still queued is no answer. An
// answer belongs to a request only when it comes from the port that was
// asked and
//  - from the address that was asked, with ReplyID -1 (a client that does
//    not echo) or equal to the request's MessageID; once an endpoint has
//    echoed the number, its later answers must carry it, so that a forgery
//    from its address without the number is refused; or
//  - from another address (a client with several), carrying the request's
//    MessageID as its ReplyID.
// A request counts as missed once its grace time after the send has passed.
class TPendingRequests {
 public:
  // Adds a request to Dest with that number (queued, not yet sent); false
  // (and nothing changes) when Dest already has one.
  bool Add(const TEndpoint& Dest, int32_t MessageID);
  // Puts a new request with that number in the place of Dest's (re-asking
  // an endpoint whose request went unanswered); Add when it has none.
  void Replace(const TEndpoint& Dest, int32_t MessageID);
  // The request to Dest with that number left the send queue at NowMs.
  void MarkSent(const TEndpoint& Dest, int32_t MessageID, int64_t NowMs);
  // The request to Dest could not be sent: it is judged as one sent at
  // NowMs that nobody can answer.
  void MarkRefused(const TEndpoint& Dest, int64_t NowMs);
  // The endpoint asked that a datagram from PeerIP:PeerPort with ReplyID
  // answers; its request is removed. Empty when it answers none.
  std::optional<TEndpoint> TakeAnswer(const std::u16string& PeerIP, int32_t PeerPort,
                                      int32_t ReplyID);
  // Removes and returns the endpoints whose request went out at least
  // GraceMs before NowMs and was not answered.
  std::vector<TEndpoint> TakeMissed(int64_t NowMs, int64_t GraceMs);
  // Forgets the request to Dest, if any, and whether it echoed.
  void Forget(const TEndpoint& Dest);
  void Clear();
  bool Contains(const TEndpoint& Dest) const { return FByEndpoint.count(Dest) != 0; }
  // Whether Dest's request has left the send queue.
  bool IsSent(const TEndpoint& Dest) const;
  bool HasMessageID(int32_t MessageID) const { return FByMessageID.count(MessageID) != 0; }
  // Whether Dest has answered with the number of its request.
  bool Echoes(const TEndpoint& Dest) const { return FEchoing.count(Dest) != 0; }
  int32_t Count() const { return static_cast<int32_t>(FByEndpoint.size()); }

 private:
  struct TRequest {
    int32_t MessageID = 0;
    bool Sent = false;
    bool Refused = false;  // never sent: no answer can be one
    int64_t SentAt = 0;    // ms, of the clock given to MarkSent
  };
  using TMap = std::unordered_map<TEndpoint, TRequest, TEndpointHash>;
  void Erase(TMap::iterator Position);

  TMap FByEndpoint;
  std::unordered_map<int32_t, TEndpoint> FByMessageID;
  std::unordered_set<TEndpoint, TEndpointHash> FEchoing;
};
