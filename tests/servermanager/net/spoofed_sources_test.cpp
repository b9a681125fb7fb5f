// Forged source addresses for real: a raw socket sends answers in a
// client's name from its own address and port while that port is taken, and
// ICMP "port unreachable" errors from another host. The process runs in a
// private network namespace (spoof_test_main.cpp), so nothing leaves it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <netinet/udp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <vector>

#include "servermanager/core/client_file.h"
#include "servermanager/net/server_manager.h"
#include "servermanager/net/server_registry_settings.h"
#include "tests/servermanager/net/loopback.h"
#include "tests/servermanager/net/spoof_namespace.h"

namespace {

constexpr int64_t kRound = 10000;  // ms

uint16_t InternetChecksum(const uint8_t* Data, size_t Size) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < Size; i += 2) sum += static_cast<uint32_t>(Data[i] << 8 | Data[i + 1]);
  if (Size % 2) sum += static_cast<uint32_t>(Data[Size - 1] << 8);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return htons(static_cast<uint16_t>(~sum));
}

// Builds IPv4 packets by hand and sends them through a raw socket.
class TForger {
 public:
  TForger() : FFd(::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_RAW)) {}
  ~TForger() {
    if (FFd >= 0) ::close(FFd);
  }
  bool Open() const { return FFd >= 0; }

  // A UDP datagram that claims to come from From:FromPort.
  void SendUdp(const char* From, uint16_t FromPort, const char* To, uint16_t ToPort,
               const QByteArray& Payload) {
    std::vector<uint8_t> packet(sizeof(iphdr) + sizeof(udphdr) + Payload.size());
    auto* ip = reinterpret_cast<iphdr*>(packet.data());
    FillIp(*ip, IPPROTO_UDP, From, To, packet.size());
    auto* udp = reinterpret_cast<udphdr*>(packet.data() + sizeof(iphdr));
    udp->source = htons(FromPort);
    udp->dest = htons(ToPort);
    udp->len = htons(static_cast<uint16_t>(sizeof(udphdr) + Payload.size()));
    udp->check = 0;  // none: allowed for IPv4
    std::memcpy(packet.data() + sizeof(iphdr) + sizeof(udphdr), Payload.constData(),
                static_cast<size_t>(Payload.size()));
    Send(packet, To);
  }

  // "Port unreachable" from host From about a datagram Sender:SenderPort
  // sent to Dest:DestPort.
  void SendPortUnreachable(const char* From, const char* Sender, uint16_t SenderPort,
                           const char* Dest, uint16_t DestPort) {
    std::vector<uint8_t> packet(sizeof(iphdr) + 8 + sizeof(iphdr) + sizeof(udphdr));
    auto* ip = reinterpret_cast<iphdr*>(packet.data());
    FillIp(*ip, IPPROTO_ICMP, From, Sender, packet.size());
    uint8_t* icmp = packet.data() + sizeof(iphdr);
    icmp[0] = ICMP_DEST_UNREACH;
    icmp[1] = ICMP_PORT_UNREACH;
    auto* inner = reinterpret_cast<iphdr*>(icmp + 8);
    FillIp(*inner, IPPROTO_UDP, Sender, Dest, sizeof(iphdr) + sizeof(udphdr) + 100);
    auto* udp = reinterpret_cast<udphdr*>(icmp + 8 + sizeof(iphdr));
    udp->source = htons(SenderPort);
    udp->dest = htons(DestPort);
    udp->len = htons(sizeof(udphdr) + 100);
    const uint16_t sum = InternetChecksum(icmp, packet.size() - sizeof(iphdr));
    std::memcpy(icmp + 2, &sum, sizeof(sum));
    Send(packet, Sender);
  }

 private:
  static void FillIp(iphdr& Ip, uint8_t Protocol, const char* From, const char* To, size_t Size) {
    Ip.version = 4;
    Ip.ihl = 5;
    Ip.ttl = 64;
    Ip.protocol = Protocol;
    Ip.tot_len = htons(static_cast<uint16_t>(Size));
    inet_pton(AF_INET, From, &Ip.saddr);
    inet_pton(AF_INET, To, &Ip.daddr);
    Ip.check = InternetChecksum(reinterpret_cast<const uint8_t*>(&Ip), sizeof(iphdr));
  }
  void Send(const std::vector<uint8_t>& Packet, const char* To) {
    sockaddr_in dest{};
    dest.sin_family = AF_INET;
    inet_pton(AF_INET, To, &dest.sin_addr);
    ASSERT_EQ(static_cast<ssize_t>(Packet.size()),
              ::sendto(FFd, Packet.data(), Packet.size(), 0, reinterpret_cast<sockaddr*>(&dest),
                       sizeof(dest)))
        << std::strerror(errno);
  }

  int FFd;
};

class SpoofedSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!spoof::SkipReason().empty()) GTEST_SKIP() << spoof::SkipReason();
    ASSERT_TRUE(Forger.Open()) << std::strerror(errno);
    Settings.SetShareDir(Share.path().toStdString());
    Settings.SetDefaultPortNo(loopback::ClosedPort());
  }
  void TearDown() override {
    // Nothing left queued for the close to wait for (the send tick is the
    // test's).
    if (Manager) SendAll();
  }
  void Register(const std::string& FileName, const std::u16string& Address, int32_t Port) {
    TClientFile file(Address, Port);
    SaveClientFile(file, Settings.EnsureDirectories().ClientDir + FileName);
  }
  void StartManager(std::optional<std::vector<std::u16string>> Broadcasts = {}) {
    TServerManagerOptions options;
    options.RefreshInterval = loopback::kManualInterval;
    options.Connection = loopback::Options();
    options.Clock = [this] { return Clock; };
    options.SteadyClock = [this] { return Steady; };
    options.LocalBroadcasts = std::move(Broadcasts);
    Manager = std::make_unique<TServerManager>(Settings, options);
    QObject::connect(&Manager->Connection(), &TUDPConnection::HostError,
                     [this](const std::u16string& IP, int32_t Port, const std::string&) {
                       HostErrors.push_back({IP, Port});
                     });
    ASSERT_TRUE(Manager->Start());
  }
  uint16_t Port() const { return static_cast<uint16_t>(Manager->Connection().ConnectionPort()); }
  void SendAll() {
    while (Manager->Connection().QueuedCount() > 0) Manager->Connection().SendQueuedData();
  }
  void Tick() {
    Steady += kRound;
    Clock += kRound / 86400000.0;
    Manager->RefreshTick();
  }
  bool Delivered(int32_t Count) {
    return QTest::qWaitFor(
        [&] { return Manager->Connection().MsgsReceived() >= Count && !Manager->ChangePending(); },
        loopback::kWaitMs);
  }
  const TClientInfo* Record(int32_t PeerPort) {
    const int32_t index = Manager->ClientList().ClientIndex(u"127.0.0.1", PeerPort);
    return index == -1 ? nullptr : &Manager->ClientList().GetClientInfo(index);
  }

  TForger Forger;
  QTemporaryDir Share;
  TServerRegistrySettings Settings;
  TDateTime Clock = 46000.5;
  int64_t Steady = 1000000;
  std::unique_ptr<TServerManager> Manager;
  std::vector<TEndpoint> HostErrors;
};

TEST_F(SpoofedSourcesTest, AnswersForgedFromTheClientsOwnEndpointNeverTakeItsRecord) {
  loopback::TManualPeer peer;
  Register("peer.clt", u"127.0.0.1", peer.Port());
  StartManager();
  const auto forge = [&](int32_t ReplyID) {
    Forger.SendUdp("127.0.0.1", static_cast<uint16_t>(peer.Port()), "127.0.0.1", Port(),
                   loopback::InfoAnswer(u"127.0.0.1", peer.Port(), ReplyID, u"127.0.0.1",
                                        peer.Port(), u"Forged"));
  };
  // Before the request leaves: forgeries with no number and guessed ones.
  int32_t received = 0;
  for (int i = 0; i < 10; ++i) forge(i % 2 ? -1 : i);
  ASSERT_TRUE(Delivered(received += 10));
  EXPECT_EQ(nullptr, Record(peer.Port()));
  SendAll();
  ASSERT_TRUE(peer.WaitForRequests(1));
  peer.Answer(peer.Requests().back(), u"Genuine", Port());
  ASSERT_TRUE(Delivered(++received));
  ASSERT_NE(nullptr, Record(peer.Port()));

  // Later rounds: the forger races the genuine answer, with no number and a
  // wrong one; the client echoed before, so neither is its answer.
  for (int round = 0; round < 3; ++round) {
    Tick();
    SendAll();
    ASSERT_TRUE(peer.WaitForRequests(static_cast<size_t>(round) + 2));
    forge(-1);
    forge(peer.Requests().back() ^ 1);
    peer.Answer(peer.Requests().back(), u"Genuine", Port());
    ASSERT_TRUE(Delivered(received += 3));
    ASSERT_NE(nullptr, Record(peer.Port())) << round;
    EXPECT_EQ(u"Genuine", Record(peer.Port())->Name()) << round;
  }
}

TEST_F(SpoofedSourcesTest, AForgedPortUnreachableFromAnotherHostDropsNobodyWhoAnswers) {
  loopback::TManualPeer peer;
  Register("peer.clt", u"127.0.0.1", peer.Port());
  StartManager();
  SendAll();
  ASSERT_TRUE(peer.WaitForRequests(1));
  peer.Answer(-1, u"Alive", Port());
  ASSERT_TRUE(Delivered(1));
  ASSERT_NE(nullptr, Record(peer.Port()));

  for (int round = 0; round < 3; ++round) {
    Tick();
    SendAll();
    ASSERT_TRUE(peer.WaitForRequests(static_cast<size_t>(round) + 2));
    // Another host on the LAN says the client's port is closed.
    Forger.SendPortUnreachable("127.0.0.5", "127.0.0.1", Port(), "127.0.0.1",
                               static_cast<uint16_t>(peer.Port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return HostErrors.size() > static_cast<size_t>(round); },
                                loopback::kWaitMs));
    EXPECT_EQ((TEndpoint{u"127.0.0.1", peer.Port()}), HostErrors.back());
    EXPECT_NE(nullptr, Record(peer.Port())) << "dropped at once, round " << round;
    const int32_t received = Manager->Connection().MsgsReceived();
    peer.Answer(-1, u"Alive", Port());
    ASSERT_TRUE(Delivered(received + 1));
  }
  Tick();
  EXPECT_NE(nullptr, Record(peer.Port()));
}

TEST_F(SpoofedSourcesTest, TheBroadcastAddressOfALocalSubnetIsFoundAndRefused) {
  if (!spoof::HasSubnet()) GTEST_SKIP() << "no veth pair in the namespace (ip link add failed)";
  Register("subnet-broadcast.clt", u"10.250.0.255", 20000);
  Register("own-address.clt", u"10.250.0.1", 20000);
  StartManager();  // the broadcast addresses asked of the system
  EXPECT_EQ(1, Manager->RefusedRegistrations());
  // Only the unicast one is asked.
  EXPECT_EQ(1, Manager->PendingCount());
  SendAll();
  EXPECT_EQ(1, Manager->Connection().MsgsSent());
}

TEST_F(SpoofedSourcesTest, TheConnectionSendsToNoBroadcastOrMulticastDestination) {
  if (!spoof::HasSubnet()) GTEST_SKIP() << "no veth pair in the namespace (ip link add failed)";
  TUDPConnection connection(loopback::ClosedPort(), loopback::Options());
  std::vector<TEndpoint> refused;
  QObject::connect(&connection, &TUDPConnection::HostError,
                   [&](const std::u16string& IP, int32_t DestPort, const std::string&) {
                     refused.push_back({IP, DestPort});
                   });
  ASSERT_TRUE(connection.SetupConnection());
  const std::vector<TEndpoint> destinations = {{u"10.250.0.255", 20000},  // the subnet's broadcast
                                               {u"255.255.255.255", 20000},
                                               {u"224.0.0.1", 20000},
                                               {u"239.1.2.3", 20000},
                                               {u"0.0.0.0", 20000}};
  auto message = CreateUDPMessage(TUDPMessageType::umtCommand, u"Restart");
  for (const TEndpoint& destination : destinations)
    connection.SendMessage(*message, destination.IP, destination.Port);
  connection.SendQueuedData();
  EXPECT_EQ(0, connection.QueuedCount());
  EXPECT_EQ(0, connection.MsgsSent());
  EXPECT_EQ(destinations, refused);
}

}  // namespace
