#include "servermanager/ui/frm_server_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUdpSocket>
#include <filesystem>
#include <fstream>

#include "lib/memory_stream.h"
#include "servermanager/net/server_registry_settings.h"
#include "servermanager/sim/client_simulator.h"

namespace {

constexpr int32_t kManualInterval = 3600 * 1000;  // ms: the test runs the refresh ticks
constexpr int32_t kShortSendTick = 5;             // ms
constexpr int kWaitMs = 5000;
constexpr TDateTime kStart = 46000.5;       // some day at noon
constexpr TDateTime kSecond = 1.0 / 86400;  // days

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

 protected:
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

  static QSettings& WindowSettings() {
    static QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "vesk", "Quorvane");
    static const bool inGroup = (settings.beginGroup("Settings/OstrelForm"), true);
    (void)inGroup;
    return settings;
  }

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

  std::unique_ptr<TTestServerManager> CreateWindow() {
    TServerManagerOptions options;
    options.RefreshInterval = kManualInterval;
    options.Connection.SendInterval = kShortSendTick;
    options.Connection.BindAddress = QHostAddress(QHostAddress::LocalHost);
    options.Connection.LocalAddresses = {u"127.0.0.1"};
    options.Clock = [this] { return Now; };
    auto window = std::make_unique<TTestServerManager>(*Settings, options);
    EXPECT_FALSE(window->QuitRequested());
    EXPECT_TRUE(window->Connection().Active());
    return window;
  }

  static bool WaitForRows(TfrmServerManager& Window, int Rows) {
    return QTest::qWaitFor([&] { return Window.lvClients()->topLevelItemCount() == Rows; },
                           kWaitMs);
  }
  static bool WaitForAnswers(TfrmServerManager& Window, int Pending = 0) {
    return QTest::qWaitFor(
        [&] { return Window.MsgList().Count() == Pending && !Window.ShowPending(); }, kWaitMs);
  }
  static QStringList RowTexts(TfrmServerManager& Window, int Row) {
    QStringList texts;
    for (int column = 0; column < TfrmServerManager::kColumnCount; ++column)
      texts << Window.lvClients()->topLevelItem(Row)->text(column);
    return texts;
  }
  static void Check(TfrmServerManager& Window, int Row) {
    Window.lvClients()->topLevelItem(Row)->setCheckState(0, Qt::Checked);
  }
  static void Execute(TfrmServerManager& Window, const QString& Parameter) {
    Window.edParam()->clear();
    QTest::keyClicks(Window.edParam(), Parameter);
    QTest::mouseClick(Window.btnExecute(), Qt::LeftButton);
  }

  QTemporaryDir Share;
  std::unique_ptr<TServerRegistrySettings> Settings;
  TDateTime Now = kStart;
};

// Sends an information answer that nobody asked for, from Socket.
void SendUnaskedAnswer(QUdpSocket& Socket, TfrmServerManager& Window,
                       const std::u16string& SenderIP, int32_t SenderPort,
                       const std::u16string& Name) {
  auto answer = CreateUDPMessage(TUDPMessageType::umtInfo, u"Client_Info");
  answer->SetSenderIP(SenderIP);
  answer->SetSenderPort(SenderPort);
  TClientInfo record;
  record.SetIPAddress(SenderIP);
  record.SetIPPort(SenderPort);
  record.SetName(Name);
  record.SetCPUSpeed(9999);
  record.SetNrCores(64);
  record.WriteToStream(answer->MsgContents());
  TMemoryStream bytes;
  answer->WriteToStream(bytes);
  Socket.writeDatagram(reinterpret_cast<const char*>(bytes.Memory()), bytes.Size(),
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

  // Bravo stops answering: it goes at the tick after the unanswered request.
  bravo->Simulator->SetAnswering(false);
  alpha->Simulator->Info().SetNrJobsDone(8);
  window->RefreshTick();
  ASSERT_TRUE(WaitForAnswers(*window, 1));
  EXPECT_EQ(2, window->lvClients()->topLevelItemCount());
  EXPECT_EQ("8", window->lvClients()->topLevelItem(0)->text(4));
  window->RefreshTick();
  ASSERT_EQ(1, window->lvClients()->topLevelItemCount());
  EXPECT_EQ("Alpha", window->lvClients()->topLevelItem(0)->text(0));

  // It comes back through the next scan, answering again.
  bravo->Simulator->SetAnswering(true);
  window->btnRefreshClick();
  ASSERT_TRUE(WaitForRows(*window, 2));
  ASSERT_TRUE(WaitForAnswers(*window));

  // "Restart" with its parameter reaches the checked client only.
  Check(*window, 1);
  window->cbCommand()->setCurrentIndex(0);
  Execute(*window, "D:/jobs/run 1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bravo->Commands.empty(); }, kWaitMs));
  QTest::qWait(50);
  ASSERT_EQ(1u, bravo->Commands.size());
  EXPECT_EQ(u"Restart", bravo->Commands[0].Command);
  EXPECT_EQ(u"D:/jobs/run 1", bravo->Commands[0].Parameter);
  EXPECT_TRUE(alpha->Commands.empty());
}

TEST_F(ServerManagerTest, SendsTheChosenCommandOrEmptyForTypedText) {
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 1));
  Check(*window, 0);
  struct TCase {
    int Index;  // item chosen, or -1 to type Text
    QString Text;
    std::u16string Expected;
  };
  const TCase cases[] = {{0, "", u"Restart"}, {1, "", u"Shut_Down"}, {-1, "Reboot", u"EMPTY"}};
  for (const TCase& c : cases) {
    if (c.Index >= 0)
      window->cbCommand()->setCurrentIndex(c.Index);
    else
      window->cbCommand()->setEditText(c.Text);
    alpha->Commands.clear();
    Execute(*window, "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alpha->Commands.empty(); }, kWaitMs));
    EXPECT_EQ(c.Expected, alpha->Commands[0].Command);
    EXPECT_EQ(u"", alpha->Commands[0].Parameter);
  }
}

TEST_F(ServerManagerTest, WithNoRowCheckedExecuteSendsNoCommandButAsksAllClients) {
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto bravo = AddClient(u"Bravo", 2000, 2);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 2));
  window->chkAutoRefresh()->setChecked(false);
  Execute(*window, "x");
  EXPECT_EQ(2, window->MsgList().Count());
  ASSERT_TRUE(WaitForAnswers(*window));
  EXPECT_TRUE(alpha->Commands.empty());
  EXPECT_TRUE(bravo->Commands.empty());
}

TEST_F(ServerManagerTest, CheckMarksBelongToRowsNotToClients) {
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto bravo = AddClient(u"Bravo", 2000, 2);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 2));
  Check(*window, 1);  // Bravo's row
  auto charlie = AddClient(u"Charlie", 4000, 8);
  window->btnRefreshClick();
  ASSERT_TRUE(WaitForRows(*window, 3));
  // Charlie comes first; the second row, still checked, is now Alpha's.
  EXPECT_EQ("Alpha", window->lvClients()->topLevelItem(1)->text(0));
  Execute(*window, "p");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !alpha->Commands.empty(); }, kWaitMs));
  QTest::qWait(30);
  EXPECT_TRUE(bravo->Commands.empty());
  EXPECT_TRUE(charlie->Commands.empty());
}

TEST_F(ServerManagerTest, IgnoresInformationAnswersNobodyAskedFor) {
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 1));
  ASSERT_TRUE(WaitForAnswers(*window));
  window->RefreshTick();  // forgets the scan's requests
  ASSERT_TRUE(WaitForAnswers(*window));

  QUdpSocket rogue;
  rogue.bind(QHostAddress(QHostAddress::LocalHost), 0);
  // A planted client, and a forged update of a known one.
  SendUnaskedAnswer(rogue, *window, u"127.0.0.1", rogue.localPort(), u"Planted");
  SendUnaskedAnswer(rogue, *window, alpha->Simulator->Address(), alpha->Simulator->Port(),
                    u"Forged");
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->Connection().MsgsReceived() >= 4; }, kWaitMs));
  QCoreApplication::processEvents();
  EXPECT_EQ(1, window->lvClients()->topLevelItemCount());
  EXPECT_EQ("Alpha", window->lvClients()->topLevelItem(0)->text(0));
}

TEST_F(ServerManagerTest, DropsAClientAtOnceWhenItsPortIsUnreachable) {
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto bravo = AddClient(u"Bravo", 2000, 2);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 2));
  alpha->Simulator->Stop();  // its socket is closed: the request bounces
  window->RefreshTick();
  ASSERT_TRUE(WaitForRows(*window, 1));
  EXPECT_EQ("Bravo", window->lvClients()->topLevelItem(0)->text(0));
}

TEST_F(ServerManagerTest, ScansTheClientDirectoryOnTheFirstTickAfterAMinute) {
  auto window = CreateWindow();
  auto alpha = AddClient(u"Alpha", 3000, 4);
  Now = kStart + 30 * kSecond;
  window->RefreshTick();
  QTest::qWait(50);
  EXPECT_EQ(0, window->lvClients()->topLevelItemCount());
  // Automatic refresh off: the scan still comes.
  window->chkAutoRefresh()->setChecked(false);
  Now = kStart + 61 * kSecond;
  window->RefreshTick();
  ASSERT_TRUE(WaitForRows(*window, 1));
  // The next scan counts from this tick.
  auto bravo = AddClient(u"Bravo", 2000, 2);
  Now = kStart + 100 * kSecond;
  window->RefreshTick();
  QTest::qWait(50);
  EXPECT_EQ(1, window->lvClients()->topLevelItemCount());
}

TEST_F(ServerManagerTest, SkipsRegistrationFilesThatDoNotReadAndAsksKnownClientsNoSecondTime) {
  const std::string clientDir = Settings->ClientDir();
  std::ofstream(clientDir + "garbage.clt") << "not a registration";
  std::ofstream(clientDir + "empty.CLT");
  ASSERT_EQ(0, mkfifo((clientDir + "pipe.clt").c_str(), 0600));
  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto window = CreateWindow();
  ASSERT_TRUE(WaitForRows(*window, 1));
  ASSERT_TRUE(WaitForAnswers(*window));

  // A second file for the known client: the scan sends nothing for it, only
  // the refresh's own request goes out.
  std::filesystem::copy_file(alpha->Simulator->FileName(), clientDir + "again.clt");
  const int32_t sent = window->Connection().MsgsSent();
  window->btnRefreshClick();
  ASSERT_TRUE(WaitForAnswers(*window));
  EXPECT_EQ(sent + 1, window->Connection().MsgsSent());
  EXPECT_EQ(1, window->lvClients()->topLevelItemCount());
}

TEST_F(ServerManagerTest, ShowsItsCaptionsAndColumns) {
  auto window = CreateWindow();
  EXPECT_EQ("服务器管理", window->windowTitle());
  EXPECT_EQ(QSize(679, 395), window->size());
  EXPECT_EQ(QSize(300, 300), window->minimumSize());
  const QStringList headers = {"客户端名称", "CPU 速度", "OS 版本",
                               "激活的工作", "工作完成", "位置"};
  const int widths[] = {100, 75, 120, 100, 75, 150};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(headers[i], window->lvClients()->headerItem()->text(i));
    EXPECT_EQ(widths[i], window->lvClients()->columnWidth(i));
  }
  const std::pair<const char*, const char*> captions[] = {
      {"btnSelectAll", "选择全部"}, {"btnRefresh", "现在刷新"}, {"btnSelDir", "选择 Dir"},
      {"btnSelFile", "选择挡案"},   {"btnExecute", "执行指令"}, {"btnClose", "关闭"}};
  for (const auto& [name, caption] : captions)
    EXPECT_EQ(QString::fromUtf8(caption), window->findChild<QPushButton*>(name)->text()) << name;
  EXPECT_EQ("自动刷新", window->chkAutoRefresh()->text());
  EXPECT_TRUE(window->chkAutoRefresh()->isChecked());
  EXPECT_EQ("共享的目录", window->findChild<QGroupBox*>("GroupBox1")->title());
  EXPECT_EQ("行动", window->findChild<QGroupBox*>("GroupBox2")->title());
  EXPECT_EQ("指令的参数:", window->findChild<QLabel*>("Label2")->text());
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
  EXPECT_EQ(0, window->lvClients()->topLevelItemCount());

  auto alpha = AddClient(u"Alpha", 3000, 4);
  auto bravo = AddClient(u"Bravo", 2000, 2);
  window->btnRefreshClick();
  ASSERT_TRUE(WaitForRows(*window, 2));
  auto states = [&] {
    return std::make_pair(window->lvClients()->topLevelItem(0)->checkState(0),
                          window->lvClients()->topLevelItem(1)->checkState(0));
  };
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
  EXPECT_EQ(0, window->ClientList().Count());
  EXPECT_EQ(0, window->lvClients()->topLevelItemCount());
  ASSERT_TRUE(WaitForRows(*window, 1));
  EXPECT_EQ("Bravo", window->lvClients()->topLevelItem(0)->text(0));
  EXPECT_EQ(other.path(), window->edShareDir()->text());
  EXPECT_EQ(other.path().toStdString() + "/", Settings->ShareDir());
}
