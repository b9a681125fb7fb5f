#include "servermanager/ui/frm_server_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUdpSocket>
#include <filesystem>
#include <fstream>

#include "common/qt_language/language_choice.h"
#include "common/qt_language/ui_translations.h"
#include "lib/memory_stream.h"
#include "servermanager/core/client_file.h"
#include "servermanager/net/client_columns.h"
#include "servermanager/net/server_registry_settings.h"
#include "servermanager/sim/client_simulator.h"
#include "servermanager/ui/client_list_model.h"
#include "servermanager/ui/user_settings.h"
#include "tests/servermanager/net/loopback.h"
#include "tests/support/mnemonic.h"

namespace {

constexpr int32_t kManualInterval = 3600 * 1000;  // ms: the test runs the refresh ticks
constexpr int32_t kShortSendTick = 5;             // ms
constexpr int kWaitMs = 5000;
constexpr TDateTime kStart = 46000.5;       // some day at noon
constexpr TDateTime kSecond = 1.0 / 86400;  // days
constexpr int64_t kRound = 10000;           // ms between refresh ticks

struct TCommand {
  std::u16string Command;
  std::u16string Parameter;
};

// A simulated client and the commands it received.
struct TClient {
  std::unique_ptr<TClientSimulator> Simulator;
  std::vector<TCommand> Commands;
};

// A window with dialogs that answer what the test says.
class TTestServerManager : public TfrmServerManager {
 public:
  using TfrmServerManager::TfrmServerManager;
  QString NextDirectory;
  QString NextFile;
  QString LastTitle;
  bool Confirm = true;
  QStringList Questions;

 protected:
  bool ConfirmCommand(const QString& Question) override {
    Questions << Question;
    return Confirm;
  }
  QString ChooseDirectory(const QString& Title) override {
    LastTitle = Title;
    return NextDirectory;
  }
  QString ChooseFile() override { return NextFile; }
};

QString FreePort() {
  QUdpSocket socket;
  socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
  return QString::number(socket.localPort());
}

class ServerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowSettings().remove("");
    Settings = std::make_unique<TServerRegistrySettings>();
    Settings->SetShareDir(Share.path().toStdString());
    Settings->SetDefaultPortNo(FreePort().toInt());
  }
  void TearDown() override { WindowSettings().remove(""); }

  // The window's own settings group, as the window opens it; held by the
  // test (a settings object of static lifetime would write its file after
  // main(), into the scratch directory already removed).
  QSettings& WindowSettings() { return *FWindowSettings; }
  std::unique_ptr<QSettings> FWindowSettings = OpenWindowSettings();

  // A client of MHz x Cores capacity that registers in the share directory.
  std::unique_ptr<TClient> AddClient(const std::u16string& Name, double MHz, int32_t Cores,
                                     const std::u16string& Job = u"", int32_t JobsDone = 0,
                                     const std::string& ShareDir = {}) {
    auto client = std::make_unique<TClient>();
    TClientSimulator::TOptions options;
    options.ShareDir = ShareDir.empty() ? Share.path().toStdString() : ShareDir;
    options.Name = Name;
    client->Simulator = std::make_unique<TClientSimulator>(options);
    TClientInfo& info = client->Simulator->Info();
    info.SetCPUSpeed(MHz);
    info.SetNrCores(Cores);
    info.SetOSVersion(u"Debian GNU/Linux 12 (bookworm)");
    info.SetCurrentJob(Job);
    info.SetNrJobsDone(JobsDone);
    info.SetExeLocation(u"/opt/calc/" + Name);
    TClient* raw = client.get();
    client->Simulator->SetOnCommand(
        [raw](const std::u16string& Command, const std::u16string& Parameter) {
          raw->Commands.push_back({Command, Parameter});
        });
    EXPECT_TRUE(client->Simulator->Start()) << client->Simulator->ErrorText();
    return client;
  }

  // SendInterval in ms.
  std::unique_ptr<TTestServerManager> CreateWindow(int32_t SendInterval = kShortSendTick) {
    TServerManagerOptions options;
    options.RefreshInterval = kManualInterval;
    options.Connection.SendInterval = SendInterval;
    options.Connection.BindAddress = QHostAddress(QHostAddress::LocalHost);
    options.Connection.LocalAddresses = {u"127.0.0.1"};
    options.Clock = [this] { return Now; };
    options.SteadyClock = [this] { return Steady; };
    auto window = std::make_unique<TTestServerManager>(*Settings, options);
    EXPECT_FALSE(window->QuitRequested());
    EXPECT_TRUE(window->Connection().Active());
    return window;
  }

  static int Rows(TfrmServerManager& Window) { return Window.lvClients()->model()->rowCount(); }
  static bool WaitForRows(TfrmServerManager& Window, int Count) {
    return QTest::qWaitFor(
        [&] { return Rows(Window) == Count && !Window.Manager().ChangePending(); }, kWaitMs);
  }
  static bool WaitForAnswers(TfrmServerManager& Window, int Pending = 0) {
    return QTest::qWaitFor(
        [&] {
          return Window.Manager().PendingCount() == Pending && !Window.Manager().ChangePending() &&
                 Window.Connection().QueuedCount() == 0;
        },
        kWaitMs);
  }
  static QString Cell(TfrmServerManager& Window, int Row, int Column) {
    const QAbstractItemModel& model = *Window.lvClients()->model();
    return model.data(model.index(Row, Column)).toString();
  }
  // The six columns of the list view.
  static QStringList RowTexts(TfrmServerManager& Window, int Row) {
    QStringList texts;
    for (int column = 0; column < TfrmServerManager::kColumnCount; ++column)
      texts << Cell(Window, Row, column);
    return texts;
  }
  static Qt::CheckState CheckState(TfrmServerManager& Window, int Row) {
    const QAbstractItemModel& model = *Window.lvClients()->model();
    return model.data(model.index(Row, 0), Qt::CheckStateRole).value<Qt::CheckState>();
  }
  static void Check(TfrmServerManager& Window, int Row) {
    QAbstractItemModel& model = *Window.lvClients()->model();
    model.setData(model.index(Row, 0), Qt::Checked, Qt::CheckStateRole);
  }
  static void Execute(TfrmServerManager& Window, const QString& Parameter) {
    Window.edParam()->clear();
    QTest::keyClicks(Window.edParam(), Parameter);
    QTest::mouseClick(Window.btnExecute(), Qt::LeftButton);
  }
  void Tick(TfrmServerManager& Window) {
    Steady += kRound;
    Window.RefreshTick();
  }

  QTemporaryDir Share;
  std::unique_ptr<TServerRegistrySettings> Settings;
  TDateTime Now = kStart;
  int64_t Steady = 1000000;
};

// Sends an information answer that nobody asked for, from Socket.
void SendUnaskedAnswer(QUdpSocket& Socket, TfrmServerManager& Window,
                       const std::u16string& SenderIP, int32_t SenderPort,
                       const std::u16string& Name) {
  Socket.writeDatagram(loopback::InfoAnswer(SenderIP, SenderPort, -1, SenderIP, SenderPort, Name),
                       QHostAddress(QHostAddress::LocalHost),
                       static_cast<quint16>(Window.Connection().ConnectionPort()));
}

}  // namespace

TEST_F(ServerManagerTest, FindsClientsShowsThemDropsTheSilentOneAndCommandsTheCheckedOne) {
  auto alpha = AddClient(u"Alpha", 3000, 4, u"Job A", 7);
  auto bravo = AddClient(u"Bravo", 2000, 2, u"", 3);
  auto window = CreateWindow();

  // Found through their registration files, listed by capacity.
  ASSERT_TRUE(WaitForRows(*window, 2));
  EXPECT_EQ((QStringList{"Alpha", "3,000 MHz", "Debian GNU/Linux 12 (bookworm)", "Job A", "7",
                         "/opt/calc/Alpha"}),
            RowTexts(*window, 0));
  EXPECT_EQ((QStringList{"Bravo", "2,000 MHz", "Debian GNU/Linux 12 (bookworm)", "", "3",
                         "/opt/calc/Bravo"}),
            RowTexts(*window, 1));
  EXPECT_EQ(QString("127.0.0.1:%1").arg(alpha->Simulator->Port()),
            Cell(*window, 0, ClientColumns::colEndpoint));
  EXPECT_FALSE(Cell(*window, 0, ClientColumns::colLastAnswer).isEmpty());

  // Bravo stops answering: it goes at the tick after the unanswered request.
  bravo->Simulator->SetAnswering(false);
  alpha->Simulator->Info().SetNrJobsDone(8);
  Tick(*window);
  ASSERT_TRUE(WaitForAnswers(*window, 1));
  EXPECT_EQ(2, Rows(*window));
  EXPECT_EQ("8", Cell(*window, 0, 4));
  Tick(*window);
  ASSERT_TRUE(WaitForRows(*window, 1));
  EXPECT_EQ("Alpha", Cell(*window, 0, 0));

  // It comes back through the next scan, answering again.
  bravo->Simulator->SetAnswering(true);
  window->btnRefreshClick();
  ASSERT_TRUE(WaitForRows(*window, 2));
  ASSERT_TRUE(WaitForAnswers(*window));

  // "Restart" with its parameter reaches the checked client only, after the
  // user said yes; the status bar says how many it went to.
  Check(*window, 1);
  window->cbCommand()->setCurrentIndex(0);
  Execute(*window, "D:/jobs/run 1");
  EXPECT_EQ(QStringList{"向 1 台计算机发送 重启?"}, window->Questions);
  // The refresh requests follow the commands: once they are answered,
  // every command has arrived.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bravo->Commands.empty(); }, kWaitMs));
  ASSERT_TRUE(WaitForAnswers(*window));
  ASSERT_EQ(1u, bravo->Commands.size());
  EXPECT_EQ(u"Restart", bravo->Commands[0].Command);
  EXPECT_EQ(u"D:/jobs/run 1", bravo->Commands[0].Parameter);
  EXPECT_TRUE(alpha->Commands.empty());
  EXPECT_EQ("指令 重启 已发送至 1 台计算机", window->MessageText());
}

TEST_F(ServerManagerTest, AsksBeforeRestartOrShutDownAndSendsTheChosenCommandOrEmpty) {
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto bravo = AddClient(u"Bravo", 2000, 2);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 2));
  Check(*window, 0);
  Check(*window, 1);
  struct TCase {
    int Index;  // item chosen, or -1 to type Text
    QString Text;
    std::u16string Expected;
    QString Question;  // empty: none asked
  };
  const TCase cases[] = {{0, "", u"Restart", "向 2 台计算机发送 重启?"},
                         {1, "", u"Shut_Down", "向 2 台计算机发送 关掉?"},
                         {-1, "Reboot", u"EMPTY", ""}};
  for (const TCase& c : cases) {
    if (c.Index >= 0)
      window->cbCommand()->setCurrentIndex(c.Index);
    else
      window->cbCommand()->setEditText(c.Text);
    alpha->Commands.clear();
    window->Questions.clear();
    Execute(*window, "");
    EXPECT_EQ(c.Question.isEmpty() ? QStringList{} : QStringList{c.Question}, window->Questions);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alpha->Commands.empty(); }, kWaitMs));
    EXPECT_EQ(c.Expected, alpha->Commands[0].Command);
    EXPECT_EQ(u"", alpha->Commands[0].Parameter);
  }

  // A no sends nothing.
  window->cbCommand()->setCurrentIndex(1);
  window->Confirm = false;
  alpha->Commands.clear();
  bravo->Commands.clear();
  const int32_t sent = window->Connection().MsgsSent();
  Execute(*window, "x");
  EXPECT_EQ(0, window->Connection().QueuedCount());
  EXPECT_EQ(sent, window->Connection().MsgsSent());
  EXPECT_TRUE(alpha->Commands.empty());
  EXPECT_TRUE(bravo->Commands.empty());
}

TEST_F(ServerManagerTest, WithNoRowCheckedExecuteSendsNoCommandButAsksAllClients) {
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto bravo = AddClient(u"Bravo", 2000, 2);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 2));
  ASSERT_TRUE(WaitForAnswers(*window));
  window->chkAutoRefresh()->setChecked(false);
  Execute(*window, "x");
  EXPECT_TRUE(window->Questions.isEmpty());
  EXPECT_EQ(2, window->Manager().PendingCount());
  ASSERT_TRUE(WaitForAnswers(*window));
  EXPECT_TRUE(alpha->Commands.empty());
  EXPECT_TRUE(bravo->Commands.empty());
}

TEST_F(ServerManagerTest, ACheckMarkFollowsItsClientWhenAnotherRegistersAboveIt) {
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto bravo = AddClient(u"Bravo", 2000, 2);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 2));
  Check(*window, 1);  // Bravo's row
  auto charlie = AddClient(u"Charlie", 4000, 8);
  window->btnRefreshClick();
  ASSERT_TRUE(WaitForRows(*window, 3));
  // Charlie comes first; Bravo, third now, keeps its mark, nobody else has one.
  EXPECT_EQ("Charlie", Cell(*window, 0, 0));
  EXPECT_EQ("Bravo", Cell(*window, 2, 0));
  EXPECT_EQ(Qt::Unchecked, CheckState(*window, 0));
  EXPECT_EQ(Qt::Unchecked, CheckState(*window, 1));
  EXPECT_EQ(Qt::Checked, CheckState(*window, 2));
  window->cbCommand()->setCurrentIndex(1);
  Execute(*window, "p");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bravo->Commands.empty(); }, kWaitMs));
  ASSERT_TRUE(WaitForAnswers(*window));
  EXPECT_TRUE(alpha->Commands.empty());
  EXPECT_TRUE(charlie->Commands.empty());
  EXPECT_EQ(QStringList{"向 1 台计算机发送 关掉?"}, window->Questions);

  // A client that drops takes its mark with it: back again, it is unchecked.
  ASSERT_TRUE(WaitForAnswers(*window));
  bravo->Simulator->SetAnswering(false);
  Tick(*window);
  ASSERT_TRUE(WaitForAnswers(*window, 1));
  Tick(*window);
  ASSERT_TRUE(WaitForRows(*window, 2));
  bravo->Simulator->SetAnswering(true);
  window->btnRefreshClick();
  ASSERT_TRUE(WaitForRows(*window, 3));
  EXPECT_EQ(Qt::Unchecked, CheckState(*window, 2));
}

TEST_F(ServerManagerTest, SortsByAnyColumnAndKeepsTheMarksWithTheirClients) {
  auto alpha = AddClient(u"Alpha", 900, 4);    // capacity 3600
  auto bravo = AddClient(u"Bravo", 10000, 1);  // capacity 10000
  auto charlie = AddClient(u"Charlie", 2000, 1);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 3));
  EXPECT_EQ("Bravo", Cell(*window, 0, 0));
  Check(*window, 0);
  // By processor clock, as numbers (900 before 2,000 before 10,000).
  window->lvClients()->sortByColumn(ClientColumns::colCPUSpeed, Qt::AscendingOrder);
  EXPECT_EQ((QStringList{"Alpha", "Charlie", "Bravo"}),
            (QStringList{Cell(*window, 0, 0), Cell(*window, 1, 0), Cell(*window, 2, 0)}));
  EXPECT_EQ(Qt::Checked, CheckState(*window, 2));
  window->lvClients()->sortByColumn(ClientColumns::colName, Qt::DescendingOrder);
  EXPECT_EQ("Charlie", Cell(*window, 0, 0));
  EXPECT_EQ(Qt::Checked, CheckState(*window, 1));
}

TEST_F(ServerManagerTest, IgnoresInformationAnswersNobodyAskedFor) {
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 1));
  ASSERT_TRUE(WaitForAnswers(*window));

  QUdpSocket rogue;
  rogue.bind(QHostAddress(QHostAddress::LocalHost), 0);
  // A planted client, and a forged update of a known one.
  SendUnaskedAnswer(rogue, *window, u"127.0.0.1", rogue.localPort(), u"Planted");
  SendUnaskedAnswer(rogue, *window, alpha->Simulator->Address(), alpha->Simulator->Port(),
                    u"Forged");
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->Connection().MsgsReceived() >= 3; }, kWaitMs));
  QCoreApplication::processEvents();
  EXPECT_EQ(1, Rows(*window));
  EXPECT_EQ("Alpha", Cell(*window, 0, 0));
}

TEST_F(ServerManagerTest, AClientWhosePortIsUnreachableGoesAtTheNextTickNotAtOnce) {
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto bravo = AddClient(u"Bravo", 2000, 2);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 2));
  alpha->Simulator->Stop();  // its socket is closed: the request bounces
  std::vector<std::u16string> errors;
  QObject::connect(
      &window->Connection(), &TUDPConnection::HostError,
      [&](const std::u16string& IP, int32_t, const std::string&) { errors.push_back(IP); });
  Tick(*window);
  // The bounce is a missed answer of this round, which anyone could forge.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.empty(); }, kWaitMs));
  ASSERT_TRUE(WaitForAnswers(*window, 1));
  EXPECT_EQ(2, Rows(*window));
  Tick(*window);
  ASSERT_TRUE(WaitForRows(*window, 1));
  EXPECT_EQ("Bravo", Cell(*window, 0, 0));
}

TEST_F(ServerManagerTest, ScansTheClientDirectoryOnTheFirstTickAfterAMinute) {
  auto window = CreateWindow();
  auto alpha = AddClient(u"Alpha", 3000, 4);
  Now = kStart + 30 * kSecond;
  Tick(*window);
  ASSERT_TRUE(WaitForAnswers(*window));
  EXPECT_EQ(0, Rows(*window));
  // Automatic refresh off: the scan still comes.
  window->chkAutoRefresh()->setChecked(false);
  Now = kStart + 61 * kSecond;
  Tick(*window);
  ASSERT_TRUE(WaitForRows(*window, 1));
  // The next scan counts from this tick.
  auto bravo = AddClient(u"Bravo", 2000, 2);
  Now = kStart + 100 * kSecond;
  Tick(*window);
  ASSERT_TRUE(WaitForAnswers(*window));
  EXPECT_EQ(1, Rows(*window));
}

TEST_F(ServerManagerTest, SkipsRegistrationFilesThatDoNotReadSaysSoAndAsksKnownClientsOnce) {
  const std::string clientDir = Settings->EnsureDirectories().ClientDir;
  std::ofstream(clientDir + "garbage.clt") << "not a registration";
  ASSERT_EQ(0, mkfifo((clientDir + "pipe.clt").c_str(), 0600));
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 1));
  ASSERT_TRUE(WaitForAnswers(*window));
  window->UpdateStatus();
  EXPECT_TRUE(window->StatusText().contains("1 个登记档案被拒绝 (见日志)"))
      << window->StatusText().toStdString();

  // A second file for the known client: the scan sends nothing for it, only
  // the refresh's own request goes out.
  std::filesystem::copy_file(alpha->Simulator->FileName(), clientDir + "again.clt");
  const int32_t sent = window->Connection().MsgsSent();
  window->btnRefreshClick();
  ASSERT_TRUE(WaitForAnswers(*window));
  EXPECT_EQ(sent + 1, window->Connection().MsgsSent());
  EXPECT_EQ(1, Rows(*window));
}

TEST_F(ServerManagerTest, TheStatusBarShowsTheEndpointTheClientsTheQueueAndATemporaryShare) {
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 1));
  Tick(*window);
  ASSERT_TRUE(WaitForAnswers(*window));
  window->UpdateStatus();
  const QString status = window->StatusText();
  EXPECT_TRUE(status.startsWith(QString("本机 127.0.0.1:%1 | 已连接 | 1 台计算机 | 上次刷新 ")
                                    .arg(window->Connection().ConnectionPort())))
      << status.toStdString();
  EXPECT_TRUE(status.contains("| 列队 0")) << status.toStdString();
  EXPECT_FALSE(status.contains("临时目录")) << status.toStdString();

  // The default share directory lives in the temp directory emptied at exit.
  QTemporaryDir other;
  window->NextDirectory = QString::fromStdString(TServerRegistrySettings::DefaultShareDir());
  window->btnSelQueueClick();
  EXPECT_TRUE(
      window->StatusText().contains("共享的目录是临时目录, 其中的登记档案在 Ostrel 结束时删除"))
      << window->StatusText().toStdString();
}

// Closing the window sends what its session still has queued, and the event
// loop runs meanwhile, while the window's pointer to the session is already
// gone: the status bar's timer (due every second) must not run then.
TEST_F(ServerManagerTest, ClosingWithARequestStillQueuedLeavesTheStatusBarTimerOut) {
  static_assert(TUDPConnection::kFlushTimeout > TfrmServerManager::kStatusInterval);
  auto alpha = AddClient(u"Alpha", 3000, 4);
  // No send tick comes while the test runs: the request of the first scan
  // stays queued, and the close waits its whole time for it, longer than
  // the status bar's interval.
  auto window = CreateWindow(kManualInterval);
  ASSERT_EQ(1, window->Connection().QueuedCount());
  const auto port = static_cast<quint16>(window->Connection().ConnectionPort());
  window.reset();
  // The session closed its socket: the port may be bound again.
  QUdpSocket probe;
  EXPECT_TRUE(
      probe.bind(QHostAddress(QHostAddress::LocalHost), port, QAbstractSocket::DontShareAddress))
      << probe.errorString().toStdString();
}

TEST_F(ServerManagerTest, WithEveryPortTakenTheStatusBarSaysSo) {
  std::vector<std::unique_ptr<QUdpSocket>> taken;
  const int32_t base = 41000 + static_cast<int32_t>(QCoreApplication::applicationPid() % 1000) * 11;
  for (int32_t port = base; port < base + TUDPConnection::kPortsTried; ++port) {
    taken.push_back(std::make_unique<QUdpSocket>());
    if (!taken.back()->bind(QHostAddress(QHostAddress::LocalHost), static_cast<quint16>(port),
                            QAbstractSocket::DontShareAddress))
      GTEST_SKIP() << "port " << port << " is in use";
  }
  Settings->SetDefaultPortNo(base);
  TServerManagerOptions options;
  options.RefreshInterval = kManualInterval;
  options.Connection.BindAddress = QHostAddress(QHostAddress::LocalHost);
  options.Connection.LocalAddresses = {u"127.0.0.1"};
  TTestServerManager window(*Settings, options);
  EXPECT_FALSE(window.Connection().Active());
  EXPECT_TRUE(window.StatusText().contains("未连接")) << window.StatusText().toStdString();
  EXPECT_TRUE(window.StatusText().contains(
      QString("错误: 所有 11 个端口 (%1 至 %2) 都无法打开").arg(base).arg(base + 10)))
      << window.StatusText().toStdString();
}

TEST_F(ServerManagerTest, SaveAsDefaultKeepsTheShareDirectoryForTheNextStart) {
  auto window = CreateWindow();
  QTemporaryDir other;
  window->NextDirectory = other.path();
  window->btnSelQueueClick();
  window->btnSaveShareDirClick();
  // What is saved is what the field shows and what the message names.
  EXPECT_EQ(other.path() + "/", window->edShareDir()->text());
  EXPECT_EQ(QString("共享的目录 %1/ 已保存为默认").arg(other.path()), window->MessageText());
  TServerRegistrySettings next;
  EXPECT_EQ(other.path().toStdString() + "/", next.ShareDir());
  QSettings(QSettings::NativeFormat, QSettings::UserScope, "vesk", "Zantu_V2").remove("");
}

TEST_F(ServerManagerTest, ShowsItsCaptionsAndColumns) {
  auto window = CreateWindow();
  EXPECT_EQ("服务器管理", window->windowTitle());
  EXPECT_EQ(QSize(679, 395), window->size());
  EXPECT_EQ(QSize(300, 300), window->minimumSize());
  const QStringList headers = {"客户端名称", "CPU 速度", "OS 版本", "激活的工作",
                               "工作完成",   "位置",     "地址",    "最后回答"};
  const int widths[] = {100, 75, 120, 100, 75, 150, 130, 80};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(headers[i], window->lvClients()->model()->headerData(i, Qt::Horizontal).toString());
    EXPECT_EQ(widths[i], window->lvClients()->columnWidth(i));
  }
  const std::pair<const char*, const char*> captions[] = {
      {"btnSelectAll", "选择全部"},      {"btnRefresh", "现在刷新"}, {"btnSelDir", "选择目录"},
      {"btnSelFile", "选择挡案"},        {"btnExecute", "执行指令"}, {"btnClose", "关闭"},
      {"btnSaveShareDir", "保存为默认"}, {"btnLog", "日志"}};
  for (const auto& [name, caption] : captions)
    EXPECT_EQ(QString::fromUtf8(caption),
              WithoutMnemonic(window->findChild<QPushButton*>(name)->text()))
        << name;
  EXPECT_EQ("自动刷新", WithoutMnemonic(window->chkAutoRefresh()->text()));
  EXPECT_TRUE(window->chkAutoRefresh()->isChecked());
  EXPECT_EQ("共享的目录", WithoutMnemonic(window->findChild<QGroupBox*>("GroupBox1")->title()));
  EXPECT_EQ("行动", WithoutMnemonic(window->findChild<QGroupBox*>("GroupBox2")->title()));
  EXPECT_EQ("指令的参数:", WithoutMnemonic(window->findChild<QLabel*>("Label2")->text()));
  ASSERT_EQ(2, window->cbCommand()->count());
  EXPECT_EQ("重启", window->cbCommand()->itemText(0));
  EXPECT_EQ("关掉", window->cbCommand()->itemText(1));
  EXPECT_EQ("重启", window->cbCommand()->currentText());
  EXPECT_TRUE(window->edParam()->text().isEmpty());
  EXPECT_TRUE(window->edShareDir()->isReadOnly());
  EXPECT_EQ(QString::fromStdString(Settings->ShareDir()), window->edShareDir()->text());
}

TEST_F(ServerManagerTest, StoresColumnWidthsAndSizeAndRestoresThemNoNarrowerThan30) {
  {
    auto window = CreateWindow();
    window->lvClients()->setColumnWidth(2, 210);
    window->resize(800, 500);
  }
  EXPECT_EQ(210, WindowSettings().value("COL2").toInt());
  EXPECT_EQ(100, WindowSettings().value("COL0").toInt());
  EXPECT_EQ(800, WindowSettings().value("WIDTH").toInt());
  EXPECT_EQ(500, WindowSettings().value("HEIGHT").toInt());

  WindowSettings().setValue("COL4", 10);
  WindowSettings().sync();
  auto window = CreateWindow();
  EXPECT_EQ(210, window->lvClients()->columnWidth(2));
  EXPECT_EQ(30, window->lvClients()->columnWidth(4));
  EXPECT_EQ(30, window->lvClients()->header()->minimumSectionSize());
  EXPECT_EQ(QSize(800, 500), window->size());
}

TEST_F(ServerManagerTest, SelectAllChecksAllRowsOrUnchecksThemWhenAllAreChecked) {
  auto window = CreateWindow();
  window->btnSelectAllClick();  // nothing to do on an empty list
  EXPECT_EQ(0, Rows(*window));

  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto bravo = AddClient(u"Bravo", 2000, 2);
  window->btnRefreshClick();
  ASSERT_TRUE(WaitForRows(*window, 2));
  auto states = [&] { return std::make_pair(CheckState(*window, 0), CheckState(*window, 1)); };
  Check(*window, 1);
  window->btnSelectAllClick();
  EXPECT_EQ(std::make_pair(Qt::Checked, Qt::Checked), states());
  window->btnSelectAllClick();
  EXPECT_EQ(std::make_pair(Qt::Unchecked, Qt::Unchecked), states());
}

TEST_F(ServerManagerTest, DirectoryAndFileButtonsAppendToTheParameter) {
  auto window = CreateWindow();
  window->NextDirectory = "/data/jobs";
  window->btnSelDirClick();
  EXPECT_EQ("Select Queue Directory", window->LastTitle);
  EXPECT_EQ("/data/jobs/", window->edParam()->text());
  window->NextFile = "/data/jobs/a.job";
  window->btnSelFileClick();
  EXPECT_EQ("/data/jobs/ /data/jobs/a.job", window->edParam()->text());
  window->NextFile = "";  // cancelled
  window->btnSelFileClick();
  EXPECT_EQ("/data/jobs/ /data/jobs/a.job", window->edParam()->text());
}

TEST_F(ServerManagerTest, ChoosingAnotherShareDirectoryEmptiesTheListAndScansThere) {
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 1));
  QTemporaryDir other;
  auto bravo = AddClient(u"Bravo", 2000, 2, u"", 0, other.path().toStdString());
  window->NextDirectory = other.path();
  window->btnSelQueueClick();
  // Emptied at once; the new directory's client follows with its answer.
  EXPECT_EQ(0, window->Manager().ClientList().Count());
  ASSERT_TRUE(WaitForRows(*window, 1));
  EXPECT_EQ("Bravo", Cell(*window, 0, 0));
  EXPECT_EQ(other.path() + "/", window->edShareDir()->text());
  EXPECT_EQ(other.path().toStdString() + "/", Settings->ShareDir());
}

namespace {

// The window in the language Ostrel starts with, on a Chinese system: the
// quoted Chinese texts by default, English with --lang en.
struct TOstrelTexts {
  QStringList Menus;
  QStringList Buttons;
  QStringList Columns;
};

const TOstrelTexts kChineseTexts = {
    {"语言"},
    {"选择全部", "现在刷新", "执行指令", "关闭"},
    {"客户端名称", "CPU 速度", "OS 版本", "激活的工作", "工作完成", "位置"}};
const TOstrelTexts kEnglishTexts = {
    {"Language"},
    {"Select all", "Refresh now", "Execute command", "Close"},
    {"Client name", "CPU speed", "OS version", "Active job", "Jobs done", "Location"}};

class OstrelLanguageTest : public ServerManagerTest,
                           public ::testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    InstallUiTranslations(TUiLanguage::Chinese, QStringLiteral("ostrel"));
    QLocale::setDefault(QLocale::c());
    ServerManagerTest::TearDown();
  }
};

TEST_P(OstrelLanguageTest, MenusButtonsAndColumnsAreInTheStartLanguage) {
  QStringList arguments{QStringLiteral("ostrel")};
  if (*GetParam() != 0) arguments << QStringLiteral("--lang") << QString::fromLatin1(GetParam());
  const TUiLanguage language = ChooseLanguage(arguments, nullptr, {QStringLiteral("zh-CN")});
  ASSERT_TRUE(InstallUiTranslations(language, QStringLiteral("ostrel")));
  const TOstrelTexts& expected = language == TUiLanguage::English ? kEnglishTexts : kChineseTexts;

  auto window = CreateWindow();
  QStringList menus;
  for (const QAction* action : window->findChild<QMenuBar*>("MenuBar")->actions())
    menus << WithoutMnemonic(action->text());
  EXPECT_EQ(menus, expected.Menus);
  QStringList buttons;
  for (const char* name : {"btnSelectAll", "btnRefresh", "btnExecute", "btnClose"})
    buttons << WithoutMnemonic(window->findChild<QPushButton*>(name)->text());
  EXPECT_EQ(buttons, expected.Buttons);
  const QAbstractItemModel& model = *window->lvClients()->model();
  QStringList columns;
  for (int column = 0; column < TfrmServerManager::kColumnCount; ++column)
    columns << model.headerData(column, Qt::Horizontal).toString();
  EXPECT_EQ(columns, expected.Columns);
}

// The status bar's counts take the plural form of their number in English.
TEST_F(OstrelLanguageTest, StatusBarCountsReadRightAtOneAndAtTwo) {
  ASSERT_TRUE(InstallUiTranslations(TUiLanguage::English, QStringLiteral("ostrel")));
  const std::string clientDir = Settings->EnsureDirectories().ClientDir;
  std::ofstream(clientDir + "garbage.clt") << "not a registration";
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 1));
  ASSERT_TRUE(WaitForAnswers(*window));
  window->UpdateStatus();
  EXPECT_TRUE(window->StatusText().contains("| 1 computer |")) << window->StatusText().toStdString();
  EXPECT_TRUE(window->StatusText().contains("1 registration file refused (see the log)"))
      << window->StatusText().toStdString();

  std::ofstream(clientDir + "garbage2.clt") << "not a registration either";
  auto bravo = AddClient(u"Bravo", 2000, 2);
  window->btnRefreshClick();
  ASSERT_TRUE(WaitForRows(*window, 2));
  ASSERT_TRUE(WaitForAnswers(*window));
  window->UpdateStatus();
  EXPECT_TRUE(window->StatusText().contains("| 2 computers |"))
      << window->StatusText().toStdString();
  EXPECT_TRUE(window->StatusText().contains("2 registration files refused (see the log)"))
      << window->StatusText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(StartLanguages, OstrelLanguageTest, ::testing::Values("", "en", "zh"),
                         [](const auto& Info) {
                           return *Info.param == 0 ? std::string("Default")
                                                   : std::string(Info.param);
                         });

}  // namespace

namespace {

TEST_F(ServerManagerTest, CheckMarksDoNotCrossAShareDirectoryChange) {
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 1));
  Check(*window, 0);
  ASSERT_EQ(1u, window->Model().CheckedClients().size());
  // Another share that registers Alpha's endpoint too, and Bravo.
  QTemporaryDir other;
  const std::string otherClients = other.path().toStdString() + "/Clients_V4/";
  std::filesystem::create_directories(otherClients);
  std::filesystem::copy_file(alpha->Simulator->FileName(), otherClients + "alpha.clt");
  auto bravo = AddClient(u"Bravo", 2000, 2, u"", 0, other.path().toStdString());
  window->NextDirectory = other.path();
  window->btnSelQueueClick();
  ASSERT_TRUE(WaitForRows(*window, 2));
  // A command now goes to nobody: the mark was given in another share.
  EXPECT_TRUE(window->Model().CheckedClients().empty());
  EXPECT_EQ(Qt::Unchecked, CheckState(*window, 0));
  EXPECT_EQ(Qt::Unchecked, CheckState(*window, 1));
  window->btnExecuteClick();
  EXPECT_TRUE(window->Questions.isEmpty());
}

TEST_F(ServerManagerTest, ALongStatusLineStaysOneLineAndMovesNoButton) {
  auto window = CreateWindow();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  auto* refresh = window->findChild<QPushButton*>("btnRefresh");
  auto* execute = window->btnExecute();
  ASSERT_NE(refresh, nullptr);
  QCoreApplication::processEvents();
  const QRect refreshBefore = refresh->geometry();
  const QRect executeBefore = execute->geometry();
  const int statusBefore = window->StatusBar()->height();
  // The unusable share's long error.
  window->NextDirectory = Share.filePath(QString(200, QLatin1Char('x')) + "/missing");
  window->btnSelQueueClick();
  window->UpdateStatus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(window->StatusText().contains("共享的目录无法使用"))
      << window->StatusText().toStdString();
  EXPECT_EQ(refreshBefore, refresh->geometry());
  EXPECT_EQ(executeBefore, execute->geometry());
  EXPECT_EQ(statusBefore, window->StatusBar()->height());
  // The whole line is in the tooltip; what shows is cut to fit.
  auto* label = window->StatusBar()->findChild<QLabel*>("StatusLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(window->StatusText(), label->toolTip());
  EXPECT_LT(label->text().size(), window->StatusText().size());
}

TEST_F(ServerManagerTest, RefreshNowAsksAgainAClientWhoseFirstRequestWentUnanswered) {
  loopback::TReceiver late;  // registered; not answering yet
  TClientFile file(u"127.0.0.1", late.Port());
  SaveClientFile(file, Settings->EnsureDirectories().ClientDir + "late.clt");
  auto window = CreateWindow();
  ASSERT_TRUE(late.WaitFor(1));
  ASSERT_TRUE(WaitForAnswers(*window, 1));
  window->btnRefreshClick();
  ASSERT_TRUE(late.WaitFor(2));
  const auto first = loopback::TReceiver::Decode(late.Datagrams()[0]);
  const auto second = loopback::TReceiver::Decode(late.Datagrams()[1]);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->MessageID(), second->MessageID());
  EXPECT_EQ(1, window->Manager().PendingCount());
}

}  // namespace
