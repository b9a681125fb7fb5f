/*
 * Tracks open requests in two indexes that must agree: FByEndpoint holds the request, FByMessageID
 * leads from its number to the endpoint. Add fills both, and removals go through Erase, except in
 * Clear. A request can be taken by TakeAnswer or TakeMissed only after MarkSent or MarkRefused.
 * FEchoing outlives the requests and shrinks only in Forget and Clear.
 */
#include "servermanager/core/pending_requests.h"

#include "servermanager/core/udp_message.h"

bool TPendingRequests::Add(const TEndpoint& Dest, int32_t MessageID) {
  if (!FByEndpoint.try_emplace(Dest, TRequest{MessageID, false, false, 0}).second) return false;
  FByMessageID[MessageID] = Dest;
  return true;
}

void TPendingRequests::Replace(const TEndpoint& Dest, int32_t MessageID) {
  const auto found = FByEndpoint.find(Dest);
  // Add refuses an occupied endpoint, so the old request goes first, and its number with it. The
  // new one starts unsent.
  if (found != FByEndpoint.end()) Erase(found);
  Add(Dest, MessageID);
}

void TPendingRequests::MarkSent(const TEndpoint& Dest, int32_t MessageID, int64_t NowMs) {
  const auto found = FByEndpoint.find(Dest);
  // The number is compared so that a late send report for a replaced request doesn't start the
  // clock of its successor.
  if (found == FByEndpoint.end() || found->second.MessageID != MessageID) return;
  found->second.Sent = true;
  found->second.SentAt = NowMs;
}

void TPendingRequests::MarkRefused(const TEndpoint& Dest, int64_t NowMs) {
  const auto found = FByEndpoint.find(Dest);
  if (found == FByEndpoint.end() || found->second.Sent) return;
  // Sent is set although nothing went out, because TakeMissed looks at Sent alone; Refused keeps
  // TakeAnswer away.
  found->second.Sent = true;
  found->second.Refused = true;
  found->second.SentAt = NowMs;
}

bool TPendingRequests::IsSent(const TEndpoint& Dest) const {
  const auto found = FByEndpoint.find(Dest);
  return found != FByEndpoint.end() && found->second.Sent;
}

std::optional<TEndpoint> TPendingRequests::TakeAnswer(const std::u16string& PeerIP,
                                                      int32_t PeerPort, int32_t ReplyID) {
  auto found = FByEndpoint.find(TEndpoint{PeerIP, PeerPort});
  if (found != FByEndpoint.end()) {
    if (ReplyID == TUDPMessage::kNoReply) {
      // Matched by its source alone, as a client that does not echo is;
      // one that has echoed may not be stood in for this way.
      if (Echoes(found->first)) return std::nullopt;
    } else if (ReplyID != found->second.MessageID) {
      // A wrong number from an asked address ends the search; the lookup by number below isn't
      // tried.
      return std::nullopt;
    }
  } else {
    // Another source address: only the number of the request sent there
    // ties the answer to it, and only from the port that was asked.
    const auto byNumber = FByMessageID.find(ReplyID);
    if (ReplyID == TUDPMessage::kNoReply || byNumber == FByMessageID.end() ||
        byNumber->second.Port != PeerPort)
      return std::nullopt;
    found = FByEndpoint.find(byNumber->second);
    if (found == FByEndpoint.end() || found->second.MessageID != ReplyID) return std::nullopt;
  }
  // A candidate that fails here stays in both indexes, unchanged.
  if (!found->second.Sent || found->second.Refused) return std::nullopt;
  // Copied because Erase destroys the node that found->first lives in.
  TEndpoint asked = found->first;
  if (ReplyID != TUDPMessage::kNoReply) FEchoing.insert(asked);
  Erase(found);
  return asked;
}

std::vector<TEndpoint> TPendingRequests::TakeMissed(int64_t NowMs, int64_t GraceMs) {
  std::vector<TEndpoint> missed;
  for (auto i = FByEndpoint.begin(); i != FByEndpoint.end();) {
    // Fetched before Erase invalidates i; iterators to other elements stay valid.
    const auto next = std::next(i);
    if (i->second.Sent && NowMs - i->second.SentAt >= GraceMs) {
      missed.push_back(i->first);
      Erase(i);
    }
    i = next;
  }
  return missed;
}

void TPendingRequests::Forget(const TEndpoint& Dest) {
  const auto found = FByEndpoint.find(Dest);
  if (found != FByEndpoint.end()) Erase(found);
  FEchoing.erase(Dest);
}

void TPendingRequests::Clear() {
  FByEndpoint.clear();
  FByMessageID.clear();
  FEchoing.clear();
}

void TPendingRequests::Erase(TMap::iterator Position) {
  const auto byNumber = FByMessageID.find(Position->second.MessageID);
  // Add overwrites the entry of a number that is used again, so it may by now belong to another
  // endpoint and must then stay.
  if (byNumber != FByMessageID.end() && byNumber->second == Position->first)
    FByMessageID.erase(byNumber);
  FByEndpoint.erase(Position);
}
