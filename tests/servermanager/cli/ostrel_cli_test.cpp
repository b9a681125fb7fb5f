// ostrel-cli against simulated clients on 127.0.0.1.
#include "servermanager/cli/ostrel_cli.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "servermanager/core/client_file.h"
#include "servermanager/net/headless_session.h"
#include "servermanager/net/server_registry_settings.h"
#include "servermanager/sim/client_simulator.h"
#include "tests/servermanager/net/client_farm.h"
#include "tests/servermanager/net/loopback.h"

namespace {

constexpr int32_t kShortSendTick = 5;    // ms
constexpr int32_t kRoundTimeout = 3000;  // ms

struct TCommand {
  std::u16string Command;
  std::u16string Parameter;
};

class OstrelCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings.SetShareDir(Share.path().toStdString());
    Settings.SetDefaultPortNo(loopback::ClosedPort());
    Environment.Manager.RefreshInterval = loopback::kManualInterval;
    Environment.Manager.Connection = loopback::Options(kShortSendTick);
    Environment.RoundTimeout = kRoundTimeout;
  }

  TClientSimulator& AddClient(const std::u16string& Name, double MHz) {
    TClientSimulator::TOptions options;
    options.ShareDir = Share.path().toStdString();
    options.Name = Name;
    auto client = std::make_unique<TClientSimulator>(options);
    client->Info().SetCPUSpeed(MHz);
    client->Info().SetNrCores(2);
    EXPECT_TRUE(client->Start()) << client->ErrorText();
    auto& commands = Commands[client.get()];
    client->SetOnCommand([&commands](const std::u16string& Command, const std::u16string& Param) {
      commands.push_back({Command, Param});
    });
    Clients.push_back(std::move(client));
    return *Clients.back();
  }

  int Run(const QStringList& Arguments) {
    Output.clear();
    Errors.clear();
    QTextStream out(&Output);
    QTextStream err(&Errors);
    return RunOstrelCli(QStringList{"ostrel-cli"} + Arguments, Settings, Environment, out, err);
  }
  // Lets the simulators read what was sent to them: Total commands in all.
  bool Delivered(size_t Total) {
    return QTest::qWaitFor(
        [&] {
          size_t n = 0;
          for (const auto& [client, commands] : Commands) n += commands.size();
          return n >= Total;
        },
        loopback::kWaitMs);
  }

  QTemporaryDir Share;
  TServerRegistrySettings Settings;
  TCliEnvironment Environment;
  std::vector<std::unique_ptr<TClientSimulator>> Clients;
  std::map<TClientSimulator*, std::vector<TCommand>> Commands;
  QString Output;
  QString Errors;
};

TEST_F(OstrelCliTest, ListsEveryColumnOfTwoClientsAsJsonCsvAndTable) {
  TClientSimulator& alpha = AddClient(u"Alpha", 3000);
  AddClient(u"Bravo", 2000);
  ASSERT_EQ(Run({"list", "--json"}), esOK) << Errors.toStdString();
  const QJsonArray clients = QJsonDocument::fromJson(Output.toUtf8()).array();
  ASSERT_EQ(clients.size(), 2) << Output.toStdString();
  const QJsonObject first = clients[0].toObject();
  EXPECT_EQ(first["name"].toString(), "Alpha");
  EXPECT_EQ(first["cpu_mhz"].toDouble(), 3000);
  EXPECT_EQ(first["endpoint"].toString(), QString("127.0.0.1:%1").arg(alpha.Port()));
  EXPECT_EQ(first["cores"].toInt(), 2);
  for (const char* key : {"os_version", "current_job", "jobs_done", "location"})
    EXPECT_TRUE(first.contains(key)) << key;
  EXPECT_TRUE(QDateTime::fromString(first["last_answer"].toString(), Qt::ISODate).isValid())
      << first["last_answer"].toString().toStdString();
  EXPECT_EQ(clients[1].toObject()["name"].toString(), "Bravo");

  ASSERT_EQ(Run({"list", "--csv"}), esOK);
  const QStringList lines = Output.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0],
            "name,cpu_mhz,os_version,current_job,jobs_done,location,endpoint,last_answer");
  EXPECT_TRUE(lines[1].startsWith("Alpha,3000,")) << lines[1].toStdString();

  ASSERT_EQ(Run({"list"}), esOK);
  EXPECT_TRUE(Output.startsWith("客户端名称")) << Output.toStdString();
  EXPECT_TRUE(Output.contains("3,000 MHz")) << Output.toStdString();
}

TEST_F(OstrelCliTest, SendsACommandToTheClientsNamedOrToAll) {
  TClientSimulator& alpha = AddClient(u"Alpha", 3000);
  TClientSimulator& bravo = AddClient(u"Bravo", 2000);
  ASSERT_EQ(Run({"send", "Restart", "D:/jobs", "--to", "Alpha"}), esOK) << Errors.toStdString();
  EXPECT_EQ(Output, "指令 Restart 已发送至 1 台计算机\n");
  ASSERT_TRUE(Delivered(1));
  ASSERT_EQ(Commands[&alpha].size(), 1u);
  EXPECT_EQ(Commands[&alpha][0].Command, u"Restart");
  EXPECT_EQ(Commands[&alpha][0].Parameter, u"D:/jobs");
  EXPECT_TRUE(Commands[&bravo].empty());

  const QString bravoEndpoint = QString("127.0.0.1:%1").arg(bravo.Port());
  ASSERT_EQ(Run({"send", "Shut_Down", "", "--to", bravoEndpoint}), esOK) << Errors.toStdString();
  ASSERT_EQ(Run({"send", "Shut_Down", "later", "--all"}), esOK);
  EXPECT_EQ(Output, "指令 Shut_Down 已发送至 2 台计算机\n");
  ASSERT_TRUE(Delivered(4));
  EXPECT_EQ(Commands[&alpha].size(), 2u);
  ASSERT_EQ(Commands[&bravo].size(), 2u);
  EXPECT_EQ(Commands[&bravo][0].Command, u"Shut_Down");
  EXPECT_EQ(Commands[&bravo][1].Parameter, u"later");
}

TEST_F(OstrelCliTest, RefusesNamesThatMatchNoOrSeveralClientsUnlessTold) {
  TClientSimulator& first = AddClient(u"Twin", 3000);
  TClientSimulator& second = AddClient(u"Twin", 2000);
  EXPECT_EQ(Run({"send", "Restart", "", "--to", "Nobody"}), esNoMatch);
  EXPECT_EQ(Errors, "没有计算机叫 Nobody\n");
  EXPECT_EQ(Run({"send", "Restart", "", "--to", "Twin"}), esAmbiguous);
  EXPECT_EQ(Run({"send", "Restart", "", "--to", "Twin", "--every-match"}), esOK);
  // Refused sends sent nothing: the two arriving are the last send's.
  ASSERT_TRUE(Delivered(2));
  EXPECT_EQ(Commands[&first].size(), 1u);
  EXPECT_EQ(Commands[&second].size(), 1u);
}

TEST_F(OstrelCliTest, AnswersUsageErrorsHelpAndVersion) {
  struct TCase {
    QStringList Arguments;
    int Status;
  };
  const TCase cases[] = {
      {{}, esUsage},
      {{"frobnicate"}, esUsage},
      {{"list", "--json", "--csv"}, esUsage},
      {{"send", "Reboot", "", "--all"}, esUsage},
      {{"send", "Restart", ""}, esUsage},
      {{"send", "Restart", "", "--all", "--to", "x"}, esUsage},
      {{"list", "--no-such-option"}, esUsage},
      {{"list", "--timeout", "0"}, esUsage},
      {{"list", "--timeout", "-1"}, esUsage},
      {{"list", "--timeout", "soon"}, esUsage},
      {{"list", "--timeout", "3601"}, esUsage},
      {{"--help"}, esOK},
      {{"--version"}, esOK},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Run(c.Arguments), c.Status) << c.Arguments.join(' ').toStdString();
  // An unknown option: Qt's one-line reason and a pointer to --help, not the usage.
  EXPECT_EQ(Run({"list", "--no-such-option"}), esUsage);
  EXPECT_TRUE(Errors.endsWith(QString::fromUtf8("\n运行 ostrel-cli --help 显示用法\n")))
      << Errors.toStdString();
  EXPECT_EQ(Errors.count('\n'), 2) << Errors.toStdString();
  Run({"--help"});
  EXPECT_TRUE(Output.contains("list [--json|--csv]")) << Output.toStdString();
  Run({"--version"});
  EXPECT_EQ(Output, QString("ostrel-cli %1\n").arg(OstrelVersion()));
}

TEST_F(OstrelCliTest, AnEndpointGivenIsAnEndpointOnlyAndNeverFallsBackToNames) {
  const int32_t unlisted = loopback::ClosedPort();
  const QString endpoint = QString("127.0.0.1:%1").arg(unlisted);
  // A client whose name spells that endpoint.
  TClientSimulator& impostor = AddClient(endpoint.toStdU16String(), 3000);
  EXPECT_EQ(Run({"send", "Restart", "", "--to", endpoint}), esNoMatch);
  EXPECT_EQ(Errors, QString("%1 没有列出的计算机\n").arg(endpoint));
  // The name is matched when the text is no endpoint at all.
  const QString spelled = QString("127.1:%1").arg(unlisted);
  TClientSimulator& oddly = AddClient(spelled.toStdU16String(), 2000);
  EXPECT_EQ(Run({"send", "Restart", "", "--to", spelled}), esOK) << Errors.toStdString();
  ASSERT_TRUE(Delivered(1));
  EXPECT_TRUE(Commands[&impostor].empty());
  EXPECT_EQ(Commands[&oddly].size(), 1u);
}

TEST_F(OstrelCliTest, ASilentEndpointKeepsTheRoundOnlyUntilTheTimeoutGiven) {
  TClientSimulator& alpha = AddClient(u"Alpha", 3000);
  loopback::TReceiver silent;  // registered, never answers
  TClientFile file(u"127.0.0.1", silent.Port());
  SaveClientFile(file, Settings.EnsureDirectories().ClientDir + "silent.clt");
  Environment.RoundTimeout = 3600 * 1000;  // only --timeout ends this round
  ASSERT_EQ(Run({"list", "--csv", "--timeout", "0.3"}), esOK) << Errors.toStdString();
  EXPECT_TRUE(Output.contains(QString("127.0.0.1:%1").arg(alpha.Port()))) << Output.toStdString();
  EXPECT_FALSE(Output.contains(QString("127.0.0.1:%1").arg(silent.Port())));
  EXPECT_EQ(1u, silent.Datagrams().size());
}

TEST_F(OstrelCliTest, TwoThousandClientsBehindASmallReceiveQueueAreListedWithoutLoss) {
  constexpr int kClients = 2000;
  // One socket answers for 127.0.2.1 and the 1,999 addresses after it.
  TClientSimulator farm(loopback::FarmOptions(Share.path().toStdString(), "127.0.2.1", kClients));
  ASSERT_TRUE(farm.Start()) << farm.ErrorText();
  // A queue far smaller than one send tick's worth of answers (a stock
  // kernel grants 425,984 bytes at most): the requests must be paced to it.
  Environment.Manager.Connection.ReceiveBufferBytes = 32768;
  ASSERT_EQ(Run({"list", "--csv", "--timeout", "60"}), esOK) << Errors.toStdString();
  EXPECT_EQ(Output.count('\n'), kClients + 1);
  EXPECT_EQ(farm.RequestsAnswered(), kClients);
}

}  // namespace
