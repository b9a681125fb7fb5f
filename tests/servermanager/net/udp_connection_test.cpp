#include "servermanager/net/udp_connection.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <limits>
#include <stdexcept>

#include "lib/binary_streamer.h"
#include "lib/text.h"
#include "servermanager/core/endpoint.h"
#include "tests/servermanager/net/loopback.h"

namespace {

using loopback::TLog;
using loopback::TReceiver;

// A command message whose datagram, as SendMessage writes it from
// Connection, is exactly Size bytes long.
std::unique_ptr<TUDPMessage> MessageOfSize(const TUDPConnection& Connection, int32_t Size,
                                           const std::u16string& Param = u"Restart") {
  auto message = CreateUDPMessage(TUDPMessageType::umtCommand, Param);
  message->SetSenderIP(Connection.ConnectionIP());
  message->SetSenderPort(Connection.ConnectionPort());
  TMemoryStream probe;
  message->WriteToStream(probe);
  const std::vector<uint8_t> padding(static_cast<size_t>(Size - probe.Size()), 0x5A);
  message->MsgContents().Write(padding.data(), static_cast<int32_t>(padding.size()));
  return message;
}

// Sockets holding Count consecutive ports of 127.0.0.1 from a free base.
struct TTakenPorts {
  int32_t Base = 0;
  std::vector<std::unique_ptr<QUdpSocket>> Sockets;

  explicit TTakenPorts(int32_t Count, int32_t FixedBase = 0) {
    for (int attempt = 0; attempt < 50 && Sockets.empty(); ++attempt) {
      const int32_t base =
          FixedBase ? FixedBase : 30000 + QRandomGenerator::global()->bounded(20000);
      for (int32_t port = base; port < base + Count; ++port) {
        auto socket = std::make_unique<QUdpSocket>();
        if (!socket->bind(QHostAddress(QHostAddress::LocalHost), static_cast<quint16>(port),
                          QAbstractSocket::DontShareAddress)) {
          Sockets.clear();
          break;
        }
        Sockets.push_back(std::move(socket));
      }
      if (!Sockets.empty()) Base = base;
      if (FixedBase) break;
    }
  }
};

std::vector<std::string> LinesStartingWith(const TLog& Log, const std::string& Prefix) {
  std::vector<std::string> lines;
  for (const auto& line : Log.Lines)
    if (line.first.rfind(Prefix, 0) == 0) lines.push_back(line.first);
  return lines;
}

constexpr char kGiveUpLine[] = "Failed to connect on 10 ports. Aborting trying to connect.";

// An open connection on an ephemeral port of 127.0.0.1 whose send tick only
// runs when the test calls it.
class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Connection = std::make_unique<TUDPConnection>(loopback::ClosedPort(), loopback::Options());
    Log.Attach(*Connection);
    ASSERT_TRUE(Connection->SetupConnection());
    ASSERT_TRUE(Connection->Active());
  }
  void TearDown() override {
    // Nothing left for the close to wait for.
    for (int i = 0; i < 100 && Connection->QueuedCount() > 0; ++i) Connection->SendQueuedData();
  }
  void Queue(TUDPMessage& Message, int32_t Port) {
    Connection->SendMessage(Message, loopback::kAddress, Port);
  }

  std::unique_ptr<TUDPConnection> Connection;
  TLog Log;
  TReceiver Receiver;
};

}  // namespace

TEST(UDPConnectionCreate, RaisesInvalidPortErrorForAPortOutsideOneTo65535) {
  for (const int32_t port : {0, -1, 65536, std::numeric_limits<int32_t>::max()}) {
    try {
      TUDPConnection connection(port, loopback::Options());
      FAIL() << "port " << port << " accepted";
    } catch (const EInvalidOperation& e) {
      EXPECT_STREQ("在无效的端口尝试建立互联网连接", e.what());
    }
  }
}

TEST(UDPConnectionSetup, TriesElevenPortsAndStaysInactiveWhenAllAreTaken) {
  TTakenPorts taken(TUDPConnection::kPortsTried);
  ASSERT_FALSE(taken.Sockets.empty()) << "no 11 free consecutive ports";
  TUDPConnection connection(taken.Base, loopback::Options());
  TLog log;
  log.Attach(connection);

  EXPECT_TRUE(connection.SetupConnection());
  EXPECT_FALSE(connection.Active());
  EXPECT_EQ(-1, connection.ConnectionPort());
  const auto failures = LinesStartingWith(log, "Connecting on port ");
  ASSERT_EQ(11u, failures.size());
  for (int32_t i = 0; i < 11; ++i)
    EXPECT_EQ(0u,
              failures[static_cast<size_t>(i)].rfind(
                  Format("Connecting on port %d failed with exception -> ", taken.Base + i), 0));
  EXPECT_TRUE(log.Has(kGiveUpLine, TLogMsgType::lmtNetError));
  EXPECT_TRUE(log.Has("设定 IP 连接", TLogMsgType::lmtNetwork));
  EXPECT_TRUE(log.Has("Local IP Address found -> 127.0.0.1", TLogMsgType::lmtNetwork));

  // Inactive: nothing is queued.
  auto message = CreateUDPMessage(TUDPMessageType::umtRequest, u"Client_Info");
  connection.SendMessage(*message, loopback::kAddress, taken.Base);
  EXPECT_EQ(0, connection.QueuedCount());
  EXPECT_EQ(u"empty", message->SenderIP());
}

TEST(UDPConnectionSetup, OpensTheEleventhPortWithoutGivingUp) {
  TTakenPorts taken(TUDPConnection::kPortsTried);
  ASSERT_FALSE(taken.Sockets.empty()) << "no 11 free consecutive ports";
  taken.Sockets.back().reset();  // default port + 10 is free again
  TUDPConnection connection(taken.Base, loopback::Options());
  TLog log;
  log.Attach(connection);

  EXPECT_TRUE(connection.SetupConnection());
  EXPECT_TRUE(connection.Active());
  EXPECT_EQ(taken.Base + 10, connection.ConnectionPort());
  EXPECT_EQ(10u, LinesStartingWith(log, "Connecting on port ").size());
  EXPECT_EQ(0u, log.Count(kGiveUpLine));
  // A second setup on an active connection changes nothing.
  EXPECT_TRUE(connection.SetupConnection());
  EXPECT_EQ(1u, log.Count("设定 IP 连接"));
}

TEST(UDPConnectionSetup, TheTenAfterTheDefaultStopAtTheHighestPortInsteadOfWrapping) {
  TTakenPorts taken(6, 65530);
  if (taken.Sockets.empty()) GTEST_SKIP() << "ports 65530-65535 are in use";
  TUDPConnection connection(65530, loopback::Options());
  TLog log;
  log.Attach(connection);

  EXPECT_TRUE(connection.SetupConnection());
  // Port 0 would be any free port the system picks, where no client looks.
  EXPECT_FALSE(connection.Active());
  const auto failures = LinesStartingWith(log, "Connecting on port ");
  ASSERT_EQ(6u, failures.size());
  EXPECT_EQ(0u, failures.back().rfind("Connecting on port 65535 failed", 0));
  EXPECT_TRUE(log.Has(kGiveUpLine, TLogMsgType::lmtNetError));
}

TEST_F(ConnectionTest, StampsTheMessageWithItsOwnEndpointAndSendsItOnTheTick) {
  auto message = CreateUDPMessage(TUDPMessageType::umtRequest, u"Client_Info");
  Queue(*message, Receiver.Port());
  EXPECT_EQ(u"127.0.0.1", message->SenderIP());
  EXPECT_EQ(Connection->ConnectionPort(), message->SenderPort());
  EXPECT_EQ(1, Connection->QueuedCount());
  EXPECT_EQ(0, Connection->MsgsSent());

  Connection->SendQueuedData();
  ASSERT_TRUE(Receiver.WaitFor(1));
  const auto received = TReceiver::Decode(Receiver.Datagrams()[0]);
  ASSERT_TRUE(received);
  EXPECT_EQ(TUDPMessageType::umtRequest, received->MsgType());
  EXPECT_EQ(u"Client_Info", received->MsgParam());
  EXPECT_EQ(u"127.0.0.1", received->SenderIP());
  EXPECT_EQ(Connection->ConnectionPort(), received->SenderPort());
  EXPECT_EQ(message->MessageID(), received->MessageID());
  EXPECT_EQ(Connection->ConnectionPort(), Receiver.Datagrams()[0].senderPort());
  EXPECT_EQ(1, Connection->MsgsSent());
  EXPECT_EQ(Receiver.Datagrams()[0].data().size(), Connection->BytesSent());
  EXPECT_EQ(0, Connection->QueuedCount());
}

TEST_F(ConnectionTest, SendsAtMost128KiBPerTickInQueueOrder) {
  std::vector<int32_t> ids;
  for (int i = 0; i < 17; ++i) {
    auto message = MessageOfSize(*Connection, 8000);
    ids.push_back(message->MessageID());
    Queue(*message, Receiver.Port());
  }
  Connection->SendQueuedData();
  EXPECT_EQ(16, Connection->MsgsSent());
  EXPECT_EQ(16 * 8000, Connection->BytesSent());
  EXPECT_EQ(1, Connection->QueuedCount());

  Connection->SendQueuedData();
  EXPECT_EQ(17, Connection->MsgsSent());
  EXPECT_EQ(0, Connection->QueuedCount());
  ASSERT_TRUE(Receiver.WaitFor(17));
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(8000, Receiver.Datagrams()[i].data().size());
    EXPECT_EQ(ids[i], TReceiver::Decode(Receiver.Datagrams()[i])->MessageID());
  }
}

TEST_F(ConnectionTest, DropsAnOversizedDatagramAndLetsTheRestWaitForTheNextTick) {
  auto before = MessageOfSize(*Connection, 400);
  auto oversized = MessageOfSize(*Connection, 8193, u"Big");
  auto after = MessageOfSize(*Connection, 400);
  Queue(*before, Receiver.Port());
  Queue(*oversized, Receiver.Port());
  Queue(*after, Receiver.Port());

  Connection->SendQueuedData();
  EXPECT_EQ(1, Connection->MsgsSent());
  EXPECT_EQ(1, Connection->QueuedCount());
  EXPECT_TRUE(Log.Has("信息 (指令 [Big] 至 IP 127.0.0.1, 8193 bytes) 太大传送. 最大的尺寸是 8192",
                      TLogMsgType::lmtNetError));

  Connection->SendQueuedData();
  EXPECT_EQ(2, Connection->MsgsSent());
  ASSERT_TRUE(Receiver.WaitFor(2));
  EXPECT_EQ(before->MessageID(), TReceiver::Decode(Receiver.Datagrams()[0])->MessageID());
  EXPECT_EQ(after->MessageID(), TReceiver::Decode(Receiver.Datagrams()[1])->MessageID());
}

TEST_F(ConnectionTest, WarnsWhenTheQueueGrowsPastTheThresholdAndRaisesIt) {
  // The threshold belongs to the process; start from where it stands.
  const int32_t threshold = SendThreshold();
  const std::string first = Format("警告: 连接超上限, 多于 %d 信息正在列队", threshold);
  const std::string second = Format("警告: 连接超上限, 多于 %d 信息正在列队", threshold + 20);
  auto message = CreateUDPMessage(TUDPMessageType::umtRequest, u"Client_Info");
  for (int32_t i = 0; i < threshold; ++i) Queue(*message, Receiver.Port());
  EXPECT_EQ(0u, Log.Count(first));

  Queue(*message, Receiver.Port());
  EXPECT_TRUE(Log.Has(first, TLogMsgType::lmtNetwork));
  EXPECT_EQ(threshold + 20, SendThreshold());

  for (int32_t i = 0; i < 19; ++i) Queue(*message, Receiver.Port());
  EXPECT_EQ(0u, Log.Count(second));
  Queue(*message, Receiver.Port());  // more than threshold + 20 now
  EXPECT_EQ(1u, Log.Count(second));
  EXPECT_EQ(1u, Log.Count(first));
  // Nothing is dropped for length.
  EXPECT_EQ(threshold + 21, Connection->QueuedCount());
}

TEST_F(ConnectionTest, DropsADatagramThatCanNeverBeSentInsteadOfBlockingTheQueue) {
  auto message = CreateUDPMessage(TUDPMessageType::umtRequest, u"Client_Info");
  Connection->SendMessage(*message, u"not an address", 20000);
  Queue(*message, Receiver.Port());
  Connection->SendQueuedData();
  EXPECT_EQ(0, Connection->QueuedCount());
  ASSERT_TRUE(Receiver.WaitFor(1));
  EXPECT_EQ(1, Connection->MsgsSent());
  EXPECT_EQ(1u,
            LinesStartingWith(Log, "Sending data to not an address:20000 generated exception -> ")
                .size());
}

TEST_F(ConnectionTest, ReportsPortUnreachableAsHostErrorOfThatPeerAndKeepsSending) {
  std::vector<std::pair<std::u16string, int32_t>> hostErrors;
  QObject::connect(Connection.get(), &TUDPConnection::HostError,
                   [&](const std::u16string& IP, int32_t Port, const std::string&) {
                     hostErrors.emplace_back(IP, Port);
                   });
  const int32_t closed = loopback::ClosedPort();
  auto message = CreateUDPMessage(TUDPMessageType::umtRequest, u"Client_Info");
  Queue(*message, closed);
  Queue(*message, Receiver.Port());
  Queue(*message, closed);
  Queue(*message, Receiver.Port());

  // A pending ICMP error fails the next send on the socket; the connection
  // reads it and sends again, so that one dead peer does not stall the rest.
  Connection->SendQueuedData();
  EXPECT_EQ(0, Connection->QueuedCount());
  ASSERT_TRUE(Receiver.WaitFor(2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return hostErrors.size() >= 2; }, loopback::kWaitMs));
  for (const auto& error : hostErrors) {
    EXPECT_EQ(u"127.0.0.1", error.first);
    EXPECT_EQ(closed, error.second);
  }
  // Not a log line each: any host can send them, and the receiver decides
  // how often they are worth one.
  EXPECT_TRUE(LinesStartingWith(Log, "Server Exception [").empty());
}

TEST_F(ConnectionTest, DecodesEveryPendingDatagramWithItsSourceAndCountsItWithoutALogLine) {
  std::vector<std::shared_ptr<TUDPMessage>> received;
  std::vector<TEndpoint> sources;
  QObject::connect(Connection.get(), &TUDPConnection::MessageReceived,
                   [&](std::shared_ptr<TUDPMessage> AMsg, const std::u16string& IP, int32_t Port) {
                     received.push_back(std::move(AMsg));
                     sources.push_back({IP, Port});
                   });
  const size_t linesBefore = Log.Lines.size();
  // More than one readiness signal reads at once.
  constexpr int kCount = 300;
  for (int i = 0; i < kCount; ++i) {
    auto message = CreateUDPMessage(TUDPMessageType::umtInfo, u"Client_Info");
    TMemoryStream bytes;
    message->WriteToStream(bytes);
    Receiver.Socket().writeDatagram(reinterpret_cast<const char*>(bytes.Memory()), bytes.Size(),
                                    QHostAddress(QHostAddress::LocalHost),
                                    static_cast<quint16>(Connection->ConnectionPort()));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() >= kCount; }, loopback::kWaitMs));
  EXPECT_EQ(kCount, Connection->MsgsReceived());
  for (const TEndpoint& source : sources)
    EXPECT_EQ((TEndpoint{u"127.0.0.1", Receiver.Port()}), source);
  // A flood of answers must not become a flood of log lines.
  EXPECT_EQ(linesBefore, Log.Lines.size());
}

TEST_F(ConnectionTest, HandlesEmptyUndecodableAndUnknownDatagrams) {
  std::vector<std::shared_ptr<TUDPMessage>> received;
  QObject::connect(Connection.get(), &TUDPConnection::MessageReceived,
                   [&](std::shared_ptr<TUDPMessage> AMsg, const std::u16string&, int32_t) {
                     received.push_back(std::move(AMsg));
                   });
  const QHostAddress address(QHostAddress::LocalHost);
  const auto port = static_cast<quint16>(Connection->ConnectionPort());
  QUdpSocket& peer = Receiver.Socket();
  std::vector<std::string> refused;
  QObject::connect(Connection.get(), &TUDPConnection::DatagramRefused,
                   [&](const std::u16string& IP, int32_t Port, const std::string& Reason) {
                     EXPECT_EQ((TEndpoint{u"127.0.0.1", Receiver.Port()}), (TEndpoint{IP, Port}));
                     refused.push_back(Reason);
                   });

  peer.writeDatagram(QByteArray(), address, port);
  peer.writeDatagram(QByteArray("not a message"), address, port);
  auto unknown = CreateUDPMessage(static_cast<TUDPMessageType>(9), u"Odd");
  TMemoryStream bytes;
  unknown->WriteToStream(bytes);
  peer.writeDatagram(reinterpret_cast<const char*>(bytes.Memory()), bytes.Size(), address, port);

  // Datagrams from one socket arrive in order: the last one comes last.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, loopback::kWaitMs));
  // The unknown kind still reaches the receiver (who refuses it); the
  // garbage is refused here.
  ASSERT_EQ(1u, received.size());
  EXPECT_EQ(9, static_cast<int>(received[0]->MsgType()));
  EXPECT_EQ(refused, (std::vector<std::string>{"empty datagram", "not a message"}));
  // The empty datagram is not counted; the other two are.
  EXPECT_EQ(2, Connection->MsgsReceived());
  EXPECT_EQ(13 + bytes.Size(), Connection->BytesReceived());
}

TEST_F(ConnectionTest, ReportsAnExceptionOfTheReceiverLineByLineLastFirstAndOnceAsHostError) {
  QObject::connect(Connection.get(), &TUDPConnection::MessageReceived,
                   [](std::shared_ptr<TUDPMessage>, const std::u16string&, int32_t) {
                     throw std::runtime_error("one\ntwo\nthree");
                   });
  std::vector<std::pair<std::u16string, int32_t>> hostErrors;
  QObject::connect(Connection.get(), &TUDPConnection::HostError,
                   [&](const std::u16string& IP, int32_t Port, const std::string&) {
                     hostErrors.emplace_back(IP, Port);
                   });
  auto message = CreateUDPMessage(TUDPMessageType::umtInfo, u"Client_Info");
  TMemoryStream bytes;
  message->WriteToStream(bytes);
  Receiver.Socket().writeDatagram(reinterpret_cast<const char*>(bytes.Memory()), bytes.Size(),
                                  QHostAddress(QHostAddress::LocalHost),
                                  static_cast<quint16>(Connection->ConnectionPort()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !hostErrors.empty(); }, loopback::kWaitMs));
  ASSERT_EQ(1u, hostErrors.size());
  EXPECT_EQ(u"127.0.0.1", hostErrors[0].first);
  EXPECT_EQ(Receiver.Port(), hostErrors[0].second);
  const auto lines = LinesStartingWith(Log, "Server Exception [");
  const std::string prefix = Format("Server Exception [127.0.0.1:%d] -> ", Receiver.Port());
  EXPECT_EQ((std::vector<std::string>{prefix + "three", prefix + "two", prefix + "one"}), lines);
}

TEST(UDPConnectionClose, SendsWhatIsQueuedBeforeClosing) {
  constexpr int32_t kShortTick = 10;  // ms
  TReceiver receiver;
  TUDPConnection connection(loopback::ClosedPort(), loopback::Options(kShortTick));
  ASSERT_TRUE(connection.SetupConnection());
  auto message = CreateUDPMessage(TUDPMessageType::umtCommand, u"Restart");
  for (int i = 0; i < 3; ++i) connection.SendMessage(*message, loopback::kAddress, receiver.Port());

  connection.CloseConnection();
  EXPECT_EQ(0, connection.QueuedCount());
  EXPECT_EQ(3, connection.MsgsSent());
  EXPECT_FALSE(connection.Active());
  EXPECT_EQ(-1, connection.ConnectionPort());
  EXPECT_TRUE(receiver.WaitFor(3));

  // It may be opened again, with the address list found the first time.
  EXPECT_TRUE(connection.SetupConnection());
  EXPECT_TRUE(connection.Active());
}

TEST_F(ConnectionTest, ADatagramOfTheLargestSizeGoesBothWaysAndOneByteMoreIsRefused) {
  std::vector<std::shared_ptr<TUDPMessage>> received;
  QObject::connect(Connection.get(), &TUDPConnection::MessageReceived,
                   [&](std::shared_ptr<TUDPMessage> AMsg, const std::u16string&, int32_t) {
                     received.push_back(std::move(AMsg));
                   });
  size_t refused = 0;
  QObject::connect(Connection.get(), &TUDPConnection::DatagramRefused,
                   [&](const std::u16string&, int32_t, const std::string&) { ++refused; });
  struct TCase {
    int32_t Size;
    bool Sent;
  };
  for (const TCase& c : {TCase{TUDPConnection::kMaxDatagramSize, true},
                         TCase{TUDPConnection::kMaxDatagramSize + 1, false}}) {
    auto message = MessageOfSize(*Connection, c.Size, u"Edge");
    const int32_t sentBefore = Connection->MsgsSent();
    const size_t receivedBefore = Receiver.Datagrams().size();
    Queue(*message, Receiver.Port());
    Connection->SendQueuedData();
    EXPECT_EQ(0, Connection->QueuedCount()) << c.Size;
    EXPECT_EQ(sentBefore + (c.Sent ? 1 : 0), Connection->MsgsSent()) << c.Size;
    if (c.Sent) {
      ASSERT_TRUE(Receiver.WaitFor(receivedBefore + 1));
      EXPECT_EQ(c.Size, Receiver.Datagrams().back().data().size());
    }
    // The same bytes sent to the connection arrive whole, or not at all.
    TMemoryStream bytes;
    message->WriteToStream(bytes);
    ASSERT_EQ(c.Size, bytes.Size());
    const size_t decodedBefore = received.size();
    Receiver.Socket().writeDatagram(reinterpret_cast<const char*>(bytes.Memory()), bytes.Size(),
                                    QHostAddress(QHostAddress::LocalHost),
                                    static_cast<quint16>(Connection->ConnectionPort()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() > decodedBefore || refused > 0; },
                                loopback::kWaitMs));
    ASSERT_EQ(decodedBefore + (c.Sent ? 1 : 0), received.size()) << c.Size;
    EXPECT_EQ(c.Sent ? 0u : 1u, refused) << c.Size;
    if (c.Sent) {
      EXPECT_EQ(message->MsgContents().Size(), received.back()->MsgContents().Size());
    }
  }
  EXPECT_TRUE(Log.Has("信息 (指令 [Edge] 至 IP 127.0.0.1, 8193 bytes) 太大传送. 最大的尺寸是 8192",
                      TLogMsgType::lmtNetError));
}

TEST_F(ConnectionTest, ADestinationThatCanNeverBeSentToIsDroppedAndTheQueueMovesOn) {
  std::vector<std::pair<std::u16string, int32_t>> hostErrors;
  QObject::connect(Connection.get(), &TUDPConnection::HostError,
                   [&](const std::u16string& IP, int32_t Port, const std::string&) {
                     hostErrors.emplace_back(IP, Port);
                   });
  auto message = CreateUDPMessage(TUDPMessageType::umtRequest, u"Client_Info");
  for (const char16_t* address : {u"::1", u"not.an.address"})
    Connection->SendMessage(*message, address, 20000);
  Queue(*message, Receiver.Port());
  Connection->SendQueuedData();
  EXPECT_EQ(0, Connection->QueuedCount());
  ASSERT_TRUE(Receiver.WaitFor(1));
  EXPECT_EQ(1, Connection->MsgsSent());
  EXPECT_EQ(hostErrors, (std::vector<std::pair<std::u16string, int32_t>>{
                            {u"::1", 20000}, {u"not.an.address", 20000}}));
}
