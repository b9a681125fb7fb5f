#include "servermanager/core/pending_requests.h"

#include <gtest/gtest.h>

namespace {

const TEndpoint kAlpha{u"127.0.0.2", 20001};
const TEndpoint kBravo{u"127.0.0.3", 20001};
constexpr int64_t kGrace = 2000;

TEST(PendingRequests, AnEndpointHasAtMostOneRequest) {
  TPendingRequests pending;
  EXPECT_TRUE(pending.Add(kAlpha, 7));
  EXPECT_FALSE(pending.Add(kAlpha, 8));
  EXPECT_EQ(pending.Count(), 1);
  // The first request is the one answered.
  EXPECT_FALSE(pending.TakeAnswer(u"127.0.0.1", kAlpha.Port, 8));
  EXPECT_EQ(pending.TakeAnswer(u"127.0.0.1", kAlpha.Port, 7), kAlpha);
}

TEST(PendingRequests, AnAnswerCountsFromTheEndpointOrFromItsPortWithTheRequestNumber) {
  struct TCase {
    std::u16string PeerIP;
    int32_t PeerPort;
    int32_t ReplyID;
    bool Answers;
  };
  const TCase cases[] = {
      {kAlpha.IP, kAlpha.Port, -1, true},         // from the endpoint asked, any ReplyID
      {u"127.0.0.1", kAlpha.Port, 7, true},       // another address, the request's number
      {u"127.0.0.1", kAlpha.Port, 8, false},      // another address, another number
      {kAlpha.IP, kAlpha.Port + 1, 7, false},     // another port, even with the number
      {u"127.0.0.1", kAlpha.Port + 1, 7, false},  //
  };
  for (const TCase& c : cases) {
    TPendingRequests pending;
    pending.Add(kAlpha, 7);
    const auto asked = pending.TakeAnswer(c.PeerIP, c.PeerPort, c.ReplyID);
    EXPECT_EQ(asked.has_value(), c.Answers) << c.PeerPort << " " << c.ReplyID;
    EXPECT_EQ(asked.value_or(TEndpoint{}), c.Answers ? kAlpha : TEndpoint{});
    EXPECT_EQ(pending.Count(), c.Answers ? 0 : 1);
    // Answered once: the same answer again counts no more.
    EXPECT_FALSE(c.Answers && pending.TakeAnswer(c.PeerIP, c.PeerPort, c.ReplyID));
  }
}

TEST(PendingRequests, OnlyRequestsSentBeforeTheGraceTimeAreMissed) {
  TPendingRequests pending;
  pending.Add(kAlpha, 1);  // still queued
  pending.Add(kBravo, 2);
  pending.MarkSent(kBravo, 2, 1000);
  pending.MarkSent(kAlpha, 99, 1000);  // another request's number: not this one
  EXPECT_TRUE(pending.TakeMissed(1000 + kGrace - 1, kGrace).empty());
  EXPECT_EQ(pending.TakeMissed(1000 + kGrace, kGrace), std::vector<TEndpoint>{kBravo});
  EXPECT_EQ(pending.Count(), 1);
  EXPECT_TRUE(pending.Contains(kAlpha));
  // A missed request's number no longer ties an answer to anything.
  EXPECT_FALSE(pending.TakeAnswer(u"127.0.0.1", kBravo.Port, 2));
}

}  // namespace
