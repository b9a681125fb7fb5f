#include "servermanager/core/client_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/memory_stream.h"

namespace {

std::unique_ptr<TClientInfo> Client(const std::u16string& ip, double mhz, int32_t cores,
                                    int32_t queue = 0, int32_t port = 20000) {
  auto c = std::make_unique<TClientInfo>();
  c->SetIPAddress(ip);
  c->SetIPPort(port);
  c->SetCPUSpeed(mhz);
  c->SetNrCores(cores);
  c->SetJobQueueLength(queue);
  return c;
}

std::vector<std::u16string> Order(const TClientList& list) {
  std::vector<std::u16string> ips;
  for (int32_t i = 0; i < list.Count(); ++i) ips.push_back(list.GetClientInfo(i).IPAddress());
  return ips;
}

TEST(ClientList, OrdersByCapacityAndKeepsEqualCapacitiesInOrderOfAddition) {
  TClientList list;
  EXPECT_TRUE(list.AddClient(Client(u"first4000", 1000, 4)));
  EXPECT_TRUE(list.AddClient(Client(u"8000", 2000, 4)));
  EXPECT_TRUE(list.AddClient(Client(u"second4000", 4000, 1)));
  EXPECT_TRUE(list.AddClient(Client(u"zero cores", 9000, 0)));
  EXPECT_TRUE(list.AddClient(Client(u"tiny", 0.5, 1)));
  EXPECT_EQ(Order(list), (std::vector<std::u16string>{u"8000", u"first4000", u"second4000", u"tiny",
                                                      u"zero cores"}));
}

TEST(ClientList, RecordUpdatedInPlaceKeepsTheCapacityItWasAddedWith) {
  TClientList list;
  list.AddClient(Client(u"A", 2000, 4));  // 8000
  list.AddClient(Client(u"B", 1000, 4));  // 4000
  // B's answer now tells of a much faster machine; it stays where it is.
  auto update = Client(u"B", 4000, 4);
  TMemoryStream stream;
  update->WriteToStream(stream);
  stream.SetPosition(0);
  ASSERT_TRUE(list.GetClientInfo(1).ReadFromStream(stream));
  EXPECT_EQ(Order(list), (std::vector<std::u16string>{u"A", u"B"}));
  // A newcomer is placed by the capacities as they were added.
  list.AddClient(Client(u"C", 1500, 4));  // 6000
  EXPECT_EQ(Order(list), (std::vector<std::u16string>{u"A", u"C", u"B"}));
}

TEST(ClientList, ClientIndexMatchesAddressExactlyAndPort) {
  TClientList list;
  list.AddClient(Client(u"host-a", 1000, 1, 0, 20000));
  list.AddClient(Client(u"host-b", 1000, 1, 0, 20001));
  list.AddClient(Client(u"host-b", 1000, 1, 0, 20001));
  EXPECT_EQ(list.ClientIndex(u"host-a", 20000), 0);
  EXPECT_EQ(list.ClientIndex(u"host-b", 20001), 1);
  EXPECT_EQ(list.ClientIndex(u"host-a", 20001), -1);
  EXPECT_EQ(list.ClientIndex(u"HOST-A", 20000), -1);
  EXPECT_EQ(TClientList().ClientIndex(u"host-a", 20000), -1);
}

TEST(ClientList, GetNrOfCoresSumsTheFirstRecords) {
  TClientList list;
  list.AddClient(Client(u"a", 3000, 8));
  list.AddClient(Client(u"b", 2000, 4));
  list.AddClient(Client(u"c", 1000, 2));
  EXPECT_EQ(list.GetNrOfCores(0), 0);
  EXPECT_EQ(list.GetNrOfCores(-3), 0);
  EXPECT_EQ(list.GetNrOfCores(2), 12);
  EXPECT_EQ(list.GetNrOfCores(100), 14);
}

TEST(ClientList, GetNrOfCoresSaturatesOnHugeCounts) {
  TClientList list;
  list.AddClient(Client(u"a", 1, 2000000000));
  list.AddClient(Client(u"b", 1, 2000000000));
  EXPECT_EQ(list.GetNrOfCores(2), 2147483647);
}

TEST(ClientList, GetAvailableClientIdxPicksTheFirstLeastLoadedAndQueuesAJob) {
  TClientList list;
  // Capacities 3000, 2000, 1000 keep the order; loads 2, -1, -1.
  list.AddClient(Client(u"a", 1000, 3, 5));
  list.AddClient(Client(u"b", 1000, 2, 1));
  list.AddClient(Client(u"c", 1000, 1, 0));
  EXPECT_EQ(list.GetAvailableClientIdx(10), 1);
  EXPECT_EQ(list.GetClientInfo(1).JobQueueLength(), 2);
  EXPECT_EQ(list.GetAvailableClientIdx(10), 2);
  EXPECT_EQ(list.GetClientInfo(2).JobQueueLength(), 1);
  // Only the first record may be chosen: it is, though it is busiest.
  EXPECT_EQ(list.GetAvailableClientIdx(1), 0);
  EXPECT_EQ(list.GetClientInfo(0).JobQueueLength(), 6);
  EXPECT_EQ(list.GetAvailableClientIdx(0), 0);
  EXPECT_EQ(list.GetClientInfo(0).JobQueueLength(), 7);
  EXPECT_EQ(list.GetAvailableClientIdx(-1), 0);
}

TEST(ClientList, GetAvailableClientIdxOnEmptyListIsMinusOne) {
  TClientList list;
  EXPECT_EQ(list.GetAvailableClientIdx(5), -1);
}

TEST(ClientList, GetAvailableClientIdxCopesWithExtremeValues) {
  TClientList list;
  // Capacities about 2.1e12 and 2.1e9 keep a before b.
  list.AddClient(Client(u"a", -1000, -2147483647 - 1, 2147483647));
  list.AddClient(Client(u"b", 1, 2147483647, -2147483647 - 1));
  ASSERT_EQ(Order(list), (std::vector<std::u16string>{u"a", u"b"}));
  // Loads are 2^32 - 1 and -(2^32 - 1): b wins; its queue grows by one.
  EXPECT_EQ(list.GetAvailableClientIdx(2), 1);
  EXPECT_EQ(list.GetClientInfo(1).JobQueueLength(), -2147483647);
  // A full queue stays full rather than wrapping round.
  EXPECT_EQ(list.GetAvailableClientIdx(1), 0);
  EXPECT_EQ(list.GetClientInfo(0).JobQueueLength(), 2147483647);
}

TEST(ClientList, DeleteAndClearRemoveRecords) {
  TClientList list;
  list.AddClient(Client(u"a", 3, 1));
  list.AddClient(Client(u"b", 2, 1));
  list.AddClient(Client(u"c", 1, 1));
  list.DeleteClient(1);
  EXPECT_EQ(Order(list), (std::vector<std::u16string>{u"a", u"c"}));
  EXPECT_THROW(list.DeleteClient(2), std::out_of_range);
  EXPECT_THROW(list.GetClientInfo(-1), std::out_of_range);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(ClientList, CloneHoldsEqualRecordsInTheSameOrder) {
  TClientList list;
  list.AddClient(Client(u"a", 1000, 4, 3));
  list.AddClient(Client(u"b", 1000, 4, 1));
  list.AddClient(Client(u"c", 3000, 4, 2));
  auto copy = list.Clone();
  ASSERT_EQ(Order(*copy), Order(list));
  for (int32_t i = 0; i < list.Count(); ++i) {
    TMemoryStream a;
    TMemoryStream b;
    list.GetClientInfo(i).WriteToStream(a);
    copy->GetClientInfo(i).WriteToStream(b);
    EXPECT_EQ(a.Bytes(), b.Bytes()) << i;
    EXPECT_NE(&list.GetClientInfo(i), &copy->GetClientInfo(i));
  }
}

}  // namespace
