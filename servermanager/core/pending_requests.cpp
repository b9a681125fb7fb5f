#include "servermanager/core/pending_requests.h"

bool TPendingRequests::Add(const TEndpoint& Dest, int32_t MessageID) {
  if (!FByEndpoint.try_emplace(Dest, TRequest{MessageID, false, 0}).second) return false;
  FByMessageID[MessageID] = Dest;
  return true;
}

void TPendingRequests::MarkSent(const TEndpoint& Dest, int32_t MessageID, int64_t NowMs) {
  const auto found = FByEndpoint.find(Dest);
  if (found == FByEndpoint.end() || found->second.MessageID != MessageID) return;
  found->second.Sent = true;
  found->second.SentAt = NowMs;
}

std::optional<TEndpoint> TPendingRequests::TakeAnswer(const std::u16string& PeerIP,
                                                      int32_t PeerPort, int32_t ReplyID) {
  auto found = FByEndpoint.find(TEndpoint{PeerIP, PeerPort});
  if (found == FByEndpoint.end()) {
    // Another source address: only the number of the request sent there
    // ties the answer to it, and only from the port that was asked.
    const auto byNumber = FByMessageID.find(ReplyID);
    if (byNumber == FByMessageID.end() || byNumber->second.Port != PeerPort) return std::nullopt;
    found = FByEndpoint.find(byNumber->second);
    if (found == FByEndpoint.end() || found->second.MessageID != ReplyID) return std::nullopt;
  }
  TEndpoint asked = found->first;
  Erase(found);
  return asked;
}

std::vector<TEndpoint> TPendingRequests::TakeMissed(int64_t NowMs, int64_t GraceMs) {
  std::vector<TEndpoint> missed;
  for (auto i = FByEndpoint.begin(); i != FByEndpoint.end();) {
    const auto next = std::next(i);
    if (i->second.Sent && NowMs - i->second.SentAt >= GraceMs) {
      missed.push_back(i->first);
      Erase(i);
    }
    i = next;
  }
  return missed;
}

void TPendingRequests::Remove(const TEndpoint& Dest) {
  const auto found = FByEndpoint.find(Dest);
  if (found != FByEndpoint.end()) Erase(found);
}

void TPendingRequests::Clear() {
  FByEndpoint.clear();
  FByMessageID.clear();
}

void TPendingRequests::Erase(
    std::unordered_map<TEndpoint, TRequest, TEndpointHash>::iterator Position) {
  const auto byNumber = FByMessageID.find(Position->second.MessageID);
  if (byNumber != FByMessageID.end() && byNumber->second == Position->first)
    FByMessageID.erase(byNumber);
  FByEndpoint.erase(Position);
}
