// Ostrel under hostile traffic on the loopback interface: random datagrams,
// cut and oversize messages arrive while a simulated client keeps answering
// the refresh requests. Nothing may crash, the client must stay in the list
// and memory must stay bounded.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"
#include "servermanager/core/client_info.h"
#include "servermanager/core/udp_message.h"
#include "servermanager/net/server_registry_settings.h"
#include "servermanager/sim/client_simulator.h"
#include "servermanager/ui/frm_server_manager.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HARDENING_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HARDENING_ASAN 1
#endif
#if HARDENING_ASAN
// The sanitizer runtime's count of the heap bytes in use (declared here: the
// header that declares it does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int32_t kManualInterval = 3600 * 1000;  // ms: the test runs the refresh ticks
constexpr int32_t kShortSendTick = 5;             // ms
constexpr int kWaitMs = 5000;
constexpr int64_t kRoundMs = 10000;
constexpr int kDatagrams = 100000;
// Datagrams sent before the event loop runs; few enough for the socket's
// receive queue, so that they reach Ostrel instead of being dropped by the
// kernel.
constexpr int kBurst = 64;
// Datagrams between two refresh ticks.
constexpr int kPerTick = 5000;
// Growth of the heap allowed between the first tick and the end.
constexpr int64_t kMaxGrowthBytes = 32 * 1024 * 1024;
// Longest datagram the loopback interface carries.
constexpr int kMaxUdpPayload = 65507;

using Bytes = std::vector<uint8_t>;

// Heap bytes in use (not the resident size: AddressSanitizer keeps freed
// blocks in quarantine, which would count as growth).
int64_t HeapInUse() {
#if HARDENING_ASAN
  return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
}

Bytes Encode(TUDPMessage& Message) {
  TMemoryStream stream;
  Message.WriteToStream(stream);
  return stream.Bytes();
}

// The kinds of hostile datagram, in turn.
class THostileTraffic {
 public:
  explicit THostileTraffic(const std::u16string& ClientIP, int32_t ClientPort) : FRandom(20250101) {
    // Genuine messages to cut and to pad: a request, a command and an answer
    // that claims to come from the client.
    FGenuine.push_back(Encode(*CreateUDPMessage(TUDPMessageType::umtRequest, u"Client_Info")));
    FGenuine.push_back(Encode(*CreateUDPMessage(TUDPMessageType::umtCommand, u"Restart")));
    auto answer = CreateUDPMessage(TUDPMessageType::umtInfo, u"Client_Info");
    answer->SetSenderIP(ClientIP);
    answer->SetSenderPort(ClientPort);
    TClientInfo record;
    record.SetIPAddress(ClientIP);
    record.SetIPPort(ClientPort);
    record.WriteToStream(answer->MsgContents());
    FGenuine.push_back(Encode(*answer));
  }

  Bytes Next(int Index) {
    switch (Index % 4) {
      case 0:  // random bytes, mostly short
        return Random(Pick(0, Index % 64 == 0 ? TUDPMessage::kMaxDatagramSize : 300));
      case 1: {  // a genuine message cut short
        const Bytes& g = FGenuine[static_cast<size_t>(Index / 4) % FGenuine.size()];
        return Bytes(g.begin(), g.begin() + Pick(0, static_cast<int>(g.size()) - 1));
      }
      case 2: {  // a genuine message with random bytes behind it
        Bytes b = FGenuine[static_cast<size_t>(Index / 4) % FGenuine.size()];
        const Bytes tail = Random(Pick(1, 64));
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
      }
      default: {  // oversize: a genuine start and more than one datagram may hold
        Bytes b = FGenuine[static_cast<size_t>(Index / 4) % FGenuine.size()];
        const int size = Index % 64 == 3 ? kMaxUdpPayload
                                         : Pick(TUDPMessage::kMaxDatagramSize + 1,
                                                TUDPMessage::kMaxDatagramSize + 512);
        b.resize(static_cast<size_t>(size), 0xEE);
        return b;
      }
    }
  }

 private:
  int Pick(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(FRandom); }
  Bytes Random(int Size) {
    Bytes b(static_cast<size_t>(Size));
    for (uint8_t& x : b) x = static_cast<uint8_t>(FRandom());
    return b;
  }

  std::mt19937 FRandom;
  std::vector<Bytes> FGenuine;
};

// A window on the loopback interface with one simulated client listed.
class THostileDatagrams : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings.SetShareDir(Share.path().toStdString());
    {
      QUdpSocket probe;
      ASSERT_TRUE(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
      Settings.SetDefaultPortNo(probe.localPort());
    }
    TClientSimulator::TOptions clientOptions;
    clientOptions.ShareDir = Share.path().toStdString();
    clientOptions.Name = u"Alpha";
    Client = std::make_unique<TClientSimulator>(clientOptions);
    ASSERT_TRUE(Client->Start()) << Client->ErrorText();

    TServerManagerOptions options;
    options.RefreshInterval = kManualInterval;
    options.Connection.SendInterval = kShortSendTick;
    options.Connection.BindAddress = QHostAddress(QHostAddress::LocalHost);
    options.Connection.LocalAddresses = {u"127.0.0.1"};
    // Every refresh tick judges the requests of the one before.
    options.SteadyClock = [this] { return Steady += kRoundMs; };
    Window = std::make_unique<TfrmServerManager>(Settings, options);
    ASSERT_TRUE(Window->Connection().Active());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Window->Manager().ClientList().Count() == 1; }, kWaitMs));
    ASSERT_TRUE(Listed());
    ASSERT_TRUE(Attacker.bind(QHostAddress(QHostAddress::LocalHost), 0));
  }

  bool Listed() const {
    return Window->Manager().ClientList().ClientIndex(Client->Address(), Client->Port()) != -1;
  }
  bool WaitForAnswers() const {
    return QTest::qWaitFor([&] { return Window->Manager().PendingCount() == 0; }, kWaitMs);
  }
  void Send(const Bytes& Datagram) {
    Attacker.writeDatagram(reinterpret_cast<const char*>(Datagram.data()),
                           static_cast<qint64>(Datagram.size()),
                           QHostAddress(QHostAddress::LocalHost),
                           static_cast<quint16>(Window->Connection().ConnectionPort()));
  }

  QTemporaryDir Share;
  TServerRegistrySettings Settings;
  std::unique_ptr<TClientSimulator> Client;
  std::unique_ptr<TfrmServerManager> Window;
  QUdpSocket Attacker;
  int64_t Steady = 0;  // ms, one round further at every look
};

TEST_F(THostileDatagrams, ClientStaysListedAndMemoryStaysBounded) {
  THostileTraffic traffic(Client->Address(), Client->Port());
  int64_t heapAtStart = 0;
  int ticks = 0;
  for (int sent = 0; sent < kDatagrams;) {
    // A burst, then the event loop until Ostrel has read what arrived.
    const int32_t before = Window->Connection().MsgsReceived();
    int nonEmpty = 0;
    for (int i = 0; i < kBurst && sent < kDatagrams; ++i, ++sent) {
      const Bytes datagram = traffic.Next(sent);
      Send(datagram);
      if (!datagram.empty()) ++nonEmpty;
    }
    // A datagram the kernel dropped is not waited for beyond the limit; the
    // count at the end shows that hardly any was.
    (void)QTest::qWaitFor([&] { return Window->Connection().MsgsReceived() - before >= nonEmpty; },
                          200);

    if (sent % kPerTick == 0) {
      // The refresh tick drops a client whose last request went unanswered.
      Window->RefreshTick();
      ++ticks;
      ASSERT_TRUE(Listed()) << "dropped at tick " << ticks << " after " << sent << " datagrams";
      ASSERT_TRUE(WaitForAnswers()) << "no answer after " << sent << " datagrams";
      EXPECT_EQ(Window->Manager().ClientList().Count(), 1);
      if (heapAtStart == 0) heapAtStart = HeapInUse();
    }
  }
  Window->RefreshTick();
  EXPECT_TRUE(Listed());
  EXPECT_GE(Client->RequestsAnswered(), ticks);
  // Nearly every non-empty datagram reached Ostrel: the traffic really went
  // through its decoder rather than being dropped by the kernel.
  EXPECT_GE(Window->Connection().MsgsReceived(), kDatagrams * 9 / 10);
  EXPECT_LT(HeapInUse() - heapAtStart, kMaxGrowthBytes);
  EXPECT_LE(Window->Connection().QueuedCount(), 1);
}

// A forged answer in the client's name whose record breaks off after its
// first fields must not rewrite the client's address: the client would no
// longer be asked at its own endpoint and would be dropped.
TEST_F(THostileDatagrams, DamagedForgedAnswerLeavesTheClientRecordAlone) {
  // The forgery is on its way before the request of the tick has left.
  Window->RefreshTick();
  ASSERT_EQ(Window->Manager().PendingCount(), 1);
  auto forged = CreateUDPMessage(TUDPMessageType::umtInfo, u"Client_Info");
  forged->SetSenderIP(Client->Address());
  forged->SetSenderPort(Client->Port());
  TBinaryStreamer fields(&forged->MsgContents());
  fields.SetStreamString(u"127.0.0.1");
  fields.SetStreamInteger(Client->Port() + 1);  // another endpoint, then nothing more
  Send(Encode(*forged));
  ASSERT_TRUE(WaitForAnswers());
  EXPECT_TRUE(Listed());
  const int32_t index =
      Window->Manager().ClientList().ClientIndex(Client->Address(), Client->Port());
  ASSERT_NE(index, -1);
  EXPECT_EQ(Window->Manager().ClientList().GetClientInfo(index).Name(), u"Alpha");

  // The client stays listed over the next ticks.
  for (int tick = 0; tick < 2; ++tick) {
    Window->RefreshTick();
    EXPECT_TRUE(WaitForAnswers());
    EXPECT_TRUE(Listed());
  }
  EXPECT_EQ(Window->Manager().ClientList().Count(), 1);
}

}  // namespace
