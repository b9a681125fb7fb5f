// The session against a LAN where any host sends any datagram and anyone
// who writes the share plants registration files. Everything runs over real
// UDP on 127.0.0.0/8; the test moves both clocks and runs the ticks itself.
// A test peer's own socket stands in for a forged source address (a host
// without source filtering can send from any address).
#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <filesystem>

#include "lib/memory_stream.h"
#include "servermanager/core/client_file.h"
#include "servermanager/net/server_manager.h"
#include "servermanager/net/server_registry_settings.h"
#include "servermanager/sim/client_simulator.h"
#include "tests/servermanager/net/loopback.h"

namespace {

constexpr int64_t kRound = 10000;  // ms between the test's refresh ticks
// Counted in days, so .5 is noon; Tick converts its milliseconds to this unit.
constexpr TDateTime kStart = 46000.5;

// QByteArray copies the bytes, so the result stays valid after the local stream is gone.
QByteArray Bytes(TUDPMessage& Message) {
  TMemoryStream bytes;
  Message.WriteToStream(bytes);
  return QByteArray(reinterpret_cast<const char*>(bytes.Memory()),
                    static_cast<qsizetype>(bytes.Size()));
}

// Runs a manager on a temporary share under the test's control. Time moves only through Clock and
// Steady, requests leave only through SendAll unless a test asks for a short send interval, and
// Tick starts the next round. The usual order is Register, StartManager, SendAll, wait for the
// peer, answer, Delivered, then look at Record or the log.
class HostileLanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings.SetShareDir(Share.path().toStdString());
    Settings.SetDefaultPortNo(loopback::ClosedPort());
  }

  void TearDown() override {
    // Nothing left queued for the close to wait for (the send tick is the
    // test's).
    if (Manager) SendAll();
  }
  // Plants a registration file as a client on the share would. Neither address nor port is checked
  // here, so that tests can write unusable ones.
  void Register(const std::string& FileName, const std::u16string& Address, int32_t Port) {
    TClientFile file(Address, Port);
    SaveClientFile(file, Settings.EnsureDirectories().ClientDir + FileName);
  }

  // SendInterval: the manual one leaves requests queued until SendAll.
  void StartManager(int32_t SendInterval = loopback::kManualInterval,
                    TUDPConnectionOptions Connection = loopback::Options()) {
    TServerManagerOptions options;
    options.RefreshInterval = loopback::kManualInterval;
    // The interval is set after the move, so SendInterval replaces whatever interval the
    // Connection argument holds.
    options.Connection = std::move(Connection);
    options.Connection.SendInterval = SendInterval;
    // Both functions read the fixture's members at each call, so moving Clock or Steady takes
    // effect in the running manager.
    options.Clock = [this] { return Clock; };
    options.SteadyClock = [this] { return Steady; };
    options.LocalBroadcasts = std::vector<std::u16string>{u"10.250.0.255", u"127.255.255.255"};
    Manager = std::make_unique<TServerManager>(Settings, options);
    // Connected before Start, so that lines logged during the first scan are caught too.
    QObject::connect(Manager.get(), &TServerManager::LogLine,
                     [this](const QString& Text, TLogMsgType) { Log << Text; });
    // A failed ASSERT returns from this helper only, which therefore has to be void; the calling
    // test carries on.
    ASSERT_TRUE(Manager->Start());
    ASSERT_TRUE(Manager->Connection().Active());
  }
  int32_t Port() const { return Manager->Connection().ConnectionPort(); }
  // Repeats because one call may leave requests queued.
  void SendAll() {
    while (Manager->Connection().QueuedCount() > 0) Manager->Connection().SendQueuedData();
  }
  void Tick(int64_t AfterMs = kRound) {
    // Both clocks move before the tick, so the manager sees the new time during it. 86400000 is
    // the number of milliseconds in a day; a round of 10000 is about 0.000116 day.
    Steady += AfterMs;
    Clock += AfterMs / 86400000.0;
    Manager->RefreshTick();
  }
  // Lets the event loop deliver datagrams until Count have been read.
  bool Delivered(int32_t Count) {
    // Count is the total since the connection started, not the number of new datagrams, and
    // refused ones count as well. Callers therefore keep a running total.
    return QTest::qWaitFor(
        [&] { return Manager->Connection().MsgsReceived() >= Count && !Manager->ChangePending(); },
        loopback::kWaitMs);
  }
  // Gives a pointer into the manager's list, or null if the endpoint has no record. Ask again
  // after each tick or answer instead of keeping it, since the record may be dropped or replaced.
  const TClientInfo* Record(int32_t Port) {
    const int32_t index = Manager->ClientList().ClientIndex(u"127.0.0.1", Port);
    return index == -1 ? nullptr : &Manager->ClientList().GetClientInfo(index);
  }
  int LinesContaining(const QString& Text) const {
    int n = 0;
    for (const QString& line : Log) n += line.contains(Text) ? 1 : 0;
    return n;
  }

  QTemporaryDir Share;
  TServerRegistrySettings Settings;
  TDateTime Clock = kStart;
  int64_t Steady = 1000000;
  std::unique_ptr<TServerManager> Manager;
  QStringList Log;
};

TEST_F(HostileLanTest, RegistrationsOfNoSingleUnicastEndpointAreRefusedBeforeAnythingIsSent) {
  struct TCase {
    const char* File;
    std::u16string Address;
    int32_t Port;
  };
  // File names differ because the log is searched for each of them below. The last port has 20000
  // in its low 16 bits, so cutting it to 16 bits would make it look valid.
  const TCase cases[] = {
      {"subnet-broadcast.clt", u"10.250.0.255", 20000},
      {"loopback-broadcast.clt", u"127.255.255.255", 20000},
      {"limited-broadcast.clt", u"255.255.255.255", 20000},
      {"multicast.clt", u"224.0.0.1", 20000},
      {"multicast-top.clt", u"239.255.255.250", 20000},
      {"reserved.clt", u"240.1.2.3", 20000},
      {"this-network.clt", u"0.0.0.0", 20000},
      {"this-network-other.clt", u"0.1.2.3", 20000},
      {"short.clt", u"127.1", 20000},
      {"hex.clt", u"0x7f.0.0.1", 20000},
      {"number.clt", u"2130706433", 20000},
      {"octal.clt", u"0177.0.0.1", 20000},
      {"padded.clt", u"127.000.000.001", 20000},
      {"spaced.clt", u" 127.0.0.1", 20000},
      {"name.clt", u"localhost", 20000},
      {"port-negative.clt", u"127.0.0.1", -1},
      {"port-zero.clt", u"127.0.0.1", 0},
      {"port-wrapping.clt", u"127.0.0.1", 65536 + 20000},
  };
  for (const TCase& c : cases) Register(c.File, c.Address, c.Port);
  // One real client among the bad files shows that refusing them does not stop the scan.
  TClientSimulator::TOptions options;
  options.ShareDir = Share.path().toStdString();
  options.Name = u"Genuine";
  TClientSimulator genuine(options);
  ASSERT_TRUE(genuine.Start()) << genuine.ErrorText();

  StartManager(5);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Manager->ClientList().Count() == 1; }, loopback::kWaitMs));
  // One request went out: the genuine client's.
  EXPECT_EQ(1, Manager->Connection().MsgsSent());
  EXPECT_EQ(0, Manager->PendingCount());
  const int32_t refused = static_cast<int32_t>(std::size(cases));
  EXPECT_EQ(refused, Manager->RefusedRegistrations());
  for (const TCase& c : cases) EXPECT_EQ(1, LinesContaining(QString::fromLatin1(c.File))) << c.File;

  // The scan a minute later refuses them again, without a second line.
  Tick(kRound * 7);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Manager->PendingCount() == 0; }, loopback::kWaitMs));
  // Still 18 and not 36: the figure describes the latest scan and does not add up over scans.
  EXPECT_EQ(refused, Manager->RefusedRegistrations());
  for (const TCase& c : cases) EXPECT_EQ(1, LinesContaining(QString::fromLatin1(c.File))) << c.File;
  // The second request is the new round's question to the genuine client.
  EXPECT_EQ(2, Manager->Connection().MsgsSent());
}

TEST_F(HostileLanTest, ForgedAnswersLeaveTheGenuineRecord) {
  // Each case: what the forger sends from the registered endpoint, and
  // when; the genuine answer carries the request's number.
  enum class TWhen { wBeforeTheSend, wAfterTheSend };
  struct TCase {
    const char* Name;
    TWhen When;
    bool ReplyWithOffByOne;  // else ReplyID -1
  };
  const TCase cases[] = {
      {"before the send, no ReplyID", TWhen::wBeforeTheSend, false},
      {"before the send, a guessed ReplyID", TWhen::wBeforeTheSend, true},
      {"after the send, a wrong ReplyID", TWhen::wAfterTheSend, true},
  };
  for (const TCase& c : cases) {
    // A new peer, and thus a new socket, for each case; its registration goes under the same file
    // name.
    loopback::TManualPeer peer;
    Register("peer.clt", u"127.0.0.1", peer.Port());
    StartManager();
    // Start has already scanned the share and queued the request, which waits until SendAll.
    ASSERT_EQ(1, Manager->PendingCount()) << c.Name;
    int32_t received = 0;
    if (c.When == TWhen::wBeforeTheSend) {
      // The request is still queued: nothing it could be an answer to.
      peer.Answer(c.ReplyWithOffByOne ? 1 : -1, u"Forged", Port());
      ASSERT_TRUE(Delivered(++received)) << c.Name;
      EXPECT_EQ(nullptr, Record(peer.Port())) << c.Name;
    }
    SendAll();
    ASSERT_TRUE(peer.WaitForRequests(1)) << c.Name;
    const int32_t id = peer.Requests().back();
    if (c.When == TWhen::wAfterTheSend) {
      // Comes from the right endpoint while a request is open, so only the number can give it
      // away.
      peer.Answer(id + 1, u"Forged", Port());
      ASSERT_TRUE(Delivered(++received)) << c.Name;
      EXPECT_EQ(nullptr, Record(peer.Port())) << c.Name;
    }
    // Accepted after the forgery, which shows that a refused answer does not use up the open
    // request.
    peer.Answer(id, u"Genuine", Port());
    ASSERT_TRUE(Delivered(++received)) << c.Name;
    ASSERT_NE(nullptr, Record(peer.Port())) << c.Name;
    EXPECT_EQ(u"Genuine", Record(peer.Port())->Name()) << c.Name;
    // The session ends before its registration is removed, and the next case starts on a share
    // without it.
    Manager.reset();
    std::filesystem::remove(Settings.ClientDir() + "peer.clt");
  }
}

TEST_F(HostileLanTest, AnEchoingClientIsNotReplacedByAForgeryFromItsAddressWithoutTheNumber) {
  loopback::TManualPeer peer;
  Register("peer.clt", u"127.0.0.1", peer.Port());
  StartManager();
  SendAll();
  ASSERT_TRUE(peer.WaitForRequests(1));
  // This answer carries the request's number. From then on the client is held to it: an answer
  // with -1 is refused below, whereas the next test's peer, which never sends a number, is
  // accepted with -1.
  peer.Answer(peer.Requests().back(), u"Genuine", Port());
  ASSERT_TRUE(Delivered(1));
  ASSERT_NE(nullptr, Record(peer.Port()));

  // The tick queues the second round's request, and SendAll lets it out.
  Tick();
  SendAll();
  ASSERT_TRUE(peer.WaitForRequests(2));
  // The forgery wins the race but carries no number: refused, and the
  // genuine answer still finds its request.
  peer.Answer(-1, u"Forged", Port());
  peer.Answer(peer.Requests().back(), u"Genuine again", Port());
  // One answer from the first round, then the forgery and the genuine one, make three.
  ASSERT_TRUE(Delivered(3));
  EXPECT_EQ(u"Genuine again", Record(peer.Port())->Name());
  EXPECT_EQ(0, Manager->PendingCount());
}

TEST_F(HostileLanTest, AClientThatNeverEchoesKeepsWorkingByItsSource) {
  loopback::TManualPeer peer;
  Register("peer.clt", u"127.0.0.1", peer.Port());
  StartManager();
  for (int round = 0; round < 3; ++round) {
    SendAll();
    // The peer's requests add up over the rounds, so round 0 waits for one and round 2 for three.
    ASSERT_TRUE(peer.WaitForRequests(static_cast<size_t>(round) + 1));
    // With no number to compare, the answer is matched by its source, the endpoint that was asked.
    peer.Answer(-1, u"Plain", Port());
    ASSERT_TRUE(Delivered(round + 1));
    ASSERT_NE(nullptr, Record(peer.Port())) << round;
    Tick();
  }
}

TEST_F(HostileLanTest, MessageNumbersOfRequestsDoNotFollowOneAnother) {
  // Held by pointer so that growth of the vector leaves the peers where they are.
  std::vector<std::unique_ptr<loopback::TManualPeer>> peers;
  for (int i = 0; i < 8; ++i) {
    peers.push_back(std::make_unique<loopback::TManualPeer>());
    Register("peer" + std::to_string(i) + ".clt", u"127.0.0.1", peers.back()->Port());
  }
  StartManager();
  SendAll();
  std::vector<int32_t> ids;
  for (auto& peer : peers) {
    ASSERT_TRUE(peer->WaitForRequests(1));
    ids.push_back(peer->Requests().front());
  }
  // Sorting puts equal numbers side by side, as std::unique needs, and makes front and back the
  // smallest and largest.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids.end(), std::unique(ids.begin(), ids.end()));
  // Counted numbers would lie within a few of each other.
  EXPECT_GT(static_cast<int64_t>(ids.back()) - ids.front(), 1000);
  // As a reply number, -1 stands for "none", so a request with that number could not be told from
  // an unnumbered answer.
  EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), -1));
}

TEST_F(HostileLanTest, AHostErrorIsAMissedAnswerOfTheRoundNeverADrop) {
  loopback::TManualPeer peer;
  Register("peer.clt", u"127.0.0.1", peer.Port());
  StartManager();
  SendAll();
  ASSERT_TRUE(peer.WaitForRequests(1));
  peer.Answer(-1, u"Alive", Port());
  ASSERT_TRUE(Delivered(1));
  ASSERT_NE(nullptr, Record(peer.Port()));

  // Rounds in which a "port unreachable" naming the client arrives, which
  // any host on the LAN can send; the client answers or not.
  for (const bool answers : {true, true, false}) {
    Tick();
    SendAll();
    const size_t asked = peer.Requests().size();
    ASSERT_TRUE(peer.WaitForRequests(asked));
    // Emitted by the test itself in place of a real network error. The record must survive the
    // signal in each round, answered or not.
    Q_EMIT Manager->Connection().HostError(u"127.0.0.1", peer.Port(), "Connection refused");
    EXPECT_NE(nullptr, Record(peer.Port())) << "dropped at once";
    if (answers) {
      // Read before answering, so the wait is for exactly one more datagram.
      const int32_t received = Manager->Connection().MsgsReceived();
      peer.Answer(-1, u"Alive", Port());
      ASSERT_TRUE(Delivered(received + 1));
    }
  }
  // Its silence in the last round drops it at the next tick, as any silence.
  EXPECT_NE(nullptr, Record(peer.Port()));
  // The round is 10000 ms, longer than the time allowed for an answer, so the unanswered last
  // request now counts as silence.
  Tick();
  EXPECT_EQ(nullptr, Record(peer.Port()));
}

TEST_F(HostileLanTest, TheShareGoingAwayKeepsTheClientsAndIsUsedAgainOnceBack) {
  TClientSimulator::TOptions options;
  options.ShareDir = Share.path().toStdString();
  options.Name = u"Alpha";
  TClientSimulator alpha(options);
  ASSERT_TRUE(alpha.Start()) << alpha.ErrorText();
  StartManager(5);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Manager->ClientList().Count() == 1; }, loopback::kWaitMs));

  const std::string share = Share.path().toStdString();
  const std::string away = share + "-away";
  // Moving the directory keeps its files, so the registrations are there again when it is moved
  // back.
  std::filesystem::rename(share, away);
  Tick();
  // Alpha's socket does not depend on the share, so it still answers the round and its record
  // stays.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Manager->PendingCount() == 0; }, loopback::kWaitMs));
  EXPECT_TRUE(Manager->ShareUnavailable());
  EXPECT_EQ(1, Manager->ClientList().Count());
  // Nothing made the share again in its place.
  EXPECT_FALSE(std::filesystem::exists(share));
  // The configured path is unchanged, which lets the manager find the share again at the same
  // place.
  EXPECT_EQ(share + "/", Settings.ShareDir());

  // Back, with a client that registered meanwhile: found at the next round,
  // well before the minute's scan.
  std::filesystem::rename(away, share);
  options.Name = u"Bravo";
  TClientSimulator bravo(options);
  ASSERT_TRUE(bravo.Start()) << bravo.ErrorText();
  // The share is back, but no tick has run since, so the message from the last one is still shown.
  EXPECT_TRUE(Manager->LastError().startsWith("无法使用共享的目录"))
      << Manager->LastError().toStdString();
  Tick();
  EXPECT_FALSE(Manager->ShareUnavailable());
  EXPECT_TRUE(Manager->LastError().isEmpty()) << Manager->LastError().toStdString();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Manager->ClientList().Count() == 2; }, loopback::kWaitMs));
}

TEST_F(HostileLanTest, OutsideTextIsLoggedAsOneEscapedLineAndAFloodAsOneLineAMinute) {
  StartManager(5);
  QUdpSocket attacker;
  ASSERT_TRUE(attacker.bind(QHostAddress(QHostAddress::LocalHost), 0));
  // The parameter holds a line break followed by text shaped like a log entry, and then a terminal
  // escape sequence. Written raw, it would add a false line to the log.
  auto message =
      CreateUDPMessage(TUDPMessageType::umtInfo,
                       u"Client_Info\n2027-01-01 00:00:00 lmtAction 计算机 X 已加入\x1b[2J");
  const QByteArray datagram = Bytes(*message);
  constexpr int kFlood = 200;
  for (int i = 0; i < kFlood; ++i)
    attacker.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost),
                           static_cast<quint16>(Port()));
  ASSERT_TRUE(Delivered(kFlood));
  // Log lines about a refused datagram contain the sender's port, which picks out this source.
  const QStringList lines = Log.filter(QString::number(attacker.localPort()));
  ASSERT_EQ(1, lines.size()) << lines.join("|").toStdString();
  const QString& line = lines.front();
  EXPECT_FALSE(line.contains(QLatin1Char('\n')));
  EXPECT_FALSE(line.contains(QChar(0x1b)));
  // A control character is written as a backslash, an x and two hexadecimal digits, so the line
  // break becomes \x0A and the text stays on one line.
  EXPECT_TRUE(line.contains("Client_Info\\x0A2027-01-01")) << line.toStdString();
  EXPECT_TRUE(line.contains("\\x1B[2J")) << line.toStdString();

  // A minute later the source gets its next line, with the count held back.
  Steady += 60000;
  attacker.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost),
                         static_cast<quint16>(Port()));
  ASSERT_TRUE(Delivered(kFlood + 1));
  const QStringList later = Log.filter(QString::number(attacker.localPort()));
  ASSERT_EQ(2, later.size());
  // Of the 200 datagrams the first was logged, so the new line reports 199 held back.
  EXPECT_TRUE(later.back().contains(QString("另有 %1 个").arg(kFlood - 1)))
      << later.back().toStdString();
}

TEST_F(HostileLanTest, AClientNameWithControlCharactersIsShownAndLoggedEscaped) {
  loopback::TManualPeer peer;
  Register("peer.clt", u"127.0.0.1", peer.Port());
  StartManager();
  SendAll();
  ASSERT_TRUE(peer.WaitForRequests(1));
  // The name comes in an otherwise valid answer, so the client joins; only the control characters
  // are rewritten in the log line.
  peer.Answer(-1, u"Evil\r\n\x1b]0;owned\x07", Port());
  ASSERT_TRUE(Delivered(1));
  const QStringList joined = Log.filter("已加入");
  ASSERT_EQ(1, joined.size());
  EXPECT_TRUE(joined.front().contains("Evil\\x0D\\x0A\\x1B]0;owned\\x07"))
      << joined.front().toStdString();
}

TEST_F(HostileLanTest, ATruncatedAnswerOfTheAskedClientIsRefusedAndItsRequestStays) {
  loopback::TManualPeer peer;
  Register("peer.clt", u"127.0.0.1", peer.Port());
  StartManager();
  SendAll();
  ASSERT_TRUE(peer.WaitForRequests(1));
  // The answer's record cut short, its length fields made to fit.
  auto answer = CreateUDPMessage(TUDPMessageType::umtInfo, u"Client_Info");
  TClientInfo record;
  record.SetName(u"Cut short");
  record.WriteToStream(answer->MsgContents());
  // The contents length is written from the stream's size, so the datagram itself decodes and only
  // the client record inside ends too early.
  answer->MsgContents().SetSize(answer->MsgContents().Size() / 2);
  // Sent straight through the peer's socket, so that the source is the endpoint that was asked.
  peer.Socket().writeDatagram(Bytes(*answer), QHostAddress(QHostAddress::LocalHost),
                              static_cast<quint16>(Port()));
  ASSERT_TRUE(Delivered(1));
  EXPECT_EQ(nullptr, Record(peer.Port()));
  // The request stays open after the refusal, which is why the whole answer sent next is still
  // accepted.
  EXPECT_EQ(1, Manager->PendingCount());
  EXPECT_EQ(1, LinesContaining("记录不完整"));
  peer.Answer(-1, u"Whole", Port());
  ASSERT_TRUE(Delivered(2));
  ASSERT_NE(nullptr, Record(peer.Port()));
  EXPECT_EQ(u"Whole", Record(peer.Port())->Name());
}

TEST_F(HostileLanTest, TheAnswerGraceIsTwoSecondsAfterTheSend) {
  loopback::TManualPeer peer;
  Register("peer.clt", u"127.0.0.1", peer.Port());
  StartManager();
  SendAll();
  ASSERT_TRUE(peer.WaitForRequests(1));
  peer.Answer(-1, u"Alive", Port());
  ASSERT_TRUE(Delivered(1));
  // Queues the request that stays unanswered; the client has a record from the first round that
  // can be dropped.
  Tick();
  SendAll();  // sent at Steady; never answered
  // At 1999 ms after the send the record is still there; the single millisecond below makes it
  // 2000 and drops it, so the limit itself counts as too late.
  Tick(1999);
  EXPECT_NE(nullptr, Record(peer.Port()));
  Tick(1);
  EXPECT_EQ(nullptr, Record(peer.Port()));
}

TEST_F(HostileLanTest, DatagramsTheKernelDroppedAreCountedAndTold) {
  TUDPConnectionOptions connection = loopback::Options();
  connection.ReceiveBufferBytes = 1;  // the kernel's least
  StartManager(loopback::kManualInterval, connection);
  const int32_t granted = Manager->Connection().ReceiveBufferBytes();
  ASSERT_GT(granted, 0);
  // The kernel may grant more than was asked for. The buffer has to stay small, or the 200
  // datagrams might all fit and none would be lost.
  ASSERT_LT(granted, 64 * 1024);
  QUdpSocket sender;
  ASSERT_TRUE(sender.bind(QHostAddress(QHostAddress::LocalHost), 0));
  auto message = CreateUDPMessage(TUDPMessageType::umtInfo, u"Client_Info");
  const QByteArray datagram = Bytes(*message);
  // Sent without the event loop running: the queue overflows.
  constexpr int kSent = 200;
  for (int i = 0; i < kSent; ++i)
    sender.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost),
                         static_cast<quint16>(Port()));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Manager->Connection().MsgsReceived() + Manager->AnswersLost() >= kSent; },
      loopback::kWaitMs));
  EXPECT_GT(Manager->AnswersLost(), 0);
  // Each datagram is either received or counted as lost, never both, so the sum must be exact and
  // not merely reach 200.
  EXPECT_EQ(kSent, Manager->Connection().MsgsReceived() + Manager->AnswersLost());
  // The loss is logged by the tick, as one line with the total.
  Tick();
  EXPECT_EQ(1, LinesContaining(QString("内核丢弃了 %1 个数据报").arg(Manager->AnswersLost())));
  // Requests go out at the pace the queue can take their answers.
  EXPECT_EQ(std::max(1, granted / TUDPConnection::kAnswerQueueCost),
            Manager->Connection().RequestsPerTick());
}

}  // namespace
