#include "servermanager/core/pending_requests.h"

#include <gtest/gtest.h>

namespace {

const TEndpoint kAlpha{u"127.0.0.2", 20001};
const TEndpoint kBravo{u"127.0.0.3", 20001};
constexpr int64_t kGrace = 2000;
constexpr int32_t kID = 0x5A17C0DE;

TPendingRequests SentTo(const TEndpoint& Dest, int32_t MessageID) {
  TPendingRequests pending;
  pending.Add(Dest, MessageID);
  pending.MarkSent(Dest, MessageID, 1000);
  return pending;
}

TEST(PendingRequests, AnEndpointHasAtMostOneRequest) {
  TPendingRequests pending = SentTo(kAlpha, kID);
  EXPECT_FALSE(pending.Add(kAlpha, kID + 1));
  EXPECT_EQ(pending.Count(), 1);
  // The first request is the one answered.
  EXPECT_FALSE(pending.TakeAnswer(kAlpha.IP, kAlpha.Port, kID + 1));
  EXPECT_EQ(pending.TakeAnswer(kAlpha.IP, kAlpha.Port, kID), kAlpha);
}

TEST(PendingRequests, AnAnswerCountsOnlyFromWhereItWasAskedWithAMatchingOrNoReplyID) {
  struct TCase {
    const char* Name;
    std::u16string PeerIP;
    int32_t PeerPort;
    int32_t ReplyID;
    bool Answers;
  };
  const TCase cases[] = {
      {"endpoint, no ReplyID", kAlpha.IP, kAlpha.Port, -1, true},
      {"endpoint, the request's number", kAlpha.IP, kAlpha.Port, kID, true},
      {"endpoint, another number", kAlpha.IP, kAlpha.Port, kID + 1, false},
      {"endpoint, zero", kAlpha.IP, kAlpha.Port, 0, false},
      {"other address, the request's number", u"127.0.0.1", kAlpha.Port, kID, true},
      {"other address, another number", u"127.0.0.1", kAlpha.Port, kID + 1, false},
      {"other address, no ReplyID", u"127.0.0.1", kAlpha.Port, -1, false},
      {"other port, the request's number", kAlpha.IP, kAlpha.Port + 1, kID, false},
      {"other address and port", u"127.0.0.1", kAlpha.Port + 1, kID, false},
  };
  for (const TCase& c : cases) {
    TPendingRequests pending = SentTo(kAlpha, kID);
    const auto asked = pending.TakeAnswer(c.PeerIP, c.PeerPort, c.ReplyID);
    EXPECT_EQ(asked.has_value(), c.Answers) << c.Name;
    EXPECT_EQ(asked.value_or(TEndpoint{}), c.Answers ? kAlpha : TEndpoint{}) << c.Name;
    // A refused answer leaves the request for the genuine one.
    EXPECT_EQ(pending.Count(), c.Answers ? 0 : 1) << c.Name;
    if (!c.Answers) {
      EXPECT_EQ(pending.TakeAnswer(kAlpha.IP, kAlpha.Port, kID), kAlpha) << c.Name;
    }
    // Answered once: the same answer again counts no more.
    EXPECT_FALSE(pending.TakeAnswer(c.PeerIP, c.PeerPort, c.ReplyID)) << c.Name;
  }
}

TEST(PendingRequests, AnAnswerBeforeTheRequestLeftTheQueueIsNoAnswer) {
  TPendingRequests pending;
  pending.Add(kAlpha, kID);
  EXPECT_FALSE(pending.TakeAnswer(kAlpha.IP, kAlpha.Port, -1));
  EXPECT_FALSE(pending.TakeAnswer(kAlpha.IP, kAlpha.Port, kID));
  pending.MarkSent(kAlpha, kID, 1000);
  EXPECT_EQ(pending.TakeAnswer(kAlpha.IP, kAlpha.Port, kID), kAlpha);
}

TEST(PendingRequests, AnEndpointThatEchoedMustEchoAgainUntilItIsForgotten) {
  TPendingRequests pending = SentTo(kAlpha, kID);
  ASSERT_TRUE(pending.TakeAnswer(kAlpha.IP, kAlpha.Port, kID));
  EXPECT_TRUE(pending.Echoes(kAlpha));
  pending.Add(kAlpha, kID + 7);
  pending.MarkSent(kAlpha, kID + 7, 2000);
  // A forgery from its address without the number no longer stands in.
  EXPECT_FALSE(pending.TakeAnswer(kAlpha.IP, kAlpha.Port, -1));
  EXPECT_EQ(pending.TakeAnswer(kAlpha.IP, kAlpha.Port, kID + 7), kAlpha);
  // A client that never echoes stays matched by its source.
  TPendingRequests plain = SentTo(kBravo, kID);
  ASSERT_TRUE(plain.TakeAnswer(kBravo.IP, kBravo.Port, -1));
  EXPECT_FALSE(plain.Echoes(kBravo));
  // Dropped and back (perhaps another program): judged afresh.
  pending.Forget(kAlpha);
  EXPECT_FALSE(pending.Echoes(kAlpha));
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

TEST(PendingRequests, ARequestThatCouldNotBeSentIsMissedAtTheNextJudgementAndAnswersNothing) {
  TPendingRequests pending;
  pending.Add(kAlpha, kID);
  pending.MarkRefused(kAlpha, 5000);
  EXPECT_FALSE(pending.TakeAnswer(kAlpha.IP, kAlpha.Port, -1));
  EXPECT_TRUE(pending.TakeMissed(5000 + kGrace - 1, kGrace).empty());
  EXPECT_EQ(pending.TakeMissed(5000 + kGrace, kGrace), std::vector<TEndpoint>{kAlpha});
}

TEST(PendingRequests, ReplacingARequestRetiresTheOldNumber) {
  TPendingRequests pending = SentTo(kAlpha, kID);
  pending.Replace(kAlpha, kID + 1);
  EXPECT_FALSE(pending.HasMessageID(kID));
  EXPECT_TRUE(pending.HasMessageID(kID + 1));
  EXPECT_FALSE(pending.IsSent(kAlpha));
  pending.MarkSent(kAlpha, kID + 1, 3000);
  EXPECT_FALSE(pending.TakeAnswer(kAlpha.IP, kAlpha.Port, kID));
  EXPECT_EQ(pending.TakeAnswer(kAlpha.IP, kAlpha.Port, kID + 1), kAlpha);
}

}  // namespace
