/*
 * Checks the list that owns outgoing messages with their destinations, and the entry type that
 * carries one message. Ownership is made visible by a message that writes its number to a log when
 * destroyed, so a test can compare which messages went and in what order. The remaining tests
 * cover lookup by number and by destination, index checks, and cloning.
 */
#include "servermanager/core/udp_message_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "lib/memory_stream.h"
#include "servermanager/core/udp_message_info.h"

namespace {

// A message that notes its number in a shared log when it is destroyed, so
// the tests see who owns it and in which order it goes.
class TTracedMessage : public TUDPMessage {
 public:
  explicit TTracedMessage(std::vector<int32_t>& Log) : FLog(Log) {}
  // The number can still be read here because the base part of the object is destroyed only after
  // this body. The log is held by reference and must outlive the message.
  ~TTracedMessage() override { FLog.push_back(MessageID()); }

 private:
  std::vector<int32_t>& FLog;
};

std::unique_ptr<TUDPMessage> Traced(std::vector<int32_t>& log) {
  return std::make_unique<TTracedMessage>(log);
}

std::vector<uint8_t> Written(TUDPMessage& msg) {
  TMemoryStream stream;
  msg.WriteToStream(stream);
  return stream.Bytes();
}

TEST(UDPMessageList, KeepsEntriesInOrderOfAdditionWithTheirDestinations) {
  TUDPMessageList list;
  list.AddMessage(CreateUDPMessage(TUDPMessageType::umtRequest, u"Client_Info"), u"10.0.0.1",
                  20000);
  list.AddMessage(std::make_unique<TUDPMessageInfo>(
      u"10.0.0.2", 20001, CreateUDPMessage(TUDPMessageType::umtCommand, u"Restart")));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetMessage(0).DestIP(), u"10.0.0.1");
  EXPECT_EQ(list.GetMessage(0).DestPort(), 20000);
  EXPECT_EQ(list.GetMessage(0).NrSendAttempts(), 0);
  EXPECT_EQ(list.GetMessage(1).DestIP(), u"10.0.0.2");
  EXPECT_EQ(list.GetMessage(1).Msg().MsgParam(), u"Restart");
}

TEST(UDPMessageList, MessageIndexFindsTheFirstOfEqualNumbers) {
  TUDPMessageList list;
  EXPECT_EQ(list.MessageIndex(0), -1);
  auto msg = CreateUDPMessage(TUDPMessageType::umtRequest, u"Client_Info");
  // Taken before the move further down, after which msg is null.
  const int32_t id = msg->MessageID();
  // A clone carries the same number as its source, which gives the list two entries, 1 and 2, that
  // match; the lower index must be returned.
  auto twin = msg->Clone();
  list.AddMessage(CreateUDPMessage(TUDPMessageType::umtRequest, u"x"), u"a", 1);
  list.AddMessage(std::move(msg), u"b", 2);
  list.AddMessage(std::move(twin), u"c", 3);
  EXPECT_EQ(list.MessageIndex(id), 1);
  EXPECT_EQ(list.MessageIndex(id + 1000), -1);
}

TEST(UDPMessageList, DeletingClearingAndDestroyingDestroyTheMessages) {
  // Declared before the lists so that it still exists when their destruction writes to it.
  std::vector<int32_t> log;
  std::vector<int32_t> ids;
  {
    TUDPMessageList list;
    for (int i = 0; i < 5; ++i) {
      auto msg = Traced(log);
      ids.push_back(msg->MessageID());
      list.AddMessage(std::move(msg), u"h", i);
    }
    list.DeleteMsg(1);
    EXPECT_EQ(log, (std::vector<int32_t>{ids[1]}));
    // The entries behind the deleted one move down: index 1 now holds the message added with port
    // 2.
    EXPECT_EQ(list.GetMessage(1).DestPort(), 2);
  }
  // The list goes from its last entry to its first.
  EXPECT_EQ(log, (std::vector<int32_t>{ids[1], ids[4], ids[3], ids[2], ids[0]}));

  log.clear();
  TUDPMessageList list;
  list.AddMessage(Traced(log), u"h", 1);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // Clear destroys the message at once; the list itself is still alive here.
  EXPECT_EQ(log.size(), 1u);
}

TEST(UDPMessageList, FindsAndRemovesEntriesByExactDestination) {
  std::vector<int32_t> log;
  TUDPMessageList list;
  std::vector<int32_t> ids;
  // The first and last destinations are equal. The second differs from them only in address and
  // the third only in port, so a match on one half alone would show.
  const std::vector<std::pair<std::u16string, int32_t>> dests = {
      {u"10.0.0.1", 20000}, {u"10.0.0.2", 20000}, {u"10.0.0.1", 20001}, {u"10.0.0.1", 20000}};
  for (const auto& [ip, port] : dests) {
    auto msg = Traced(log);
    ids.push_back(msg->MessageID());
    list.AddMessage(std::move(msg), ip, port);
  }
  EXPECT_EQ(list.DestinationIndex(u"10.0.0.1", 20001), 2);
  EXPECT_EQ(list.DestinationIndex(u"10.0.0.3", 20000), -1);
  // Entries 0 and 3 go, and the return value is the number removed; the same call below finds
  // nothing left and returns 0.
  EXPECT_EQ(list.RemoveDestination(u"10.0.0.1", 20000), 2);
  // From the last to the first; the others keep their order.
  EXPECT_EQ(log, (std::vector<int32_t>{ids[3], ids[0]}));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetMessage(0).DestIP(), u"10.0.0.2");
  EXPECT_EQ(list.GetMessage(1).DestPort(), 20001);
  EXPECT_EQ(list.RemoveDestination(u"10.0.0.1", 20000), 0);
}

TEST(UDPMessageList, IndexOutsideTheListRaises) {
  TUDPMessageList list;
  EXPECT_THROW(list.GetMessage(0), std::out_of_range);
  list.AddMessage(CreateUDPMessage(TUDPMessageType::umtRequest, u"x"), u"a", 1);
  EXPECT_THROW(list.GetMessage(-1), std::out_of_range);
  // With one entry, index 1 equals the count and is the first invalid one. The failed calls must
  // leave the list as it was.
  EXPECT_THROW(list.DeleteMsg(1), std::out_of_range);
  EXPECT_EQ(list.Count(), 1);
}

TEST(UDPMessageInfo, CloneCopiesDestinationAndMessageAndResetsAttempts) {
  auto msg = CreateUDPMessage(TUDPMessageType::umtCommand, u"Shut_Down");
  msg->MsgContents().Write("p", 1);
  TUDPMessageInfo info(u"10.1.1.1", 20005, std::move(msg));
  auto clone = info.Clone();
  EXPECT_EQ(clone->DestIP(), u"10.1.1.1");
  EXPECT_EQ(clone->DestPort(), 20005);
  EXPECT_EQ(clone->NrSendAttempts(), 0);
  // The clone has a message object of its own, yet with the same number and the same bytes on the
  // wire.
  EXPECT_NE(&clone->Msg(), &info.Msg());
  EXPECT_EQ(clone->Msg().MessageID(), info.Msg().MessageID());
  EXPECT_EQ(Written(clone->Msg()), Written(info.Msg()));
}

TEST(UDPMessageInfo, RefusesAMissingMessage) {
  EXPECT_THROW(TUDPMessageInfo(u"a", 1, nullptr), std::invalid_argument);
}

}  // namespace
