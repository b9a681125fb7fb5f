// The session over real UDP on 127.0.0.0/8 with simulated clients; the test
// runs the refresh ticks and moves both clocks itself.
#include "servermanager/net/server_manager.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <fstream>

#include "lib/memory_stream.h"
#include "servermanager/core/client_file.h"
#include "servermanager/net/server_registry_settings.h"
#include "servermanager/sim/client_simulator.h"
#include "tests/servermanager/net/client_farm.h"
#include "tests/servermanager/net/loopback.h"

namespace {

constexpr int32_t kShortSendTick = 5;  // ms
constexpr int64_t kRound = 10000;      // ms between the test's refresh ticks
constexpr TDateTime kStart = 46000.5;

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings.SetShareDir(Share.path().toStdString());
    Settings.SetDefaultPortNo(loopback::ClosedPort());
  }

  std::unique_ptr<TClientSimulator> AddClient(const std::u16string& Name, double MHz = 3000,
                                              int32_t Cores = 4) {
    TClientSimulator::TOptions options;
    options.ShareDir = Share.path().toStdString();
    options.Name = Name;
    auto client = std::make_unique<TClientSimulator>(options);
    client->Info().SetCPUSpeed(MHz);
    client->Info().SetNrCores(Cores);
    EXPECT_TRUE(client->Start()) << client->ErrorText();
    return client;
  }

  // A registration file that names Address:Port.
  void Register(const std::string& FileName, const std::u16string& Address, int32_t Port) {
    TClientFile file(Address, Port);
    SaveClientFile(file, Settings.EnsureDirectories().ClientDir + FileName);
  }

  void StartManager(int32_t SendInterval = kShortSendTick) {
    TServerManagerOptions options;
    options.RefreshInterval = loopback::kManualInterval;
    options.Connection = loopback::Options(SendInterval);
    options.Clock = [this] { return Clock; };
    options.SteadyClock = [this] { return Steady; };
    Manager = std::make_unique<TServerManager>(Settings, options);
    ASSERT_TRUE(Manager->Start());
    ASSERT_TRUE(Manager->Connection().Active());
  }

  bool Settled(int32_t Pending = 0) {
    return QTest::qWaitFor(
        [&] {
          return Manager->PendingCount() == Pending && !Manager->ChangePending() &&
                 Manager->Connection().QueuedCount() == 0;
        },
        loopback::kWaitMs);
  }
  void Tick(int64_t AfterMs = kRound) {
    Steady += AfterMs;
    Clock += AfterMs / 86400000.0;
    Manager->RefreshTick();
  }
  const TClientInfo* Record(const std::u16string& IP, int32_t Port) {
    const int32_t index = Manager->ClientList().ClientIndex(IP, Port);
    return index == -1 ? nullptr : &Manager->ClientList().GetClientInfo(index);
  }
  void Send(QUdpSocket& From, const QByteArray& Datagram) {
    From.writeDatagram(Datagram, QHostAddress(QHostAddress::LocalHost),
                       static_cast<quint16>(Manager->Connection().ConnectionPort()));
  }
  // Lets the event loop deliver what was sent to the session.
  void Deliver(int32_t Received) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return Manager->Connection().MsgsReceived() >= Received; },
                                loopback::kWaitMs));
    ASSERT_TRUE(Settled(Manager->PendingCount()));
  }

  QTemporaryDir Share;
  TServerRegistrySettings Settings;
  TDateTime Clock = kStart;
  int64_t Steady = 1000000;
  std::unique_ptr<TServerManager> Manager;
};

TEST_F(SessionTest, ForgedAnswersFromAnotherPortNeitherTakeOverNorPlantWhileTheClientWorks) {
  auto alpha = AddClient(u"Alpha");
  // A registered endpoint that never answers: the scan asks it and waits.
  loopback::TReceiver mute;
  const int32_t silent = mute.Port();
  Register("silent.clt", u"127.0.0.1", silent);
  StartManager();
  ASSERT_TRUE(Settled(1));
  ASSERT_NE(Record(alpha->Address(), alpha->Port()), nullptr);

  // Planting, while the scan waits for the silent endpoint: answers in its
  // name from another port, each with another record address.
  loopback::TReceiver attacker;
  int32_t received = Manager->Connection().MsgsReceived();
  for (int i = 0; i < 500; ++i) {
    Send(attacker.Socket(),
         loopback::InfoAnswer(u"127.0.0.1", silent, i, u"127.0.0.1", 40000 + i,
                              u"Planted " + QString::number(i).toStdU16String()));
    if (i % 50 == 49) Deliver(received += 50);
  }
  EXPECT_EQ(Manager->ClientList().Count(), 1);

  // Takeover, while Alpha is asked again: answers in its name that point
  // its record at the attacker race the genuine one.
  Tick();
  for (int i = 0; i < 500; ++i) {
    Send(attacker.Socket(), loopback::InfoAnswer(alpha->Address(), alpha->Port(), i, u"127.0.0.1",
                                                 attacker.Port(), u"Forged"));
    if (i % 50 == 49) Deliver(received += 50);
  }
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Manager->ClientList().Count(), 1);
  const TClientInfo* record = Record(alpha->Address(), alpha->Port());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Name(), u"Alpha");

  // A command goes to Alpha and nowhere else; Alpha keeps answering.
  std::vector<std::u16string> commands;
  alpha->SetOnCommand(
      [&](const std::u16string& Command, const std::u16string&) { commands.push_back(Command); });
  EXPECT_EQ(
      Manager->SendCommand(TClientCommand::ccShutDown, u"now", {{alpha->Address(), alpha->Port()}}),
      1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !commands.empty(); }, loopback::kWaitMs));
  EXPECT_EQ(commands, std::vector<std::u16string>{u"Shut_Down"});
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(attacker.Datagrams().empty());
  Tick();
  ASSERT_TRUE(Settled());
  EXPECT_NE(Record(alpha->Address(), alpha->Port()), nullptr);
}

TEST_F(SessionTest, AnEndpointThatWasAskedYieldsOneRecordPerRoundKeptUnderThatEndpoint) {
  // The registered endpoint answers many times, each answer naming another
  // record address: one row, under the endpoint of the file.
  QUdpSocket peer;
  ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
  Register("peer.clt", u"127.0.0.1", peer.localPort());
  StartManager();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Manager->Connection().MsgsSent() == 1; }, loopback::kWaitMs));
  for (int i = 0; i < 50; ++i)
    Send(peer, loopback::InfoAnswer(u"127.0.0.1", 30000 + i, -1, u"127.0.0.1", 30000 + i, u"Peer"));
  Deliver(50);
  ASSERT_EQ(Manager->ClientList().Count(), 1);
  EXPECT_EQ(Manager->ClientList().GetClientInfo(0).IPPort(), peer.localPort());
}

TEST_F(SessionTest, PeersThatAnswerFromTheirEndpointOrWithTheRequestNumberAreListed) {
  // A client written from the message format alone: it answers from its
  // registered endpoint, with no ReplyID and sender fields of its own idea.
  loopback::TReceiver plain;
  QObject::disconnect(&plain.Socket(), nullptr, nullptr, nullptr);
  QObject::connect(&plain.Socket(), &QUdpSocket::readyRead, [&] {
    while (plain.Socket().hasPendingDatagrams()) {
      const QNetworkDatagram request = plain.Socket().receiveDatagram();
      plain.Socket().writeDatagram(loopback::InfoAnswer(u"empty", -1, -1, u"", 0, u"Plain"),
                                   request.senderAddress(),
                                   static_cast<quint16>(request.senderPort()));
    }
  });
  Register("plain.clt", u"127.0.0.1", plain.Port());
  // A client registered as 127.0.0.2 whose socket takes every address: its
  // answer leaves from 127.0.0.1 and is tied to its request by ReplyID.
  TClientSimulator::TOptions options;
  options.ShareDir = Share.path().toStdString();
  options.Name = u"Multi";
  options.Address = QHostAddress("127.0.0.2");
  options.BindAddress = QHostAddress(QHostAddress::AnyIPv4);
  TClientSimulator multi(options);
  ASSERT_TRUE(multi.Start()) << multi.ErrorText();
  auto genuine = AddClient(u"Genuine");
  StartManager();
  ASSERT_TRUE(Settled());
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(Manager->ClientList().Count(), 3);
    ASSERT_NE(Record(u"127.0.0.1", plain.Port()), nullptr);
    EXPECT_EQ(Record(u"127.0.0.1", plain.Port())->Name(), u"Plain");
    ASSERT_NE(Record(u"127.0.0.2", multi.Port()), nullptr);
    EXPECT_EQ(Record(u"127.0.0.2", multi.Port())->Name(), u"Multi");
    EXPECT_NE(Record(genuine->Address(), genuine->Port()), nullptr);
    Tick();
    ASSERT_TRUE(Settled());
  }
}

TEST_F(SessionTest, UnsendableRegistrationFilesBesideGoodOnesLeaveEveryGoodClientListed) {
  Register("ipv6.clt", u"::1", 20000);
  Register("name.clt", u"calc-host.example", 20000);
  Register("port0.clt", u"127.0.0.1", 0);
  auto alpha = AddClient(u"Alpha");
  auto bravo = AddClient(u"Bravo", 2000, 2);
  StartManager();
  for (int tick = 0; tick < 3; ++tick) {
    ASSERT_TRUE(Settled()) << "tick " << tick;
    EXPECT_EQ(Manager->ClientList().Count(), 2) << "tick " << tick;
    EXPECT_NE(Record(alpha->Address(), alpha->Port()), nullptr);
    EXPECT_NE(Record(bravo->Address(), bravo->Port()), nullptr);
    Tick(kRound * 7);  // past the minute: the files are read again
    EXPECT_EQ(Manager->RefusedRegistrations(), 3);
  }
}

TEST_F(SessionTest, ARequestSentJustBeforeATickIsJudgedAtTheNextOne) {
  auto alpha = AddClient(u"Alpha");
  StartManager();
  ASSERT_TRUE(Settled());
  alpha->SetAnswering(false);
  Tick();
  ASSERT_TRUE(Settled(1));  // sent, unanswered
  Tick(1000);               // ms: within the two seconds' grace
  EXPECT_EQ(Manager->ClientList().Count(), 1);
  Tick(2000);
  EXPECT_EQ(Manager->ClientList().Count(), 0);
}

TEST_F(SessionTest, TwoThousandClientsWithACommandBurstBeforeATickLoseNone) {
  constexpr int kClients = 2000;
  // One socket answers for 127.0.1.1 and the 1,999 addresses after it.
  TClientSimulator farm(loopback::FarmOptions(Share.path().toStdString(), "127.0.1.1", kClients));
  ASSERT_TRUE(farm.Start()) << farm.ErrorText();
  // The send ticks run only when the test says, so that the burst is still
  // queued at the refresh tick.
  StartManager(loopback::kManualInterval);
  auto sendAll = [&] {
    while (Manager->Connection().QueuedCount() > 0) {
      Manager->Connection().SendQueuedData();
      // The farm reads (and answers) everything sent before the next tick.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            return farm.RequestsAnswered() + farm.CommandsReceived() >=
                   Manager->Connection().MsgsSent();
          },
          loopback::kWaitMs));
    }
  };
  sendAll();
  ASSERT_TRUE(Settled());
  ASSERT_EQ(Manager->ClientList().Count(), kClients);

  std::vector<TEndpoint> all;
  for (int32_t i = 0; i < kClients; ++i)
    all.push_back(TServerManager::EndpointOf(Manager->ClientList().GetClientInfo(i)));
  EXPECT_EQ(Manager->SendCommand(TClientCommand::ccRestart, u"p", all), kClients);
  EXPECT_GT(Manager->Connection().QueuedCount(), kClients);
  Tick();  // everything still queued
  EXPECT_EQ(Manager->ClientList().Count(), kClients);
  sendAll();
  ASSERT_TRUE(Settled());
  for (int tick = 0; tick < 2; ++tick) {
    Tick();
    EXPECT_EQ(Manager->ClientList().Count(), kClients);
    sendAll();
    ASSERT_TRUE(Settled());
  }
  EXPECT_EQ(farm.CommandsReceived(), kClients);
}

}  // namespace

namespace {

TEST_F(SessionTest, AShareDirectoryThatCannotBeMadeIsReportedAndTheDefaultUsed) {
  const std::string blocked = Share.filePath("file").toStdString();
  std::ofstream(blocked) << "a file where the directory should be";
  Settings.SetShareDir(blocked + "/share");
  StartManager();
  EXPECT_TRUE(Manager->LastError().startsWith(
      QString("无法使用共享的目录 %1/share/, 暂时改用 ").arg(QString::fromStdString(blocked))))
      << Manager->LastError().toStdString();
  EXPECT_TRUE(Manager->ShareDirIsTemporary());
  EXPECT_TRUE(Manager->ShareUnavailable());
}

}  // namespace
